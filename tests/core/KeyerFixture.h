/*
 * Gives a test a keyer whose effects can be checked as plain strings, by presence or by position.
 * The port reports through an observer, media and prompts through a sink, the window through its
 * overrides and the settings routines through wrappers, all into the same vector. SetUp makes the
 * folder, the test calls Make and works on the keyer it returns, and TearDown undoes both. Until
 * Make has run, keyer is null.
 */
#pragma once
// A keyer on the virtual host with stand-in devices and a fresh program
// folder; everything it does is written to one log, in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SettingsFiles.h"
#include "core/VirtualEventHost.h"
#include "core/ZelvoControl.h"
#include "port/FakeCommPort.h"
#include "scenario/Reports.h"
#include "scenario/StandIns.h"

namespace vesk::testing_support {

// The process id keeps test runs going on at the same time apart, and name separates the tests
// within one run. Leftovers under the same path are removed first, so the folder holds nothing but
// an empty DVKData.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vesk-core-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "DVKData");
    return dir;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A window that also logs what start-up and shutdown ask of it.
class LoggingWindow : public StandInWindow {
public:
    explicit LoggingWindow(std::vector<std::string>& log) : log_(log) {}
    void ShowView(int s) override {
        StandInWindow::ShowView(s);
        log_.push_back("view " + std::to_string(s));
    }
    void AddTrayIcon() override { log_.push_back("tray add"); }
    void RemoveTrayIcon() override { log_.push_back("tray remove"); }
    void MoveTo(int l, int t) override {
        StandInWindow::MoveTo(l, t);
        log_.push_back("move " + std::to_string(l) + " " + std::to_string(t));
    }
    void Show() override { log_.push_back("show"); }
    void Close() override {
        StandInWindow::Close();
        log_.push_back("window close");
    }

private:
    // Refers to the fixture's log, which therefore has to outlive the window.
    std::vector<std::string>& log_;
};

class KeyerTest : public ::testing::Test {
protected:
    KeyerTest() {
        port.SetObserver([this](const PortEvent& e) { log.push_back(FormatPortEvent(e)); });
    }
    void SetUp() override {
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        keyer.reset();
        std::filesystem::remove_all(folder);
    }

    // Builds the keyer; the settings routines are the real file routines,
    // each also logged.
    ZelvoControl& Make() {
        SettingsRoutines files = FileSettingsRoutines(folder);
        // Starts as a copy so that routines not wrapped below still work. The lambdas capture
        // files by value because they may run after Make has returned, and they call the unwrapped
        // routines, so none calls itself.
        SettingsRoutines logged = files;
        logged.LoadMainSettings = [this, files](KeyerSettings& s, GroupBoxes& b) {
            log.push_back("load main");
            files.LoadMainSettings(s, b);
        };
        logged.LoadNewsSettings = [this, files](KeyerSettings& s) {
            log.push_back("load news");
            files.LoadNewsSettings(s);
        };
        logged.LoadPortSettings = [this, files](KeyerSettings& s) {
            log.push_back("load port");
            files.LoadPortSettings(s);
        };
        logged.SaveExitSettings = [this, files](const KeyerSettings& s, const GroupBoxes& b,
                                                const std::function<void()>& close) {
            log.push_back("save exit");
            return files.SaveExitSettings(s, b, close);
        };
        keyer = std::make_unique<ZelvoControl>(
            KeyerParts{host, media, port, prompts, window, folder, logged});
        // Added after construction, so control changes made by the constructor leave no lines.
        keyer->Model().AddObserver([this](const Control& c, ControlProperty p) {
            std::string line = TraceLineFor(c, p);
            if (!line.empty()) log.push_back(line);
        });
        return *keyer;
    }

    bool Has(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Position of a line in the log (fails the test when missing).
    size_t At(const std::string& line) const {
        auto it = std::find(log.begin(), log.end(), line);
        // This check does not stop the test: a missing line yields log.size(), one past the last
        // real position.
        EXPECT_NE(it, log.end()) << "missing: " << line;
        return static_cast<size_t>(it - log.begin());
    }

    std::filesystem::path folder;
    std::vector<std::string> log;
    TraceSink sink = [this](const std::string& l) { log.push_back(l); };
    VirtualEventHost host;
    FakeCommPort port;
    AnsweringMedia media{sink};
    ScriptedPrompts prompts{sink};
    LoggingWindow window{log};
    // Declared last and so destroyed first, before the host, the devices and the log that its
    // callbacks use. In the same way sink has to come before media and prompts, which take it when
    // they are built.
    std::unique_ptr<ZelvoControl> keyer;
};

}  // namespace vesk::testing_support
