#pragma once
// A keyer on the virtual host whose keying port is the fake port, which
// records every line change with its virtual time. Port lines, media
// commands, message boxes (with their buttons and icon), the settings dialog
// and lamp repaints all go to one log, in order.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KeyerFixture.h"
#include "core/StopCommand.h"
#include "core/TransmitSwitch.h"
#include "port/FakeCommPort.h"
#include "port/FakePttLink.h"
#include "store/UserSettings.h"

namespace vesk::testing_support {

struct ShownBox {
    std::string text, title;
    BoxButtons buttons;
    BoxIcon icon;
};

class RecordingPrompts : public UserPrompts {
public:
    explicit RecordingPrompts(std::vector<std::string>& log) : log_(log) {}
    void QueueAnswer(BoxResult r) { answers_.push_back(r); }
    BoxResult MessageBox(const std::string& text, const std::string& title, BoxButtons buttons,
                         BoxIcon icon) override {
        boxes.push_back({text, title, buttons, icon});
        BoxResult r = BoxResult::OK;
        if (!answers_.empty()) {
            r = answers_.front();
            answers_.pop_front();
        }
        log_.push_back("box " + Quoted(title) + " -> " + BoxResultName(r));
        return r;
    }
    void ShowCommPortSelector(CommPortSelector&) override {
        log_.push_back("dialog CommPortSelector");
    }
    std::vector<ShownBox> boxes;

private:
    std::vector<std::string>& log_;
    std::deque<BoxResult> answers_;
};

class RepaintLoggingWindow : public StandInWindow {
public:
    explicit RepaintLoggingWindow(std::vector<std::string>& log) : log_(log) {}
    void Repaint(const std::string& control) override { log_.push_back("repaint " + control); }

private:
    std::vector<std::string>& log_;
};

class KeyingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        port.SetObserver([this](const PortEvent& e) { log.push_back(FormatPortEvent(e)); });
        rig.SetObserver([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        keyer.reset();
        host_.reset();
        std::filesystem::remove_all(folder);
    }

    // Starts the keyer with these SYSTEM-SECTION lines in its settings file;
    // the log then starts empty.
    // A keyer made before is dropped first, with its event host (its timers
    // call into it).
    ZelvoControl& Start(const std::string& systemSection = {}) {
        keyer.reset();
        host_ = std::make_unique<VirtualEventHost>();
        if (!systemSection.empty())
            WriteFile(SettingsFilePath(folder), "[SYSTEM-SECTION]\n" + systemSection);
        keyer = std::make_unique<ZelvoControl>(
            KeyerParts{*host_, media, port, prompts, window, folder, FileSettingsRoutines(folder),
                       nullptr, rigLink});
        EXPECT_TRUE(keyer->Startup());
        log.clear();
        port.ClearEvents();
        return *keyer;
    }

    // What the message sender does when a keyed send
    // begins: lamps lit, "TX", the send's timer and the port watch started.
    void BeginKeyedSend(const std::string& device = "msg1") {
        ZelvoControl& k = *keyer;
        k.C().shpXmit->SetLit(true);
        k.C().shpPlay->SetLit(true);
        k.State().MessageDevice = device;
        // The stand-in media reads every device as stopped: the send's own
        // loop would end the send on its first tick, so it is left out here.
        k.OnTimer(k.Timers().TimerTXPlayback, [] {});
        SwitchTxRx(k, "TX");
        k.StartTimer(k.Timers().TimerTXPlayback);
        k.StartTimer(k.Timers().TimerPortMonitor);
        log.clear();
    }

    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> PortLines() const { return Lines("port "); }
    bool Has(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    std::filesystem::path folder;
    std::vector<std::string> log;
    TraceSink sink = [this](const std::string& l) { log.push_back(l); };
    VirtualEventHost& Host() { return *host_; }

    std::unique_ptr<VirtualEventHost> host_ = std::make_unique<VirtualEventHost>();
    FakeCommPort port{[this] { return host_->Elapsed(); }};
    // The rig link for the push-to-talk methods other than the serial port;
    // a test may put another in its place before Start.
    FakePttLink rig;
    PttLink* rigLink = &rig;
    AnsweringMedia media{sink};
    RecordingPrompts prompts{log};
    RepaintLoggingWindow window{log};
    std::unique_ptr<ZelvoControl> keyer;
};

using Log = std::vector<std::string>;

}  // namespace vesk::testing_support
