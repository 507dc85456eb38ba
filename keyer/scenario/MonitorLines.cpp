#include "scenario/MonitorLines.h"

#include "audio/WaveFile.h"
#include "audio/WaveRecording.h"
#include "core/RXMonitor.h"
#include "core/ZelvoControl.h"

namespace vesk {

void InstallStandInSaveDialog(ZelvoControl& k, TraceSink trace, std::deque<std::string>& names) {
    SetSaveLoopDialog(k, [&k, trace = std::move(trace), &names] {
        trace("dialog SaveRXBuffer RX");
        if (names.empty()) return;
        const std::string name = names.front();
        names.pop_front();
        const std::filesystem::path folder = k.ProgramFolder() / "DVKData" / "RXMonitor";
        WaveRecording(k.Media(), k.Prompts(), k.ProgramFolder().string())
            .SaveRXLoop(name + ".wav", folder.string());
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
