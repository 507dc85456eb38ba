// The popup menus, the tray icon's events, the window commands, the help,
// the mixer buttons and the About box, on a started keyer.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KeyerFixture.h"
#include "core/AboutBox.h"
#include "core/ExternalTools.h"
#include "core/PopupMenus.h"

namespace vesk::testing_support {
namespace {

class PopupMenusTest : public KeyerTest {
protected:
    ZelvoControl& Start(std::function<void(SystemDescription&)> describe = DebianTwelve) {
        keyer = std::make_unique<ZelvoControl>(KeyerParts{host, media, port, prompts, window,
                                                          folder, FileSettingsRoutines(folder),
                                                          &desktop, nullptr, describe, "/opt/vesk/keyer"});
        // The observer is attached before Startup and turns control changes into trace lines;
        // changes that yield an empty line leave no entry.
        keyer->Model().AddObserver([this](const Control& c, ControlProperty p) {
            std::string line = TraceLineFor(c, p);
            if (!line.empty()) log.push_back(line);
        });
        EXPECT_TRUE(keyer->Startup());
        // Time here is virtual. The start-up display sequence ends at 3500 ms, so running to 4000
        // keeps its changes out of the tests' logs.
        host.RunUntil(4000);  // the port number sequence is over
        // Clearing last means that whatever a test finds in the log was caused by the test itself.
        log.clear();
        return *keyer;
    }
    static void DebianTwelve(SystemDescription& d) {
        // The name, version and code name come from the os-release text and the build from the
        // kernel release; the About box test shows them as "Debian GNU/Linux 12 Build
        // 6.1.0-18-amd64 (bookworm)".
        DescribeOsRelease("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION_CODENAME=bookworm\n",
                          "6.1.0-18-amd64", d);
    }
    // The menu trace lines of the log.
    std::vector<std::string> Menus() const {
        std::vector<std::string> m;
        for (const auto& l : log)
            if (l.rfind("menu ", 0) == 0) m.push_back(l);
        return m;
    }

    TracedDesktop desktop{std::filesystem::temp_directory_path() / "vesk-menus-trash", sink};
};

// In a menu trace, bars separate items, braces hold a submenu, square brackets mark a grayed item
// and a star the checked one. The text after the arrow is the chosen item, empty when the menu was
// dismissed. Comm 1 is starred because these tests start on port 1.
const char* const kIdleMain =
    "menu \"Close|Program Settings|Select View{Normal View|Extended View|Vertical Toolbar|"
    "Horizontal Toolbar}|Select Comm Port{Comm 1 *|Comm 2|Comm 3|Comm 4|Comm 5|Comm 6|Comm 7|"
    "Comm 8|Comm 9|Comm 10|Comm 11|Comm 12|Comm 13|Comm 14|Comm 15|Comm 16}|Minimize|Restore|"
    "Help Contents|About VESK-2 Voice Keyer\" -> \"\"";
// Close, Restore and Help Contents stay available while busy. The port submenu is empty as well as
// grayed, since no ports are looked up for it.
const char* const kBusyMain =
    "menu \"Close|[Program Settings]|[Select View]{[Normal View]|[Extended View]|"
    "[Vertical Toolbar]|[Horizontal Toolbar]}|[Select Comm Port]{}|[Minimize]|Restore|"
    "Help Contents|[About VESK-2 Voice Keyer]\" -> \"\"";

TEST_F(PopupMenusTest, MainMenuGraysTheIdleItemsWhileAnActivityLampIsLit) {
    ZelvoControl& k = Start();
    ShowMainMenu(k);
    // One lamp is lit at a time and put out again before the next, so each busy menu proves that
    // its lamp is enough by itself.
    for (const char* lamp : {"shpXmit", "shpRecord", "shpPlay"}) {
        k.Model()[lamp].SetLit(true);
        ShowMainMenu(k);
        k.Model()[lamp].SetLit(false);
    }
    EXPECT_EQ(Menus(), (std::vector<std::string>{kIdleMain, kBusyMain, kBusyMain, kBusyMain}));
}

TEST_F(PopupMenusTest, ABlinkingLampCountsOnlyInItsLitPhase) {
    ZelvoControl& k = Start();
    k.StartTimer(k.Timers().TimerRecordLed);  // the Record lamp blinks
    // The menu looks at the lamp's state at the moment it opens, not at whether the blink timer
    // runs. The two looks fall about 260 and 510 ms after the timer starts, one in the lit phase
    // and one in the dark phase.
    host.RunUntil(host.Elapsed() + 260);
    ASSERT_TRUE(k.C().shpRecord->Lit());
    ShowMainMenu(k);
    host.RunUntil(host.Elapsed() + 250);
    ASSERT_FALSE(k.C().shpRecord->Lit());
    ShowMainMenu(k);
    ASSERT_EQ(Menus().size(), 2u);
    EXPECT_EQ(Menus()[0], kBusyMain);
    // The item without brackets is enough to tell the idle menu from the busy one, where it reads
    // "|[Minimize]|".
    EXPECT_NE(Menus()[1].find("|Minimize|"), std::string::npos);
}

TEST_F(PopupMenusTest, BusyMenuDoesNotProbeTheKeyingPortAndItsGrayedItemsRunNothing) {
    ZelvoControl& k = Start();
    k.Model()["shpXmit"].SetLit(true);
    const bool open = port.PortOpen();
    // The scripted answer names an item that is grayed at this point, so choosing it must leave
    // the window as it was.
    prompts.QueueMenu("Minimize");
    ShowMainMenu(k);
    EXPECT_EQ(port.PortOpen(), open);
    EXPECT_FALSE(window.minimised);
}

TEST_F(PopupMenusTest, PortSubmenuOffersFreePortsAndChecksTheCurrentOne) {
    // Ports 2 and 4 drop out of the submenu for different reasons, one absent and one in use,
    // which leaves Comm 1, Comm 3 and Comm 5 as the first entries.
    port.SetPresence(2, PortPresence::Absent);
    port.SetPresence(4, PortPresence::InUse);
    ZelvoControl& k = Start();
    // Writing the setting directly opens nothing, so the "port open 3" line checked below can only
    // come from the menu choice.
    k.Settings().Port.PortNumber = 3;
    prompts.QueueMenu("Comm 3");
    ShowMainMenu(k);
    ASSERT_EQ(Menus().size(), 1u);
    EXPECT_NE(Menus()[0].find("Select Comm Port{Comm 1|Comm 3 *|Comm 5|"), std::string::npos)
        << Menus()[0];
    // The same port chosen again: stored and reopened.
    EXPECT_TRUE(Has("port open 3"));
    EXPECT_EQ(k.Settings().Port.PortNumber, 3);
}

TEST_F(PopupMenusTest, ViewItemsSelectTheirViewStyle) {
    ZelvoControl& k = Start();
    // The style numbers do not follow the menu's order: Vertical Toolbar is 4 and Horizontal
    // Toolbar 3. With Normal View last, its case has to bring the style back from 3 to 1 and
    // cannot pass on a style that was already set.
    const std::pair<const char*, int> cases[] = {{"Extended View", 2},
                                                 {"Vertical Toolbar", 4},
                                                 {"Horizontal Toolbar", 3},
                                                 {"Normal View", 1}};
    for (auto [item, style] : cases) {
        prompts.QueueMenu(item);
        ShowMainMenu(k);
        EXPECT_EQ(window.viewStyle, style) << item;
    }
}

TEST_F(PopupMenusTest, RightButtonReleaseOpensTheMainMenuOnlyInsideTheFaceRules) {
    ZelvoControl& k = Start();
    // A release on the face opens the menu when x lies strictly between 10 and 3500 and y is not
    // zero: 11 and 3499 open it, 10 and 3500 do not. A y of zero marks an event from the tray
    // icon, with x carrying the event code, so (200, 0) opens nothing while (200, -3) does.
    struct Case {
        int button, x, y;
        bool opens;
    } cases[] = {{kRightButton, 11, 5, true},    {kRightButton, 10, 5, false},
                 {kRightButton, 3499, 5, true},  {kRightButton, 3500, 5, false},
                 {kRightButton, 200, 0, false},  {kRightButton, 200, -3, true},
                 {kLeftButton, 200, 50, false},  {kMiddleButton, 200, 50, false},
                 {kRightButton, kTrayRightButtonUp, 0, true},
                 {kRightButton, kTrayLeftDoubleClick, 0, false}};
    for (const Case& c : cases) {
        // The log is emptied for each case so that the count covers this release alone.
        log.clear();
        k.FormMouseUp(c.button, 0, c.x, c.y);
        EXPECT_EQ(Menus().size(), c.opens ? 1u : 0u) << c.button << " " << c.x << "," << c.y;
        // The tray double click minimises the window instead of opening a menu; resetting the flag
        // keeps one case from passing its window state on to another.
        window.minimised = false;
    }
}

TEST_F(PopupMenusTest, TrayDoubleClickTogglesMinimisedAndNormalButLeavesMaximised) {
    ZelvoControl& k = Start();
    k.FormMouseUp(kRightButton, 0, kTrayLeftDoubleClick, 0);
    EXPECT_TRUE(window.minimised);
    k.FormMouseUp(kRightButton, 0, kTrayLeftDoubleClick, 0);
    EXPECT_FALSE(window.minimised);
    window.maximised = true;
    k.FormMouseUp(kRightButton, 0, kTrayLeftDoubleClick, 0);
    EXPECT_TRUE(window.maximised);
    EXPECT_FALSE(window.minimised);
    // Other events over the icon are ignored.
    k.FormMouseUp(kRightButton, 0, 513, 0);
    EXPECT_TRUE(window.maximised);
    EXPECT_TRUE(Menus().empty());
}

TEST_F(PopupMenusTest, ListMenusOpenOnRightReleaseAndADismissedMenuRunsNothing) {
    ZelvoControl& k = Start();
    // Three releases give two menus: the left-button one over the group list adds no trace line.
    // No item is queued, so both menus come back with an empty choice.
    k.MouseUp("lstDVKPaths", kRightButton);
    k.MouseUp("lstDVKFiles", kRightButton);
    k.MouseUp("lstDVKPaths", kLeftButton);
    EXPECT_EQ(Menus(),
              (std::vector<std::string>{
                  "menu \"Close|Delete Message Group|Re-Name Message Group|Help Contents|About "
                  "VESK-2 Voice Keyer\" -> \"\"",
                  "menu \"Close|Delete Message File|Re-Name Message File|Help Contents|About "
                  "VESK-2 Voice Keyer\" -> \"\""}));
    // Neither Delete nor Re-Name put up a box and Close did not end the keyer, so the empty choice
    // was not taken for an item.
    EXPECT_EQ(prompts.BoxesShown(), 0);
    EXPECT_TRUE(k.Running());
}

TEST_F(PopupMenusTest, CloseWaitsHalfASecondWhileTimersKeepRunning) {
    ZelvoControl& k = Start();
    k.StartTimer(k.Timers().TimerRecordLed);
    // The time is noted before the menu opens; the pause is virtual time that passes inside the
    // MouseUp call, so the keyer has already stopped when it returns.
    const uint64_t chosen = host.Elapsed();
    prompts.QueueMenu("Close");
    k.MouseUp("lstDVKFiles", kRightButton);
    EXPECT_FALSE(k.Running());
    EXPECT_GE(host.Elapsed(), chosen + 500);
    // The blinker ran during the pause: lit, dark, lit, before the window went.
    const size_t closed = At("window close");
    EXPECT_LT(At("lamp shpRecord lit"), closed);
    EXPECT_LT(At("lamp shpRecord dark"), closed);
}

TEST_F(PopupMenusTest, MinimizeAndRestore) {
    ZelvoControl& k = Start();
    prompts.QueueMenu("Minimize");
    ShowMainMenu(k);
    EXPECT_TRUE(window.minimised);
    // From the tray's menu while minimised: Restore is always available.
    prompts.QueueMenu("Restore");
    k.FormMouseUp(kRightButton, 0, kTrayRightButtonUp, 0);
    EXPECT_FALSE(window.minimised);
    window.maximised = true;
    // State 0 is the normal window: it also takes a maximised window back, which the tray double
    // click does not.
    SetMainWindowState(k, 0);
    EXPECT_FALSE(window.maximised);
}

TEST_F(PopupMenusTest, HelpContentsShowsTheGuideOfTheProgramFolder) {
    ZelvoControl& k = Start();
    prompts.QueueMenu("Help Contents");
    k.MouseUp("lstDVKPaths", kRightButton);
    // The path is built from the folder handed to the keyer at construction, with the guide in its
    // Help subfolder.
    EXPECT_TRUE(Has("desktop help " + Quoted((folder / "Help" / "VESK-2 Voice Keyer.md").string())));
}

TEST_F(PopupMenusTest, ProgramSettingsStopsFirstThenOpensTheDialogModeless) {
    ZelvoControl& k = Start();
    // Another tip is set first so that the Stop command has something to change, and its run shows
    // up in the log as a tooltip line.
    k.C().cmdStop->SetToolTip("something else");
    prompts.QueueMenu("Program Settings");
    ShowMainMenu(k);
    // The Stop command ran (its tool tip), then the dialog opened.
    EXPECT_LT(At("tooltip cmdStop \"Stop RX Monitor Playback\""), At("dialog CommPortSelector"));
}

TEST_F(PopupMenusTest, MixerButtonsOpenTheMixerOnTheirTabOnLeftReleaseOnly) {
    ZelvoControl& k = Start();
    desktop.AddProgram("pavucontrol");
    k.MouseUp("cmdVolume(0)", kRightButton);
    k.MouseUp("cmdVolume(0)", kLeftButton);
    k.MouseUp("cmdVolume(1)", kLeftButton);
    std::vector<std::string> started;
    for (const auto& l : log)
        if (l.rfind("desktop start", 0) == 0) started.push_back(l);
    // Button 0 is for recording and opens tab 4, button 1 is for playback and opens tab 3. The
    // right-button release before them leaves no start line.
    EXPECT_EQ(started, (std::vector<std::string>{"desktop start \"pavucontrol --tab=4\"",
                                                 "desktop start \"pavucontrol --tab=3\""}));
    EXPECT_EQ(k.C().cmdVolume[0]->ToolTip(), "Open Recording Control");
    EXPECT_EQ(k.C().cmdVolume[1]->ToolTip(), "Open Volume Control");
}

TEST_F(PopupMenusTest, MixerFallsBackToATerminalMixerThenSaysWhatToInstall) {
    ZelvoControl& k = Start();
    // Nothing is installed yet, so this call ends in a message box. The fallback needs both a
    // terminal and alsamixer, which are added before the second call.
    OpenVolumeControl(k, 0);
    EXPECT_EQ(prompts.BoxesShown(), 1);
    desktop.AddProgram("x-terminal-emulator");
    desktop.AddProgram("alsamixer");
    OpenVolumeControl(k, 1);
    EXPECT_TRUE(Has("desktop start \"x-terminal-emulator -e alsamixer --view=playback\""));
    // The count is cumulative: it is still the one box from the first call, so the fallback raised
    // none.
    EXPECT_EQ(prompts.BoxesShown(), 1);
}

// --- The About box -----------------------------------------------------------

TEST_F(PopupMenusTest, AboutBoxLinesForADescribedSystem) {
    ZelvoControl& k = Start();
    // The box takes its lines from the keyer it is given: the system description from the describe
    // routine and the path from the last of the keyer's parts. They are filled in by Load, which
    // must come before the labels are read.
    AboutBox box(k);
    box.Load();
    EXPECT_EQ(box.Model()["lblAppInfo"].Text(),
              "VESK-2 Voice Keyer, Version 3.5 Digital Voice Keyer, for Debian GNU/Linux");
    EXPECT_EQ(box.Model()["lblVersion"].Text(),
              "Running on Debian GNU/Linux 12 Build 6.1.0-18-amd64 (bookworm)");
    EXPECT_EQ(box.Model()["lblPath"].Text(), "/opt/vesk/keyer");
    EXPECT_EQ(box.Model()["lblComents"].Text(), "Send comments to:");
}

TEST_F(PopupMenusTest, AboutBoxLinesForASystemThatDoesNotDescribeItself) {
    // This routine leaves the description untouched, so its fields stay empty. The fixed words and
    // blanks remain, which accounts for the three blanks after "on", the two before the brackets
    // and the trailing blank after "for".
    ZelvoControl& k = Start([](SystemDescription&) {});
    AboutBox box(k);
    box.Load();
    EXPECT_EQ(box.Model()["lblAppInfo"].Text(),
              "VESK-2 Voice Keyer, Version 3.5 Digital Voice Keyer, for ");
    EXPECT_EQ(box.Model()["lblVersion"].Text(), "Running on   Build  ()");
}

TEST_F(PopupMenusTest, AboutFromTheMinimisedWindowRestoresItAfterwards) {
    ZelvoControl& k = Start();
    window.minimised = true;
    prompts.QueueMenu("About VESK-2 Voice Keyer");
    // The menu is opened from the tray while the window is minimised, and closing the box leaves
    // the window restored rather than back in its earlier state.
    k.FormMouseUp(kRightButton, 0, kTrayRightButtonUp, 0);
    EXPECT_TRUE(Has("about close"));
    EXPECT_FALSE(window.minimised);
}

TEST_F(PopupMenusTest, AboutMinimisesAStayOnTopWindowWhileItIsOpen) {
    // Prompts that look at the window while the box is shown.
    class Watching : public ScriptedPrompts {
    public:
        explicit Watching(StandInWindow& w) : w_(w) {}
        void ShowAboutBox(AboutBox& box) override {
            // The window is sampled here because it is restored by the time ShowAboutBox returns.
            // Closing the box from inside the call then lets that call finish.
            minimisedMeanwhile = w_.minimised;
            box.ClickClose();
        }
        bool minimisedMeanwhile = false;

    private:
        StandInWindow& w_;
    } watching(window);
    // The keyer is built by hand because Start would give it the fixture's prompts. No trace
    // observer is attached, as this test reads only the window and the sampled flag.
    keyer = std::make_unique<ZelvoControl>(KeyerParts{host, media, port, watching, window, folder,
                                                      FileSettingsRoutines(folder), &desktop, nullptr,
                                                      DebianTwelve, "/opt/vesk/keyer"});
    ASSERT_TRUE(keyer->Startup());
    keyer->Settings().Window.StayOnTop = true;
    ShowAboutBox(*keyer);
    EXPECT_TRUE(watching.minimisedMeanwhile);
    EXPECT_FALSE(window.minimised);
    // The keyer refers to the local prompts object, which is destroyed when this test returns,
    // while the keyer is a fixture member that lives longer. It must therefore be destroyed first.
    keyer.reset();
}

TEST_F(PopupMenusTest, SendEMailOpensANewMailAndClosesTheBox) {
    ZelvoControl& k = Start();
    AboutBox box(k);
    box.Load();
    box.ClickSendEMail();
    // One click does both things: the box is unloaded and the mail address goes to the desktop.
    // The description can still be read from the closed box to build the expected address.
    EXPECT_FALSE(box.Loaded());
    EXPECT_TRUE(Has("desktop open " + Quoted(CommentsMailUrl(box.System()))));
}

// Decodes %XX escapes.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters after the percent sign; one too close to the end is
        // copied as it stands, so "a%2" comes back unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            // The two digits are read as hexadecimal: "%26" gives 38, the ampersand.
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(CommentsMail, SubjectAndBodySurviveTheAddressWithBlanksAndAmpersands) {
    SystemDescription d;
    d.name = "Windows XP";
    d.version = "5.1";
    d.build = "2600";
    // The ampersand in this field would end the subject early if it went into the address
    // unescaped.
    d.servicePack = "Service Pack 2 & more";
    const std::string url = CommentsMailUrl(d);
    ASSERT_EQ(url.rfind("mailto:?subject=", 0), 0u);
    const size_t body = url.find("&Body=");
    ASSERT_NE(body, std::string::npos);
    // No raw blank, and exactly one raw "&": the one before the body.
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('&', body + 1), std::string::npos);
    // The prefix "mailto:?subject=" is 16 characters long, so the subject runs from there to the
    // body mark; "&Body=" takes another 6.
    EXPECT_EQ(PercentDecoded(url.substr(16, body - 16)),
              "Comments on VESK-2 Voice Keyer, Version 3.5 Digital Voice Keyer, Running on "
              "Windows XP 5.1 Build 2600 (Service Pack 2 & more)");
    EXPECT_EQ(PercentDecoded(url.substr(body + 6)), "Hello,");
}

}  // namespace
}  // namespace vesk::testing_support
