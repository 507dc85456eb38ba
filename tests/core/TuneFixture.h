#pragma once
// A keyer on the virtual host with the fake keying port and the real media
// layer on the virtual sound card, which follows the virtual clock. Port
// line changes and media commands go to one log, each with its virtual time:
// "1234 port rts 1", "1234 media \"play ...\" -> 0 \"\"".

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KeyingFixture.h"
#include "audio/ScenarioMedia.h"
#include "resources/TwoToneSignal.h"

namespace vesk::testing_support {

class ViewLoggingWindow : public StandInWindow {
public:
    explicit ViewLoggingWindow(std::function<void(const std::string&)> log)
        : log_(std::move(log)) {}
    void ShowView(int s) override {
        StandInWindow::ShowView(s);
        log_("view " + std::to_string(s));
    }
    bool Minimised() const override { return minimised; }
    void SetMinimised(bool on) override { minimised = on; }
    bool minimised = false;

private:
    std::function<void(const std::string&)> log_;
};

class TunedKeyerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        port.SetObserver([this](const PortEvent& e) { Note(FormatPortEvent(e)); });
        host.AddTimeListener([this](uint64_t ms) { media.ClockAt(ms); });
    }
    void TearDown() override {
        keyer.reset();
        std::filesystem::remove_all(folder);
    }

    ZelvoControl& Start() {
        keyer = std::make_unique<ZelvoControl>(KeyerParts{
            host, media.Control(), port, prompts, window, folder, FileSettingsRoutines(folder)});
        EXPECT_TRUE(keyer->Startup());
        // Past the port number sequence on the display.
        host.RunUntil(4000);
        log.clear();
        return *keyer;
    }

    // The shipped two-tone file, of the given length.
    std::string PutTwoToneFile(int lengthMs) {
        TwoToneParams params;
        params.lengthMs = lengthMs;
        const auto path = folder / "Tune" / "TTP.wav";
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WriteTwoToneWave(path.string(), params));
        return path.string();
    }

    void Click(const std::string& control, int button) {
        keyer->MouseDown(control, button);
        keyer->MouseUp(control, button);
    }
    // A key as the window's key preview passes it on: down, the character
    // it types (without Ctrl or Alt), up.
    void Key(int code, int shift = 0, int ascii = 0) {
        keyer->KeyDown(code, shift);
        if (ascii && !(shift & (kCtrlMask | kAltMask))) keyer->KeyPress(ascii);
        keyer->KeyUp(code, shift);
    }

    void Note(const std::string& line) {
        log.push_back(std::to_string(host.Elapsed()) + " " + line);
    }
    // The log lines that contain the text, without their times.
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
    // The time of the first log line that ends with the text; -1 if none.
    int64_t TimeOf(const std::string& text) const {
        for (const auto& l : log)
            if (l.size() >= text.size() &&
                l.compare(l.size() - text.size(), text.size(), text) == 0)
                return std::stoll(l.substr(0, l.find(' ')));
        return -1;
    }

    std::filesystem::path folder;
    std::vector<std::string> log;
    VirtualEventHost host;
    FakeCommPort port{[this] { return host.Elapsed(); }};
    ScenarioMedia media{[this](const std::string& l) { Note(l); }};
    RecordingPrompts prompts{log};
    ViewLoggingWindow window{[this](const std::string& l) { Note(l); }};
    std::unique_ptr<ZelvoControl> keyer;
};

}  // namespace vesk::testing_support
