/*
 * Feeds key presses to a started keyer and checks what they set off: push-to-talk on Space,
 * sending on the function keys, button clicks on letters, the view on Alt keys and stopping on
 * Esc. Some tests let the real handlers run and read the port lines, lamps, timers and focus.
 * Others swap in button probes, so that a key leaves only a record in presses and starts nothing.
 * StartSend() fakes a running send for the busy cases; it needs a started keyer and clears the
 * log.
 */
#include <gtest/gtest.h>

#include "TuneFixture.h"
#include "core/Keyboard.h"

namespace vesk::testing_support {
namespace {

using Log = std::vector<std::string>;

// Shift states are bit masks: Alt with Shift is kAlt | kShift, which differs from kAlt alone.
constexpr int kNone = 0, kShift = kShiftMask, kCtrl = kCtrlMask, kAlt = kAltMask;

// The buttons the keys stand for get handlers that only log their press and
// release (with the button, and AltDown/CtrlDown as they are meanwhile).
class KeyboardTest : public TunedKeyerTest {
protected:
    ZelvoControl& StartWithButtonProbes() {
        ZelvoControl& k = Start();
        for (std::string b : {"cmdMessage(1)", "cmdMessage(2)", "cmdMessage(3)", "cmdMessage(4)",
                              "cmdPlay", "cmdRecord", "cmdStationID", "cmdTune"}) {
            // The name is captured by value, since the loop variable is gone by the time a key
            // presses the button.
            k.OnMouseDown(b, [this, b](int button, int) { Pressed("down", b, button); });
            k.OnMouseUp(b, [this, b](int button, int) { Pressed("up", b, button); });
        }
        return k;
    }
    // Reads the modifier flags while the key is still being handled; once it is done they are
    // false again, so a test could not see them afterwards.
    void Pressed(const char* what, const std::string& control, int button) {
        const MainState& st = keyer->State();
        presses.push_back(std::string(what) + " " + control + " " + std::to_string(button) +
                          (st.AltDown ? " alt" : "") + (st.CtrlDown ? " ctrl" : ""));
    }
    // The press and release a key gave to a button.
    static Log ClickOn(const std::string& control, int button, const char* mods = "") {
        // mods is put straight behind the button number, so it has to bring its own leading blank,
        // as in " alt". Press and release are expected with the same modifiers.
        const std::string b = " " + std::to_string(button) + mods;
        return {"down " + control + b, "up " + control + b};
    }
    // Puts the keyer in the state of a send without playing anything: playback timer running,
    // Transmit lamp lit, port keyed. The log is cleared last, so the port lines of this keying do
    // not count in the test that follows.
    void StartSend() {
        keyer->StartTimer(keyer->Timers().TimerTXPlayback);
        keyer->C().shpXmit->SetLit(true);
        SwitchTxRx(*keyer, "TX");
        log.clear();
    }
    Log presses;
};

TEST_F(KeyboardTest, SpaceHeldKeysTheTransmitterUntilItsRelease) {
    ZelvoControl& k = Start();
    k.KeyDown(kKeySpace, kNone);
    EXPECT_EQ(Lines("port "), (Log{"port dtr 1", "port rts 1"}));
    EXPECT_TRUE(k.C().shpXmit->Lit());
    // The key's repeats only repeat "TX".
    for (int i = 0; i < 5; ++i) k.KeyDown(kKeySpace, kNone);
    EXPECT_EQ(Lines("port ").size(), 2u);
    EXPECT_TRUE(port.RtsLevel());
    k.KeyUp(kKeySpace, kNone);
    // The log was not cleared in between, so the list holds the whole history: one keying, nothing
    // from the five repeats, one unkeying.
    EXPECT_EQ(Lines("port "), (Log{"port dtr 1", "port rts 1", "port dtr 0", "port rts 0"}));
    EXPECT_FALSE(k.C().shpXmit->Lit());
}

// A port that cannot key: the Transmit lamp shows what the switch did, as
// for every other activity, and stays dark.
TEST_F(KeyboardTest, SpaceOnAPortThatCannotKeyLeavesTheTransmitLampDark) {
    ZelvoControl& k = Start();
    port.FailLineChanges(true);
    k.KeyDown(kKeySpace, kNone);
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_FALSE(port.RtsLevel());
    k.KeyUp(kKeySpace, kNone);
    EXPECT_FALSE(k.C().shpXmit->Lit());
}

// Releasing Space drops the port lines and the lamp but leaves the playback timer running. Ending
// the send itself takes Esc.
TEST_F(KeyboardTest, SpaceReleasedMidSendUnkeysAndTheSendGoesOn) {
    ZelvoControl& k = Start();
    StartSend();
    k.KeyDown(kKeySpace, kNone);
    EXPECT_TRUE(Lines("port ").empty()) << "already keyed";
    k.KeyUp(kKeySpace, kNone);
    EXPECT_EQ(Lines("port "), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_FALSE(k.C().shpXmit->Lit());
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerTXPlayback));
}

// Typing never keys the transmitter: in either name box Space is a blank in
// the name and nothing else, also while a keyed send runs (its release does
// not unkey the send either).
TEST_F(KeyboardTest, SpaceTypedIntoANameBoxIsOnlyABlank) {
    ZelvoControl& k = Start();
    for (Control* box : {k.C().txtDVKPath, k.C().txtFileName}) {
        // The idle round comes first, and each sending round ends with Esc, so the second box
        // starts from an idle keyer again.
        for (bool sending : {false, true}) {
            SCOPED_TRACE(box->Name() + (sending ? " while sending" : " idle"));
            if (sending) StartSend();
            log.clear();
            box->SetVisible(true);
            k.SetFocus(box->Name());
            box->SetText("CQ");
            // Three key-downs but one character: the blank in the name comes from KeyPress, so
            // "CQ" becomes "CQ " with a single blank.
            for (int repeat = 0; repeat < 3; ++repeat) k.KeyDown(kKeySpace, kNone);
            k.KeyPress(' ');
            k.KeyUp(kKeySpace, kNone);
            EXPECT_TRUE(Lines("port ").empty());
            EXPECT_EQ(k.C().shpXmit->Lit(), sending);
            EXPECT_EQ(box->Text(), "CQ ");
            EXPECT_EQ(k.Model().Focus(), box->Name()) << "the focus stays while a name is typed";
            if (sending) Key(kKeyEscape, kNone, kKeyEscape);
            // Hiding the box and moving the focus away keeps this round's box from affecting the
            // keys of the next one.
            box->SetVisible(false);
            k.SetFocus("lstDVKPaths");
        }
    }
}

// Push-to-talk held before the focus went into a name box stays push-to-talk:
// its repeats keep the transmitter keyed and its release unkeys.
TEST_F(KeyboardTest, PushToTalkHeldIntoANameBoxStillUnkeysOnRelease) {
    ZelvoControl& k = Start();
    k.KeyDown(kKeySpace, kNone);
    ASSERT_TRUE(port.RtsLevel());
    k.C().txtDVKPath->SetVisible(true);
    k.SetFocus("txtDVKPath");
    // A repeat arriving in the name box. What counts is where the hold began: a Space first
    // pressed inside the box would never key.
    k.KeyDown(kKeySpace, kNone);
    EXPECT_TRUE(port.RtsLevel());
    k.KeyUp(kKeySpace, kNone);
    EXPECT_FALSE(port.RtsLevel());
    EXPECT_FALSE(k.C().shpXmit->Lit());
}

TEST_F(KeyboardTest, AKeyMovesTheFocusToTheFirstLoopsBoxUnlessANameBoxShows) {
    ZelvoControl& k = Start();
    const std::string loops = k.C().txtLoops[1]->Text();
    k.SetFocus("lstDVKPaths");
    Key('A', kNone, 'a');
    EXPECT_EQ(k.Model().Focus(), "txtLoops(1)");
    EXPECT_EQ(k.C().txtLoops[1]->Text(), loops) << "the loops box takes no typing";

    // It is enough that a name box shows; the focus is in the file list here, and it still stays
    // put.
    k.C().txtFileName->SetVisible(true);
    k.SetFocus("lstDVKFiles");
    Key('A', kNone, 'a');
    EXPECT_EQ(k.Model().Focus(), "lstDVKFiles");
}

TEST_F(KeyboardTest, EscStopsASendAndTheFunctionKeysWaitWhileItRuns) {
    ZelvoControl& k = StartWithButtonProbes();
    StartSend();
    // These four would reach a memory, the tune button and Station ID if the keyer were idle, so
    // an empty presses list means each was held back.
    Key(kKeyF1);
    Key(kKeyF2, kShift);
    Key('T', kAlt);
    Key('S', kCtrl);
    EXPECT_TRUE(presses.empty()) << "busy: memory, tune and ID keys do nothing";
    EXPECT_TRUE(port.RtsLevel());

    Key(kKeyEscape, kNone, kKeyEscape);
    // Only the unkeying appears, because StartSend() cleared the log after its own keying.
    EXPECT_EQ(Lines("port "), (Log{"port dtr 0", "port rts 0"}));
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerTXPlayback));
    Key(kKeyF1);
    EXPECT_EQ(presses, ClickOn("cmdMessage(1)", kLeftButton)) << "idle again";
}

TEST_F(KeyboardTest, AnIdentificationPlayingMakesTheKeyerBusyToo) {
    ZelvoControl& k = StartWithButtonProbes();
    // The timer alone makes the keyer busy: no lamp is lit and no port line is raised here.
    k.StartTimer(k.Timers().TimerStationID);
    EXPECT_TRUE(KeyerBusy(k));
    Key(kKeyF3);
    Key('P', kCtrl);
    EXPECT_TRUE(presses.empty());
    k.StopTimer(k.Timers().TimerStationID);
    EXPECT_FALSE(KeyerBusy(k));
}

// A function key with each shift state: it sends unless Alt is held alone,
// and Alt (alone) re-applies the present view instead.
struct FKeyCase {
    const char* name;
    int shift;
    bool sends;
    const char* modsSeen;  // AltDown/CtrlDown while the memory handles it
};

// Joins the probe fixture with the table rows, so each row runs on a fresh keyer.
class FunctionKeyTest : public KeyboardTest, public ::testing::WithParamInterface<FKeyCase> {};

TEST_P(FunctionKeyTest, F1SendsUnlessAltAloneIsHeld) {
    const FKeyCase& c = GetParam();
    ZelvoControl& k = StartWithButtonProbes();
    Key(kKeyF1, c.shift);
    // For the Ctrl row this expects a press and a release of cmdMessage(1), both ending in "
    // ctrl"; for the Alt row it expects an empty list.
    EXPECT_EQ(presses, c.sends ? ClickOn("cmdMessage(1)", kLeftButton, c.modsSeen) : Log{});
    // The comparison is exact, so Alt+Shift and Ctrl+Alt count as sending keys and leave the view
    // alone. The view stays 1, the one in use.
    EXPECT_EQ(Lines("view "), c.shift == kAlt ? Log{"view 1"} : Log{});
    EXPECT_FALSE(k.State().AltDown);
    EXPECT_FALSE(k.State().CtrlDown);
}

// Ctrl+Alt sends with neither flag set, although Ctrl alone sets CtrlDown. The last argument names
// each test after its row; such names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shifts, FunctionKeyTest,
                         ::testing::Values(FKeyCase{"Plain", kNone, true, ""},
                                           FKeyCase{"Shift", kShift, true, ""},
                                           FKeyCase{"Ctrl", kCtrl, true, " ctrl"},
                                           FKeyCase{"Alt", kAlt, false, ""},
                                           FKeyCase{"AltShift", kAlt | kShift, true, ""},
                                           FKeyCase{"CtrlAlt", kCtrl | kAlt, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, EachFunctionKeyIsItsMemory) {
    StartWithButtonProbes();
    Log expected;
    for (int n = 1; n <= 4; ++n) {
        // Relies on the four function keys having consecutive codes: n = 3 gives kKeyF1 + 2, which
        // is F3.
        Key(kKeyF1 + n - 1);
        for (const auto& l : ClickOn(Indexed("cmdMessage", n), kLeftButton)) expected.push_back(l);
    }
    EXPECT_EQ(presses, expected);
}

TEST_F(KeyboardTest, F3AndF4ReachTheirMemoriesInTwoMemoryModeToo) {
    ZelvoControl& k = StartWithButtonProbes();
    // Toggled only when needed, so the test holds whichever mode the keyer starts in.
    if (k.FourMemoryMode()) k.ToggleOperatingMode();
    // Memory 3's button is disabled and F3 still reaches it. The letter keys differ: they do
    // nothing when their button is disabled.
    ASSERT_FALSE(k.C().cmdMessage[3]->Enabled());
    Key(kKeyF3);
    Key(kKeyF4);
    Log expected = ClickOn("cmdMessage(3)", kLeftButton);
    for (const auto& l : ClickOn("cmdMessage(4)", kLeftButton)) expected.push_back(l);
    EXPECT_EQ(presses, expected) << "the memory itself decides what a press on it does";
}

// The letter commands: which button each key clicks, and with which button.
struct LetterCase {
    const char* name;
    int key, shift;
    const char* control;  // nullptr: nothing
    // Not looked at when control is nullptr.
    int button;
};

class LetterKeyTest : public KeyboardTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterKeyTest, TheLetterClicksItsButton) {
    const LetterCase& c = GetParam();
    ZelvoControl& k = StartWithButtonProbes();
    // Play is disabled until something has been recorded, so without this the two P rows would log
    // no click.
    k.C().cmdPlay->SetEnabled(true);
    Key(c.key, c.shift);
    // The rows that add Shift get no suffix, which does not matter: they expect no click at all.
    const char* mods = c.shift == kAlt ? " alt" : c.shift == kCtrl ? " ctrl" : "";
    EXPECT_EQ(presses, c.control ? ClickOn(c.control, c.button, mods) : Log{});
}

// Alt clicks with the left button and Ctrl with the right, except that Ctrl+R has no action.
// Adding Shift cancels a letter command, whereas a function key still sends with Alt+Shift.
INSTANTIATE_TEST_SUITE_P(
    Keys, LetterKeyTest,
    ::testing::Values(LetterCase{"AltP", 'P', kAlt, "cmdPlay", kLeftButton},
                      LetterCase{"CtrlP", 'P', kCtrl, "cmdPlay", kRightButton},
                      LetterCase{"AltR", 'R', kAlt, "cmdRecord", kLeftButton},
                      LetterCase{"CtrlR", 'R', kCtrl, nullptr, 0},
                      LetterCase{"AltS", 'S', kAlt, "cmdStationID", kLeftButton},
                      LetterCase{"CtrlS", 'S', kCtrl, "cmdStationID", kRightButton},
                      LetterCase{"AltShiftS", 'S', kAlt | kShift, nullptr, 0},
                      LetterCase{"CtrlShiftS", 'S', kCtrl | kShift, nullptr, 0},
                      LetterCase{"PlainS", 'S', kNone, nullptr, 0},
                      LetterCase{"AltT", 'T', kAlt, "cmdTune", kLeftButton},
                      LetterCase{"CtrlT", 'T', kCtrl, "cmdTune", kRightButton}),
    [](const auto& info) { return std::string(info.param.name); });

// A letter key is a click on its button, and a button out of use takes no
// click: Station ID during the port number sequence after start-up, Play
// before anything was recorded.
TEST_F(KeyboardTest, LetterKeysOfAButtonOutOfUseDoNothing) {
    ZelvoControl& k = StartWithButtonProbes();
    for (const char* button : {"cmdPlay", "cmdRecord", "cmdStationID", "cmdTune"})
        k.Model()[button].SetEnabled(false);
    for (int letter : {'P', 'R', 'S', 'T'}) {
        Key(letter, kAlt);
        Key(letter, kCtrl);
    }
    EXPECT_TRUE(presses.empty());
}

TEST_F(KeyboardTest, AltSDuringTheStartUpPortNumberSequenceDoesNothing) {
    // Built by hand so that the clock can be stopped at 1000, inside the port number sequence. The
    // real Station ID handler stays in place, and its effect is read from the identification
    // clock's timer.
    keyer = std::make_unique<ZelvoControl>(KeyerParts{host, media.Control(), port, prompts, window,
                                                      folder, FileSettingsRoutines(folder)});
    ZelvoControl& k = *keyer;
    ASSERT_TRUE(k.Startup());
    host.RunUntil(1000);
    ASSERT_FALSE(k.C().cmdStationID->Enabled());
    log.clear();
    Key('S', kAlt);
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerIDClock)) << "no identification clock started";
    Key('S', kCtrl);
    // Raw log lines begin with the clock time. The single line belongs to Alt+S; Ctrl+S adds none.
    EXPECT_EQ(log, Log{"1000 view 1"}) << "only the view applied again, as for any Alt key";
    host.RunUntil(4000);
    EXPECT_TRUE(k.C().cmdStationID->Enabled());
    Key('S', kAlt);
    EXPECT_TRUE(k.TimerRuns(k.Timers().TimerIDClock)) << "once enabled, Alt+S identifies";
}

TEST_F(KeyboardTest, AltLettersChooseTheViewAndAnyOtherAltKeyReappliesIt) {
    ZelvoControl& k = Start();
    Key('W', kAlt);
    Key('Q', kAlt);
    Key('H', kAlt);
    Key('V', kAlt);
    Key(kKeyF1, kAlt);
    Key('N', kAlt);
    Key('W', kAlt | kShift);  // not Alt alone: nothing
    Key('W', kNone, 'w');
    // Eight keys give six lines: W sets view 2, Q applies 2 again, H sets 3, V sets 4, F1 applies
    // 4 again and N sets 1. The last two keys add nothing.
    EXPECT_EQ(Lines("view "), (Log{"view 2", "view 2", "view 3", "view 4", "view 4", "view 1"}));
    EXPECT_EQ(k.Settings().Window.ViewStyle, 1);

    // Busy or not, the view follows.
    StartSend();
    Key('H', kAlt);
    EXPECT_EQ(Lines("view ").back(), "view 3");
    EXPECT_EQ(k.Settings().Window.ViewStyle, 3);
}

TEST_F(KeyboardTest, AltOTogglesTheOperatingModeWhenIdle) {
    ZelvoControl& k = Start();
    const bool four = k.FourMemoryMode();
    Key('O', kAlt);
    EXPECT_NE(k.FourMemoryMode(), four);
    StartSend();
    Key('O', kAlt);
    // A second toggle would bring back the starting mode, so still differing from it shows that
    // this Alt+O was ignored.
    EXPECT_NE(k.FourMemoryMode(), four) << "not while a message is sent";
    EXPECT_EQ(Lines("view "), Log{"view 1"}) << "the view is applied again all the same";
}

TEST_F(KeyboardTest, AltTAndCtrlTTuneThroughTheTuneButton) {
    ZelvoControl& k = Start();
    Key('T', kAlt);
    EXPECT_TRUE(k.State().TuneOn);
    EXPECT_TRUE(port.RtsLevel());
    host.RunUntil(6000);
    // The second Alt+T has to get through while the tone keys the transmitter, so tuning does not
    // block its own key as a message send does.
    Key('T', kAlt);
    EXPECT_FALSE(k.State().TuneOn);
    EXPECT_FALSE(port.RtsLevel());
    // Ctrl+T is a right click on the same button and starts the two-tone signal, which Esc ends
    // here.
    Key('T', kCtrl);
    EXPECT_TRUE(k.State().TwoToneOn);
    EXPECT_TRUE(port.RtsLevel());
    Key(kKeyEscape, kNone, kKeyEscape);
    EXPECT_FALSE(k.State().TwoToneOn);
    EXPECT_FALSE(port.RtsLevel());
}

TEST_F(KeyboardTest, KeysTheTableDoesNotNameDoNothing) {
    ZelvoControl& k = StartWithButtonProbes();
    // The braces turn each entry into an int, because the list needs a single type. Alt is left
    // out of the shift states below, since any key with Alt alone applies the view and would log a
    // line.
    for (int key : {int{'A'}, int{'Q'}, int{'Z'}, int{'5'}, int{kKeyReturn}}) {
        Key(key, kNone);
        Key(key, kCtrl);
        Key(key, kShift);
    }
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(Lines("port ").empty());
    EXPECT_TRUE(Lines("view ").empty());
    EXPECT_FALSE(k.C().shpXmit->Lit());
}

}  // namespace
}  // namespace vesk::testing_support
