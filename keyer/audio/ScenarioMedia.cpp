#include "audio/ScenarioMedia.h"

namespace vesk {

ScenarioMedia::ScenarioMedia(TraceSink trace, int rate, int channels)
    : media_(MakeVirtualMediaControl(rate, channels)),
      traced_(*media_.control,
              [trace = std::move(trace)](const std::string& c, int code, const std::string& a) {
                  if (trace) trace(FormatMediaTrace(c, code, a));
              }) {
    // A scripted run reads back no played sound: the card keeps none, so an
    // hour of script costs no memory for it.
    media_.card->SetPlayedLimit(0);
}

void ScenarioMedia::SendLine(const std::string& text) {
    std::string answer;
    traced_.SendString(text, answer, 260);
}

bool ScenarioMedia::CaptureLine(const std::string& words, std::string& error) {
    CaptureSource source;
    if (!ParseCaptureSource(words, source, error)) return false;
    return media_.card->SetCaptureSource(source, &error);
}

}  // namespace vesk
