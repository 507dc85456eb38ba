/*
 * Drives the port and recording settings dialog on a virtual port, window and clock, and checks
 * what it shows, what it stores and what it does to the keyer. A test starts the keyer with a few
 * lines of settings, opens the dialog, and then clicks, scrolls or sends keys to it. The dialog
 * edits working copies, which reach the keyer's settings and their file on Apply and are dropped
 * on Cancel. Port, media and dialog events share one log, so many tests clear it just before the
 * step whose effects they check.
 */
#include "core/CommPortSelector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FileText.h"
#include "KeyingFixture.h"
#include "resources/WaveFormats.h"

namespace vesk::testing_support {
namespace {

// Opens the dialog on the keyer built by Start and reads its controls back by name.
class CommPortSelectorTest : public KeyingTest {
protected:
    // Opens the dialog as the port error does (modal), with its model's
    // changes, beeps and drop-downs in the log.
    CommPortSelector& Open() {
        ZelvoControl& k = *keyer;
        // The keyer takes ownership of the dialog, which is why Ctl can find it through
        // SettingsDialog() and why Open can return a plain reference.
        CommPortSelector& d =
            k.KeepSettingsDialog(std::make_unique<CommPortSelector>(k, k.TimerTestPort(), true));
        // Attached before Load, so that the changes made while the dialog fills itself are logged
        // too. Changes for which TraceLineFor gives an empty line are left out.
        d.Model().AddObserver([this](const Control& c, ControlProperty p) {
            const std::string line = TraceLineFor(c, p);
            if (!line.empty()) log.push_back("settings " + line);
        });
        d.OnBeep([this] { log.push_back("settings beep"); });
        d.OnDropDown([this] { log.push_back("settings dropdown"); });
        d.OnUnload([this] { log.push_back("settings unload"); });
        d.Load();
        return d;
    }
    // The status line's texts in the log, in order.
    Log Echoes() const {
        Log out;
        // The prefix with its closing space is 26 characters long, so substr(26) leaves the text
        // itself, still in its quotes. rfind from position 0 matches at the start of a line and
        // nowhere else.
        for (const auto& l : log)
            if (l.rfind("settings text lblPortEcho ", 0) == 0) out.push_back(l.substr(26));
        return out;
    }
    // Looks the dialog up afresh at each call, so it needs one to have been opened through the
    // current keyer.
    const Control& Ctl(const std::string& name) { return keyer->SettingsDialog()->Model()[name]; }
    // Runs the virtual clock on by ms.
    void Pass(uint32_t ms) { Host().RunUntil(Host().Elapsed() + ms); }
};

TEST_F(CommPortSelectorTest, ThePortListShowsFreeAndBusyPortsAndAnUnavailableEntryChecksPortZero) {
    // COM1 free, COM2 absent, COM3 in use, no others.
    for (int n = 2; n <= 16; ++n) port.SetPresence(n, PortPresence::Absent);
    // Set after the loop, which has just marked port 3 as absent along with the others.
    port.SetPresence(3, PortPresence::InUse);
    Start("IO-AUTO-FIND=False\n");
    CommPortSelector& d = Open();

    EXPECT_EQ(Ctl("cboPort").Items(),
              (Log{"<none>", "Comm:  1  fake1", " 3 - Not Available  fake3"}));
    EXPECT_EQ(d.PortItemData(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Ctl("cboPort").Selected(), 1);
    EXPECT_EQ(Lines("port "), (Log{"port close"})) << "the dialog's load closes the keying port";

    log.clear();
    // Row 2 is COM3, but its number is 0. The check therefore runs on port 0 and its messages
    // speak of that port, not of port 3.
    d.ListClick("cboPort", 2);
    EXPECT_EQ(d.WorkingPort().PortNumber, 0);
    EXPECT_EQ(Echoes(), (Log{"\"Port  0  is unavailable.\"", "\"The selected port is not available.\"",
                             "\"Err#= 1 Desc= Port number 0 is outside 1 to 16 Mod CPO\""}));
    EXPECT_TRUE(Has("settings beep"));
    EXPECT_TRUE(Has("settings dropdown"));
    EXPECT_EQ(d.Model().Focus(), "cboPort");

    log.clear();
    d.ListClick("cboPort", 1);
    EXPECT_EQ(d.WorkingPort().PortNumber, 1);
    EXPECT_EQ(Echoes(),
              (Log{"\"Port 1 is ready.\"", "\"VESK-2 Voice Keyer on Comm Port: 1\""}));
    // The check reports the port as ready and leaves it closed; the keyer opens it again when the
    // dialog ends.
    EXPECT_FALSE(port.PortOpen());
}

TEST_F(CommPortSelectorTest, TheListOpensOnTheKeyingPortWhenItIsPresentElseOnNone) {
    for (int n = 1; n <= 16; ++n)
        port.SetPresence(n, n == 1 || n == 12 ? PortPresence::Free : PortPresence::Absent);
    for (auto [setting, selected] : {std::pair{"IO-PORT=2\n", 0}, std::pair{"IO-PORT=12\n", 2}}) {
        Start(setting);
        Open();
        EXPECT_EQ(Ctl("cboPort").Items(), (Log{"<none>", "Comm:  1  fake1", "Comm:  12  fake12"}));
        EXPECT_EQ(Ctl("cboPort").Selected(), selected) << setting;
        // Filling the list runs no port check.
        EXPECT_EQ(Ctl("lblPortEcho").Text(), "Select a Comm Port.");
    }
}

TEST_F(CommPortSelectorTest, LengthsAreShownOnTheirBarsAndOutOfRangeOnesTakeTheirDefaults) {
    // Lengths are in milliseconds. The TX bar holds the length itself and the RX bar half of it,
    // so 20000 shows as 10000. The last two cases are out of range, the third by values just past
    // the limit: 30001 for TX and 14999 for RX. Both bars then take the defaults, 8000 for TX and
    // 15000 for RX, shown as 7500.
    struct Case {
        int32_t tx, rx;
        int txBar, rxBar;
        const char *txLabel, *rxLabel;
    } cases[] = {
        {10000, 20000, 10000, 10000, "TX Message Length: 10 Seconds", "RX Loop Length: 20 Seconds"},
        {3000, 70000, 8000, 7500, "TX Message Length: 8 Seconds", "RX Loop Length: 15 Seconds"},
        {30001, 14999, 8000, 7500, "TX Message Length: 8 Seconds", "RX Loop Length: 15 Seconds"},
    };
    for (const Case& c : cases) {
        ZelvoControl& k = Start();
        k.Settings().Wave.TXMsgLen = c.tx;
        k.Settings().Wave.RXLoopLen = c.rx;
        CommPortSelector& d = Open();
        EXPECT_EQ(Ctl("hsTxMsgLen").Value(), c.txBar) << c.tx;
        EXPECT_EQ(Ctl("hsRxLoopLen").Value(), c.rxBar) << c.rx;
        EXPECT_EQ(Ctl("lblTxMsgStatus").Text(), c.txLabel);
        EXPECT_EQ(Ctl("lblRXLoopLenStatus").Text(), c.rxLabel);
        // Putting a default in place of a bad length while loading does not count as a change by
        // the user.
        EXPECT_FALSE(d.ReopenRXLoopPending());
    }
    // One step up of the RX bar from 20 s makes 22 s; Apply keeps the lengths.
    ZelvoControl& k = Start();
    k.Settings().Wave.TXMsgLen = 3000;
    k.Settings().Wave.RXLoopLen = 20000;
    CommPortSelector& d = Open();
    // The bar goes from 10000 to 11000, and twice that is 22000 ms.
    d.ScrollTo("hsRxLoopLen", Ctl("hsRxLoopLen").Value() + 1000);
    EXPECT_EQ(d.WorkingWave().RXLoopLen, 22000);
    EXPECT_EQ(Ctl("lblRXLoopLenStatus").Text(), "RX Loop Length: 22 Seconds");
    EXPECT_TRUE(d.ReopenRXLoopPending());
    d.MouseUp("cmdApply", kLeftButton);
    // The TX bar was not touched, yet Apply replaces the 3000 with the default that the dialog had
    // shown for it.
    EXPECT_EQ(k.Settings().Wave.TXMsgLen, 8000);
    EXPECT_EQ(k.Settings().Wave.RXLoopLen, 22000);
}

// A format number is 100 times the channel count plus the format option: 202 is option 2 in
// stereo, 106 is option 6 in mono.
TEST_F(CommPortSelectorTest, FormatOptionsGiveTheFormatNumberAndItsText) {
    ZelvoControl& k = Start("DVK-TX-INDEX=202\nDVK-RX-INDEX=106\n");
    CommPortSelector& d = Open();
    EXPECT_EQ(Ctl("optTXFormat(2)").Value(), 1);
    EXPECT_EQ(Ctl("optTXChannels(2)").Value(), 1);
    EXPECT_EQ(Ctl("optRXFormat(6)").Value(), 1);
    EXPECT_EQ(Ctl("optRXChannels(1)").Value(), 1);

    // The two groups are combined at each click: 202 becomes 205 with option 5, then 105 with one
    // channel.
    d.MouseUp("optTXFormat(5)", kLeftButton);
    d.MouseUp("optTXChannels(1)", kLeftButton);
    EXPECT_EQ(d.WorkingWave().TXFormatIndex, 105);
    EXPECT_EQ(d.WorkingWave().TXFormat, WaveFormatText(105));
    EXPECT_EQ(Ctl("optTXFormat(2)").Value(), 0) << "one option of a group is selected";
    EXPECT_FALSE(d.ReopenRXLoopPending()) << "TX formats do not touch the RX loop";
    EXPECT_EQ(k.Settings().Wave.TXFormatIndex, 202) << "a working copy until Apply";
}

// Option 1 stands for RTS alone, 2 for DTR alone and 3 for both. The first two cases switch off
// one line and rely on the other being on by default.
TEST_F(CommPortSelectorTest, TheFlowOptionFollowsTheLinesAndNoneIsChosenWithoutLines) {
    struct Case {
        const char* settings;
        int option;
    } cases[] = {{"IO-DTR-ENABLED=False\n", 1},
                 {"IO-RTS-ENABLED=False\n", 2},
                 {"IO-RTS-ENABLED=True\nIO-DTR-ENABLED=True\n", 3},
                 {"IO-RTS-ENABLED=False\nIO-DTR-ENABLED=False\n", 0}};
    for (const Case& c : cases) {
        Start(c.settings);
        Open();
        // Goes through all three options, so a second one left selected or lit would fail as well.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Ctl(Indexed("optFlow", n)).Value(), n == c.option ? 1 : 0) << c.settings;
            EXPECT_EQ(Ctl(Indexed("shpFlow", n)).Lit(), n == c.option) << c.settings;
        }
    }
}

TEST_F(CommPortSelectorTest, ThePortTestBlinksOnlyTheChosenLinesForThreeSeconds) {
    ZelvoControl& k = Start("IO-RTS-ENABLED=False\n");  // "&DTR On"
    CommPortSelector& d = Open();
    log.clear();
    d.MouseUp("cmdTest", kLeftButton);
    // Two seconds more than the test lasts, so that blinking beyond its end would raise the counts
    // below.
    Pass(5000);
    EXPECT_EQ(std::count(log.begin(), log.end(), "port dtr 1"), 4);
    EXPECT_FALSE(Has("port rts 1"));
    // Lamp 5 follows DTR and lamp 4 follows RTS; the lamp lights as often as its line is raised.
    EXPECT_EQ(std::count(log.begin(), log.end(), "settings lamp shpFlow(5) lit"), 4);
    EXPECT_FALSE(Has("settings lamp shpFlow(4) lit"));
    EXPECT_FALSE(k.TimerRuns(k.TimerTestPort()));
    EXPECT_FALSE(port.PortOpen());
    EXPECT_FALSE(Ctl("shpFlow(5)").Lit());
    EXPECT_EQ(d.Model().Focus(), "cmdApply");
}

TEST_F(CommPortSelectorTest, ThePortTestOnAPortThatCannotOpenStillEnds) {
    port.SetPresence(1, PortPresence::InUse);
    ZelvoControl& k = Start();
    CommPortSelector& d = Open();
    log.clear();
    // With the port in use there is no open and no lamp, but the timer must still run out;
    // otherwise the test would go on without end.
    d.ClickTest();
    Pass(3600);
    EXPECT_FALSE(k.TimerRuns(k.TimerTestPort()));
    EXPECT_FALSE(Has("port open 1"));
    EXPECT_FALSE(Has("settings lamp shpFlow(4) lit"));
}

TEST_F(CommPortSelectorTest, CancelChangesNeitherTheSettingsNorTheirFile) {
    ZelvoControl& k = Start("IO-PORT=1\nDVK-RX-INDEX=203\n");
    // Both the file's text and a dump of the settings in memory are kept, since Cancel could spoil
    // one and leave the other intact.
    const std::string before = ReadAll(SettingsFilePath(folder));
    const std::string dumpBefore = [&] {
        std::ostringstream s;
        DumpSettings(k.Settings(), s);
        return s.str();
    }();
    CommPortSelector& d = Open();
    // Touches each kind of setting once, so that a value written straight to the keyer instead of
    // to the working copy shows up in the dump.
    for (const char* c : {"optPortEnabled(0)", "optFlow(2)", "chkCTS", "chkManual",
                          "optRXFormat(1)", "chkStayOnTop", "chkNewsID"})
        d.MouseUp(c, kLeftButton);
    d.ScrollTo("hsTxMsgLen", 20000);
    log.clear();
    d.KeyDown(kKeyEscape);  // Escape is Cancel

    // The object outlives its closing, as the keyer holds it, so it can still be asked whether it
    // is loaded.
    EXPECT_FALSE(d.Loaded());
    EXPECT_TRUE(Has("settings unload"));
    EXPECT_EQ(ReadAll(SettingsFilePath(folder)), before);
    std::ostringstream after;
    DumpSettings(k.Settings(), after);
    EXPECT_EQ(after.str(), dumpBefore);
    EXPECT_TRUE(Lines("media ").empty()) << "the RX loop is not reopened";
    // The keying port is open again with both lines low, and the port
    // number sequence runs.
    EXPECT_TRUE(port.PortOpen());
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(port.DtrLevel());
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerInitDisplay));
}

TEST_F(CommPortSelectorTest, ApplyReopensTheRXLoopOnlyWhenAFormatOrLengthChanged) {
    for (bool change : {false, true}) {
        ZelvoControl& k = Start("IO-CTS-ENABLED=True\n");
        CommPortSelector& d = Open();
        // This click changes a port setting in both rounds. It gives Apply something to store even
        // in the round that must leave the RX loop alone.
        d.MouseUp("chkCTS", kLeftButton);
        if (change) d.MouseUp("optRXFormat(5)", kLeftButton);
        log.clear();
        d.MouseUp("cmdApply", kLeftButton);
        const Log media = Lines("media ");
        if (!change) {
            EXPECT_TRUE(media.empty());
        } else {
            // The old loop has to be closed first, because the new one is opened under the same
            // alias. Number 205 is option 5 with the two channels that were already set.
            ASSERT_EQ(media.size(), 3u);
            EXPECT_EQ(media[0], "media \"close RX1Loop\" -> 0 \"\"");
            EXPECT_EQ(media[1], "media \"open new type waveaudio alias RX1Loop\" -> 0 \"\"");
            EXPECT_EQ(media[2], "media \"set RX1Loop " + WaveFormatText(205) + "\" -> 0 \"\"");
        }
        EXPECT_FALSE(k.Settings().Port.CTSEnabled);
        EXPECT_NE(ReadAll(SettingsFilePath(folder)).find("IO-CTS-ENABLED=False"),
                  std::string::npos);
    }
}

TEST_F(CommPortSelectorTest, ApplyWithVoxModeClosesThePortAndTheNextSendKeysNothing) {
    ZelvoControl& k = Start();
    // Without an open port at the start, finding it closed after Apply would prove nothing.
    ASSERT_TRUE(port.PortOpen());
    CommPortSelector& d = Open();
    d.MouseUp("optPortEnabled(0)", kLeftButton);
    d.MouseUp("cmdApply", kLeftButton);
    EXPECT_FALSE(k.Settings().Port.IOEnabled);
    EXPECT_NE(ReadAll(SettingsFilePath(folder)).find("IO-ENABLED=False"), std::string::npos);
    EXPECT_FALSE(port.PortOpen());
    log.clear();
    // Switching to TX still reports success with the port disabled; it just sends nothing to the
    // port.
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    EXPECT_TRUE(PortLines().empty());
    EXPECT_FALSE(port.PortOpen());
}

TEST_F(CommPortSelectorTest, StayOnTopMinimisesTheMainWindowWhileTheDialogIsOpen) {
    ZelvoControl& k = Start("STAY-ON-TOP=True\n");
    CommPortSelector& d = Open();
    // Opening the dialog minimises a window that stays on top, and Apply brings it back. The click
    // clears the option, so the window returns without being topmost.
    EXPECT_TRUE(window.Minimised());
    d.MouseUp("chkStayOnTop", kLeftButton);
    d.MouseUp("cmdApply", kLeftButton);
    EXPECT_FALSE(window.Minimised());
    EXPECT_FALSE(window.topmost);
    EXPECT_FALSE(k.Settings().Window.StayOnTop);
}

TEST_F(CommPortSelectorTest, APortChosenFromTheSubmenuIsStoredAndOpenedInKeyMode) {
    for (bool keyMode : {false, true}) {
        ZelvoControl& k = Start(std::string("IO-ENABLED=") + (keyMode ? "True" : "False") +
                                "\nIO-PORT=1\n");
        SelectPortFromMenu(k, 3);
        EXPECT_EQ(k.Settings().Port.PortNumber, 3);
        EXPECT_NE(ReadAll(SettingsFilePath(folder)).find("IO-PORT=3"), std::string::npos);
        // In key mode the old port is closed before the new one is opened. With IO-ENABLED=False
        // the number is stored and the port is left alone.
        EXPECT_EQ(PortLines(), keyMode ? (Log{"port close", "port open 3"}) : Log{}) << keyMode;
        EXPECT_TRUE(k.TimerRuns(k.Timers().TimerInitDisplay));
    }
}

}  // namespace
}  // namespace vesk::testing_support
