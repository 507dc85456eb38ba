#include "scenario/StandIns.h"

#include "audio/MediaTrace.h"
#include "core/ZelvoLayout.h"

namespace vesk {

std::string Quoted(const std::string& text) {
    return QuoteTraceText(text);
}

int AnsweringMedia::SendString(const std::string& command, std::string& answer,
                               std::size_t answerBufferLength) {
    commands_.push_back(command);
    int code = 0;
    for (auto& [prefix, c] : failing_)
        if (command.compare(0, prefix.size(), prefix) == 0) code = c;
    std::string text;
    if (code == 0 && command.size() > 5 && command.compare(command.size() - 5, 5, " mode") == 0 &&
        command.compare(0, 7, "status ") == 0)
        text = "stopped";
    if (answerBufferLength == 0)
        text.clear();
    else if (text.size() > answerBufferLength - 1)
        text.resize(answerBufferLength - 1);
    answer = text;
    if (trace_) trace_(FormatMediaTrace(command, code, text));
    return code;
}

std::string AnsweringMedia::ErrorText(int code) const {
    return code == 0 ? "The specified command was carried out." : "The command failed.";
}

const char* BoxResultName(BoxResult r) {
    switch (r) {
        case BoxResult::OK:
            return "OK";
        case BoxResult::Cancel:
            return "Cancel";
        case BoxResult::Yes:
            return "Yes";
        case BoxResult::No:
            return "No";
        case BoxResult::Retry:
            return "Retry";
    }
    return "OK";
}

bool ParseBoxResult(const std::string& word, BoxResult& r) {
    for (BoxResult b :
         {BoxResult::OK, BoxResult::Cancel, BoxResult::Yes, BoxResult::No, BoxResult::Retry}) {
        if (word == BoxResultName(b)) {
            r = b;
            return true;
        }
    }
    return false;
}

BoxResult ScriptedPrompts::MessageBoxWithDefault(const std::string& text, const std::string& title,
                                                 BoxButtons buttons, BoxIcon, int defaultButton) {
    ++shown_;
    BoxResult r = DefaultResult(buttons, defaultButton);
    if (!answers_.empty()) {
        r = answers_.front();
        answers_.pop_front();
    }
    if (trace_)
        trace_("box " + Quoted(text) + " " + Quoted(title.empty() ? kProgramTitle : title) +
               " -> " + BoxResultName(r));
    return r;
}

int StandInWindow::WidthTwips() const {
    return kMainWindowWidth * kTwipsPerPixel;
}
int StandInWindow::HeightTwips() const {
    return kMainWindowHeight * kTwipsPerPixel;
}

}  // namespace vesk
