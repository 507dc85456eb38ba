#pragma once
// The scenario runner's line for the receive monitor: a report of a saved
// wave file (a saved loop).
//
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
