#pragma once
// The main window's state: the flags and values of the keyer's activities.
// All of it starts as here at start-up and lives until the window closes;
// none of it is stored.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct MainState {
    bool RecordArmed = false;    // the next memory or Station ID press records
    bool MonitorOnly = false;    // the next message plays without keying
    int SelectedSlot = 0;        // memory last chosen, 1..4 (0: none yet)
    bool StopRequested = false;  // Stop arrived while a message was sent
    bool SendingID = false;      // the identification is playing
    int LoopCounter = 0;
    int CurrentLoops = 0;  // loops in effect for the send, 0..99
    int CurrentDelay = 0;  // seconds between loops in effect, 0..30
    bool PausedRXRecord = false, PausedRXReplay = false, PausedTXPlay = false;
    bool PausedTXKeyed = false;  // the paused send was inside a keyed play, not between loops
    // The message send under way. Each send has its own number, and its end
    // gives another: a send loop that waited compares it to know whether its
    // send still runs. SendKeyed: it keys the transmitter (not a monitored
    // play). The port error flags: the send's, and the identification's,
    // "Comm Port Error" box has been shown.
    uint32_t SendNumber = 0;
    bool SendKeyed = false;
    bool SendPortErrorShown = false;
    bool IDPortErrorShown = false;
    bool IDClockOn = false;
    int64_t IDDueTime = 0;          // time of day, whole seconds (may pass 86400)
    bool IDWaitingForPlay = false;  // a due identification waits for a message's play to end
    int64_t RecordStartTime = 0;    // time of day, whole seconds
    uint32_t RecordDeadline = 0;    // tick count
    int32_t RecordLength = 0;       // ms, of the TX message recording that runs
    bool TuneOn = false, TwoToneOn = false;
    uint32_t TuneDeadline = 0;
    std::string TwoToneDevice;
    std::string MessageDevice;  // device name of the message being sent
    std::string IDDevice;       // device name of the identification file
    bool AltDown = false, CtrlDown = false;
    bool SpaceKeyed = false;  // Space went down as push-to-talk and has not come up yet
    bool SpaceTimedOut = false;  // the time-out released Space's keying: none until it comes up

    // The transmit time-out's count: the transmitter is keyed (since the
    // tick count TxKeyedSince), and the keyed milliseconds of the activity
    // before that; the count starts again once the keyer is idle.
    bool TxKeyed = false;
    uint32_t TxKeyedSince = 0;
    int64_t TxKeyedTotalMs = 0;

    // The receive monitor's flags.
    bool bRXLoopRecording = false, bRXLoopStopRequest = false;
    int32_t lRXLoopRestartTick = 0, lRXLoopPosition = 0;
    bool bRXReplay = false, bRXReplayFirstPart = false, bRXReplayLocal = false;
    bool bRXReplayPaused = false;
    int32_t lRXLoopPassLength = 0;  // ms the current pass lasts by the clock

    // The bulletin player's part: milliseconds the bulletin spent paused
    // (its playing time leaves them out); identifications add theirs.
    int64_t lBulletinPausedMs = 0;
    bool bBulletinPaused = false;     // the operator has paused the bulletin
    uint32_t lBulletinStartMs = 0;    // tick count when the bulletin started
    uint32_t lBulletinPauseStart = 0; // tick count when the present pause began
    std::vector<bool> NewsControlStates;  // enabled states noted when the bulletin began

    // The message store's part.
    std::string CurrentGroup, CurrentGroupPath, SelectedMessageName;
    std::array<std::string, 5> MessageFiles;  // entries 1..4; empty: no message
    bool MakeGroupMode = false;
    // Groups-file sections that the operator was told two or more group
    // folders share (their names differ only in letter case); told once each.
    std::vector<std::string> SharedSectionsTold;

    // The port number display sequence.
    bool InitDisplayPhase = false;
    int InitDisplayCount = 0;
    // Start-up put Station ID out of use until the sequence ends. A sequence
    // replayed for a port chosen again leaves the button as it finds it, so
    // that it never brings it back during a keyed send.
    bool InitDisplayHoldsStationID = false;
};

// Mouse buttons and the shift state, valued as the platform's forms give them.
enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftState { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// Key codes the keyer handles.
enum KeyCode {
    kKeyBack = 8,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyF1 = 112,
    kKeyF2 = 113,
    kKeyF3 = 114,
    kKeyF4 = 115,
};

}  // namespace vesk
