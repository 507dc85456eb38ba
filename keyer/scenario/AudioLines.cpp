/*
 * Registers the script lines that drive the virtual sound card and the keyer's audio settings.
 * Each handler checks its words first and throws ScriptError on bad ones, then returns an action
 * holding copies of the parsed values. The card and the settings are reached through the runner
 * when the action runs, so a bad line changes nothing.
 */
#include "scenario/AudioLines.h"

#include "core/AudioRouting.h"
#include "scenario/Reports.h"
#include "scenario/ScenarioRunner.h"

namespace vesk {

namespace {

// Sets capture to true for an input and false for an output; on another word it returns false and
// leaves capture alone.
bool ParseDirection(const std::string& word, bool& capture) {
    if (word == "output") return capture = false, true;
    if (word == "input") return capture = true, true;
    return false;
}

// The rest of the line after the first n words.
std::string NameAfter(const ScriptLine& l, size_t n) {
    // Words are joined by single blanks: with n = 2, "add output USB Card" gives "USB Card". With
    // no words left the name is empty.
    std::string name;
    for (size_t i = n; i < l.words.size(); ++i) name += (i > n ? " " : "") + l.words[i];
    return name;
}

}  // namespace

void AddAudioLines(ScenarioRunner& runner) {
    // sounddevice add|remove output|input NAME
    runner.AddLine("sounddevice", [&runner](const ScriptLine& l) -> std::function<void()> {
        bool capture = false;
        // The count is tested first, so the two words read after it exist and the name has at
        // least one word.
        if (l.words.size() < 3 || (l.words[0] != "add" && l.words[0] != "remove") ||
            !ParseDirection(l.words[1], capture))
            throw ScriptError{"sounddevice needs add|remove output|input NAME"};
        const bool add = l.words[0] == "add";
        const std::string name = NameAfter(l, 2);
        return [&runner, add, capture, name] {
            VirtualAudioBackend& card = runner.Media().Card();
            if (add)
                card.AddDevice(capture, name);
            else
                card.RemoveDevice(capture, name);
        };
    });
    // cardbuffer MS: what each output device holds before it is heard.
    runner.AddLine("cardbuffer", [&runner](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 1, 1);
        const long ms = ParseNumber(l.words[0], 0, 1000, "milliseconds");
        return [&runner, ms] {
            VirtualAudioBackend& card = runner.Media().Card();
            // Milliseconds become frames at the card's rate when the action runs: 20 ms at 48000
            // frames a second are 960 frames.
            card.SetBufferFrames(ms * card.Rate() / 1000);
        };
    });
    // audio record|transmit|monitor NAME|default, audio lead|tail MS,
    // audio timeout|bulletinlimit S|off: the settings, applied as the
    // settings dialog's Apply does.
    runner.AddLine("audio", [&runner](const ScriptLine& l) -> std::function<void()> {
        if (l.words.size() < 2)
            throw ScriptError{"audio needs record|transmit|monitor|lead|tail|timeout|bulletinlimit"};
        const std::string what = l.words[0];
        std::function<void(AudioSettings&)> set;
        if (what == "record" || what == "transmit" || what == "monitor") {
            std::string name = NameAfter(l, 1);
            // The default device is stored as an empty name.
            if (name == "default") name.clear();
            // The branches just build the change to make; one shared action below applies
            // whichever was built.
            set = [what, name](AudioSettings& a) {
                (what == "record" ? a.RecordDevice
                 : what == "transmit" ? a.TransmitDevice
                                      : a.MonitorDevice) = name;
            };
        } else if (what == "lead" || what == "tail") {
            NeedWords(l, 2, 2);
            const auto ms = static_cast<int32_t>(ParseNumber(l.words[1], 0, 1000, "milliseconds"));
            set = [what, ms](AudioSettings& a) { (what == "lead" ? a.PttLeadMs : a.PttTailMs) = ms; };
        } else if (what == "timeout" || what == "bulletinlimit") {
            NeedWords(l, 2, 2);
            // "off" is stored as 0 and skips the range check; a number must be at least 10, and at
            // most 600 for the timeout or 7200 for the bulletin limit.
            const bool off = Lower(l.words[1]) == "off";
            const auto s = off ? 0
                               : static_cast<int32_t>(ParseNumber(
                                     l.words[1], 10, what == "timeout" ? 600 : 7200, "seconds"));
            set = [what, s](AudioSettings& a) {
                (what == "timeout" ? a.TxTimeOutS : a.BulletinTimeOutS) = s;
            };
        } else {
            throw ScriptError{"audio needs record|transmit|monitor|lead|tail|timeout|bulletinlimit"};
        }
        return [&runner, set] {
            ZelvoControl& k = runner.Keyer();
            set(k.Settings().Audio);
            // The new value is already in the keyer's settings here; this call puts it into
            // effect, so it has to come after the change.
            ApplyAudioSettings(k);
        };
    });
    // sound: the spans of sound each device played since the last sound line.
    runner.AddLine("sound", [&runner](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 0, 0);
        return [&runner] {
            VirtualAudioBackend& card = runner.Media().Card();
            const std::int64_t rate = card.Rate();
            // Taking the spans is what makes the next sound line start afresh.
            const auto spans = card.TakeSoundSpans();
            if (spans.empty()) runner.Trace("sound none");
            // Spans are counted in frames and traced in milliseconds: at 48000 frames a second,
            // 24000 to 48000 is traced as 500-1000. A device with an empty name is shown as
            // "default".
            for (const auto& [device, span] : spans)
                runner.Trace("sound " + Quoted(device.empty() ? "default" : device) + " " +
                             std::to_string(span.first * 1000 / rate) + "-" +
                             std::to_string(span.second * 1000 / rate));
        };
    });
}

}  // namespace vesk
