#pragma once
// The media layer of a scripted run: the interpreter on a virtual sound card
// that the run's virtual clock moves on, with every command traced as
// media "COMMAND" -> CODE "ANSWER".

#include <cstdint>
#include <functional>
#include <string>

#include "audio/MediaFactory.h"
#include "audio/MediaTrace.h"

namespace vesk {

class ScenarioMedia {
public:
    using TraceSink = std::function<void(const std::string& line)>;

    // The card runs at 11025 Hz stereo, the rate of the default wave format,
    // so that what it records in that format keeps its exact sample values.
    explicit ScenarioMedia(TraceSink trace, int rate = 11025, int channels = 2);

    // The media control to give the keyer: every command through it is traced.
    MediaControl& Control() { return traced_; }
    VirtualAudioBackend& Card() { return *media_.card; }

    // The run's clock stands at elapsedMs since the start: the card plays and
    // records up to there (for the event host's time listener).
    void ClockAt(std::uint64_t elapsedMs) {
        media_.card->AdvanceTo(static_cast<std::int64_t>(elapsedMs));
        media_.control->PollPlayEnds();
    }
    // The elapsed time after now at which the next play on the card ends
    // by itself (for the run's clock, so that the end is seen at its time);
    // false when none plays.
    bool NextPlayEnd(std::uint64_t nowMs, std::uint64_t& atMs) const;
    MediaInterpreter& Interpreter() { return *media_.control; }

    // The script line "media TEXT": TEXT is sent as it stands, traced.
    void SendLine(const std::string& text);

    // The script line "capture silence|tone HZ|ramp|file PATH": what the card
    // records from now on. False with a reason for wrong words or a file that
    // cannot be read (the source then stays as it was).
    bool CaptureLine(const std::string& words, std::string& error);
    // The script line "card output|input working|missing|silent|removed":
    // the card's output or input fails, or works again, from now on.
    void CardLineAt(const CardLine& line) { media_.card->Apply(line); }

private:
    VirtualMedia media_;
    TracingMediaControl traced_;
};

}  // namespace vesk
