#pragma once
// The scenario runner's lines for the receive monitor: a stand-in for the
// name-and-save dialog in its RX use, and a report of a saved wave file.
//
//   savename NAME   the next Save saves the loop as NAME.wav in
//                   DVKData/RXMonitor; the stand-in dialog traces
//                   "dialog SaveRXBuffer RX" (without a name it saves nothing)
//   wavefile PATH   traces "wave PATH frames=N channels=C rate=R" for a
//                   sound file under the program folder ("unreadable" when
//                   it cannot be read)

#include <filesystem>
#include <string>

namespace vesk {

class ScenarioRunner;

void AddMonitorLines(ScenarioRunner& runner);

std::string WaveFileReport(const std::filesystem::path& root, const std::string& relativePath);

}  // namespace vesk
