/*
 * Registers the line that reports a sound file's length and format. The file is read when the
 * action runs, so it need not exist when the line is parsed.
 */
#include "scenario/MonitorLines.h"

#include "audio/WaveFile.h"
#include "core/ZelvoControl.h"
#include "scenario/ScenarioRunner.h"

namespace vesk {

void AddMonitorLines(ScenarioRunner& runner) {
    ZelvoControl& k = runner.Keyer();
    runner.AddLine("wavefile", [&runner, &k](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        std::string path = l.words[0];
        // The test for ".." looks at the whole text, so a name such as "a..b.wav" is refused as
        // well.
        if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
            throw ScriptError{"wavefile needs a path inside the program folder"};
        return [&runner, &k, path] { runner.Trace(WaveFileReport(k.ProgramFolder(), path)); };
    });
}

std::string WaveFileReport(const std::filesystem::path& root, const std::string& relativePath) {
    PcmData pcm;
    // An unreadable file gives a report too, not an error.
    if (!ReadSoundFile((root / relativePath).string(), pcm))
        return "wave " + relativePath + " unreadable";
    return "wave " + relativePath + " frames=" + std::to_string(pcm.Frames()) +
           " channels=" + std::to_string(pcm.channels) + " rate=" + std::to_string(pcm.rate);
}

}  // namespace vesk
