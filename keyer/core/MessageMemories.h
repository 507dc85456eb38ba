#pragma once
// The four message memories of the main window: the loops and delay
// controls, Reset, pressing a memory (keyed or monitored play), the send loop
// with its repeats and pauses, pause and resume of a send, recording a new
// message and naming it, and the main window's Save command for the receive
// loop.

#include <memory>
#include <string>

namespace vesk {

class ZelvoControl;
class SaveRXBuffer;

// Registers the handlers of cmdMessage(1..4), vsLoops/vsDelay(1..4),
// cmdReset, cmdMemo, cmdSaveRXBuffer, TimerTXPlayback, TimerTXMessage and the
// memory controls' tool tips.
void RegisterMessageMemories(ZelvoControl& k);

// --- Sending ---------------------------------------------------------------
// Mouse down and up of the left button on cmdMessage(n), n 1..4 (F1-F4 give
// the same pair).
void MemoryMouseDown(ZelvoControl& k, int n);
void MemoryMouseUp(ZelvoControl& k, int n);
// One tick of TimerTXPlayback: the end of a play, the repeats and pauses.
void TXPlaybackTick(ZelvoControl& k);
// A message send (keyed or monitored) is running: TimerTXPlayback runs.
bool SendRunning(const ZelvoControl& k);
// Pause of a send for an identification: the send loop timer stops, the
// Play and Transmit lamps go dark and the message device pauses; no switch
// is made, so the transmitter stays keyed. Resume undoes it, lighting the
// lamps again unless the transmitter is no longer keyed for the send.
void PauseSend(ZelvoControl& k);
void ResumeSend(ZelvoControl& k, bool lampsLit = true);
// cmdReset: the box, and on OK every loop and delay back to 1.
void ResetLoopsAndDelays(ZelvoControl& k);
// The path of memory n's recording; empty when the memory holds none.
std::string MemoryFilePath(const ZelvoControl& k, int n);

// --- Recording -------------------------------------------------------------
// cmdMemo: arms recording, or disarms it.
void ArmRecording(ZelvoControl& k);
// A memory pressed while armed: the recording into SelectedSlot starts.
void StartMessageRecording(ZelvoControl& k);
// The length of a new TX message in milliseconds: DVK-TX-MSG-LEN, twice that
// in two-memory mode.
long TXRecordingLength(const ZelvoControl& k);
// The clock of a recording (a TX message or the identification): its
// length, start time of day and deadline (the length and a second more on
// the tick count).
void StartRecordingClock(ZelvoControl& k, long lengthMs);
// Until the deadline, the display shows the recording's time left.
void ShowRecordingCountdown(ZelvoControl& k);
// One tick of TimerTXMessage: the countdown, and at the end the naming.
void TXMessageTick(ZelvoControl& k);

// --- The name-and-save dialog ----------------------------------------------
// The dialog for the keyer, for the use that bNameTXMessage chooses, not yet
// loaded.
std::unique_ptr<SaveRXBuffer> MakeSaveRXBuffer(ZelvoControl& k);
// Shows a loaded dialog modally: with STAY-ON-TOP the main window is
// minimised meanwhile and restored afterwards (if it was minimised for it).
void ShowSaveRXBufferModal(ZelvoControl& k, SaveRXBuffer& dialog);
// The main window's Save command: the dialog for the receive loop.
void SaveRXBufferCommand(ZelvoControl& k);
// Registers cmdMemo, its tool tip, cmdSaveRXBuffer and TimerTXMessage.
void RegisterMessageRecording(ZelvoControl& k);

}  // namespace vesk
