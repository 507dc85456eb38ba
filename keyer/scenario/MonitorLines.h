#pragma once
// The scenario runner's pieces for the receive monitor: a stand-in for the
// name-and-save dialog in its RX use, and a report of a saved wave file.

#include <deque>
#include <filesystem>
#include <string>

#include "scenario/StandIns.h"

namespace vesk {

class ZelvoControl;

// Binds cmdSaveRXBuffer to a stand-in dialog: it traces
// "dialog SaveRXBuffer RX" and, when the script queued a name ("savename
// NAME"), saves the loop as NAME + ".wav" in DVKData/RXMonitor as the
// dialog's Save does; without a name it is closed without saving.
void InstallStandInSaveDialog(ZelvoControl& k, TraceSink trace, std::deque<std::string>& names);

// "wave PATH frames=N channels=C rate=R" for a sound file under the program
// folder, or "wave PATH unreadable".
std::string WaveFileReport(const std::filesystem::path& root, const std::string& relativePath);

}  // namespace vesk
