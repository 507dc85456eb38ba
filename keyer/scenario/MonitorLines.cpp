#include "scenario/MonitorLines.h"

#include <deque>
#include <memory>

#include "audio/WaveFile.h"
#include "audio/WaveRecording.h"
#include "core/RXMonitor.h"
#include "core/ZelvoControl.h"
#include "scenario/ScenarioRunner.h"

namespace vesk {

void AddMonitorLines(ScenarioRunner& runner) {
    auto names = std::make_shared<std::deque<std::string>>();
    ZelvoControl& k = runner.Keyer();
    SetSaveLoopDialog(k, [&runner, &k, names] {
        runner.Trace("dialog SaveRXBuffer RX");
        if (names->empty()) return;
        const std::string name = names->front();
        names->pop_front();
        const std::filesystem::path folder = k.ProgramFolder() / "DVKData" / "RXMonitor";
        WaveRecording(k.Media(), k.Prompts(), k.ProgramFolder().string())
            .SaveRXLoop(name + ".wav", folder.string());
    });
    runner.AddLine("savename", [names](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        std::string name = l.words[0];
        return [names, name] { names->push_back(name); };
    });
    runner.AddLine("wavefile", [&runner, &k](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        std::string path = l.words[0];
        if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
            throw ScriptError{"wavefile needs a path inside the program folder"};
        return [&runner, &k, path] { runner.Trace(WaveFileReport(k.ProgramFolder(), path)); };
    });
}

std::string WaveFileReport(const std::filesystem::path& root, const std::string& relativePath) {
    PcmData pcm;
    if (!ReadSoundFile((root / relativePath).string(), pcm))
        return "wave " + relativePath + " unreadable";
    return "wave " + relativePath + " frames=" + std::to_string(pcm.Frames()) +
           " channels=" + std::to_string(pcm.channels) + " rate=" + std::to_string(pcm.rate);
}

}  // namespace vesk
