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

std::string ScriptedPrompts::GetOpenFileName(const OpenFileRequest& request) {
    std::string path;
    if (!files_.empty()) {
        path = files_.front();
        files_.pop_front();
    }
    if (trace_) trace_("filedialog " + Quoted(request.title) + " -> " + Quoted(path));
    return path;
}

int ScriptedPrompts::ShowPopupMenu(const std::vector<std::string>& items) {
    std::string item;
    if (!menus_.empty()) {
        item = menus_.front();
        menus_.pop_front();
    }
    int chosen = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!item.empty() && items[i] == item) chosen = static_cast<int>(i);
    if (trace_) {
        std::string all;
        for (const std::string& i : items)
            if (!i.empty()) all += (all.empty() ? "" : "|") + i;
        trace_("menu " + Quoted(all) + " -> " + Quoted(chosen < 0 ? std::string() : item));
    }
    return chosen;
}

std::unique_ptr<ProgressDisplay> ScriptedPrompts::ShowProgress(const std::string& title) {
    // Traced once when shown and once when the copy is whole.
    struct Traced : ProgressDisplay {
        TraceSink trace;
        bool Advance(std::uint64_t done, std::uint64_t total) override {
            if (trace && done == total) trace("progress " + std::to_string(done) + " of " +
                                              std::to_string(total));
            return true;
        }
    };
    if (trace_) trace_("progress " + Quoted(title));
    auto p = std::make_unique<Traced>();
    p->trace = trace_;
    return p;
}

int StandInWindow::WidthTwips() const {
    return kMainWindowWidth * kTwipsPerPixel;
}
int StandInWindow::HeightTwips() const {
    return kMainWindowHeight * kTwipsPerPixel;
}

}  // namespace vesk
