/*
 * Joins a virtual card, its interpreter and a tracing wrapper, so that script lines act on them
 * and NextPlayEnd can tell the run's clock when to stop next.
 */
#include "audio/ScenarioMedia.h"

#include <algorithm>

namespace vesk {

ScenarioMedia::ScenarioMedia(TraceSink trace, int rate, int channels)
    : media_(MakeVirtualMediaControl(rate, channels)),
      traced_(*media_.control,
              [trace = std::move(trace)](const std::string& c, int code, const std::string& a) {
                  if (trace) trace(FormatMediaTrace(c, code, a));
              }) {}

bool ScenarioMedia::NextPlayEnd(std::uint64_t nowMs, std::uint64_t& atMs) const {
    const std::int64_t frames = media_.control->FramesToNextEnd();
    if (frames < 0) return false;
    const VirtualAudioBackend& card = *media_.card;
    // The card sees the end at the end of the device period it falls in.
    const std::int64_t period = card.PeriodFrames();
    // With 0 frames elapsed, 600 to go and a period of 512, the end is frame 1024, which at 11025
    // Hz rounds up to 93 ms.
    const std::int64_t end = (card.ElapsedFrames() + frames + period - 1) / period * period;
    const std::int64_t rate = card.Rate();
    const auto ms = static_cast<std::uint64_t>((end * 1000 + rate - 1) / rate);
    // Later than now in every case, so the clock moves on.
    atMs = std::max(ms, nowMs + 1);
    return true;
}

void ScenarioMedia::SendLine(const std::string& text) {
    std::string answer;
    traced_.SendString(text, answer, 260);
}

bool ScenarioMedia::CaptureLine(const std::string& words, std::string& error) {
    CaptureSource source;
    // Parsed into a local first, so wrong words leave the card untouched.
    if (!ParseCaptureSource(words, source, error)) return false;
    return media_.card->SetCaptureSource(source, &error);
}

}  // namespace vesk
