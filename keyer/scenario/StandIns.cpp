/*
 * Answers the keyer's requests to its media layer, dialogs and desktop from scripted data, and
 * writes trace lines of them where a sink is set. A dialog takes its answer from the front of a
 * queue, so a script has to queue answers in the order the dialogs will appear. An empty queue
 * falls back to a fixed outcome, such as the default button, a cancelled file dialog or a closed
 * About box. Nothing waits for a user, so each call returns with its outcome settled.
 */
#include "scenario/StandIns.h"

#include <algorithm>

#include "audio/MediaTrace.h"
#include "core/AboutBox.h"
#include "core/ZelvoLayout.h"

namespace vesk {

std::string Quoted(const std::string& text) {
    return QuoteTraceText(text);
}

// The command is kept before its outcome is worked out, so Commands() also holds those that fail.
// The trace gets the answer after it has been cut to the caller's buffer.
int AnsweringMedia::SendString(const std::string& command, std::string& answer,
                               std::size_t answerBufferLength) {
    commands_.push_back(command);
    int code = 0;
    // The search does not stop at a match, so the last matching entry wins. With "play" set to 1
    // and then "play x" set to 2, "play x" returns 2 and "play y" returns 1.
    for (auto& [prefix, c] : failing_)
        if (command.compare(0, prefix.size(), prefix) == 0) code = c;
    std::string text;
    // The size test comes first because size() - 5 is unsigned and would wrap on a shorter
    // command. "status a mode" passes and gets "stopped"; "status a length" gets an empty answer.
    if (code == 0 && command.size() > 5 && command.compare(command.size() - 5, 5, " mode") == 0 &&
        command.compare(0, 7, "status ") == 0)
        text = "stopped";
    // One place is kept for the end of a C string, so a length of 5 turns "stopped" into "stop".
    // Length 0 is handled apart, as 0 - 1 would wrap to a huge limit.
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
    // Reached only by a value outside the cases above.
    return "OK";
}

// Compares with the names BoxResultName gives, so reading and tracing share one spelling. The
// match is case-sensitive, and r keeps its old value when the word is unknown.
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
    // Worked out first so that an empty queue still gives an answer.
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
    // An empty queue and a queued empty text both end as an empty path, which stands for a
    // cancelled dialog.
    if (!files_.empty()) {
        path = files_.front();
        files_.pop_front();
    }
    if (trace_) trace_("filedialog " + Quoted(request.title) + " -> " + Quoted(path));
    return path;
}

// Returns the index in items, or -1 for no choice. Empty items are left out of the trace but still
// count: with "A", "" and "B", choosing "B" returns 2 while the trace shows "A|B". The queued text
// is used up even when no item matches it.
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

namespace {

// The items of a menu as the trace writes them: separators left out, a
// grayed item in brackets, a checked one followed by " *", a submenu's items
// in braces after its own.
std::string MenuText(const std::vector<MenuItem>& items) {
    std::string all;
    // An item "View" that is checked and holds "Small" and a grayed "Large" becomes "View
    // *{Small|[Large]}".
    for (const MenuItem& i : items) {
        if (i.text.empty()) continue;
        std::string one = i.grayed ? "[" + i.text + "]" : i.text;
        if (i.checked) one += " *";
        if (i.popup) one += "{" + MenuText(i.submenu) + "}";
        all += (all.empty() ? "" : "|") + one;
    }
    return all;
}

// Searches depth first, testing an item before its submenu, so the first match in menu order is
// found. The result points into items and is valid only while that vector is unchanged.
const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, const std::string& text) {
    for (const MenuItem& i : items) {
        if (!i.text.empty() && i.text == text) return &i;
        if (const MenuItem* inner = FindMenuItem(i.submenu, text)) return inner;
    }
    return nullptr;
}

}  // namespace

int ScriptedPrompts::TrackPopupMenu(const std::vector<MenuItem>& items) {
    std::string item;
    if (!menus_.empty()) {
        item = menus_.front();
        menus_.pop_front();
    }
    const MenuItem* chosen = item.empty() ? nullptr : FindMenuItem(items, item);
    // Dropped after the search, so the choice counts as none: the trace shows an empty text and
    // the method returns 0.
    if (chosen && (chosen->grayed || chosen->popup)) chosen = nullptr;
    if (trace_) trace_("menu " + Quoted(MenuText(items)) + " -> " + Quoted(chosen ? item : ""));
    return chosen ? chosen->command : 0;
}

void ScriptedPrompts::ShowAboutBox(AboutBox& box) {
    if (trace_) {
        // The caption and labels are traced before the click, so the trace shows the box as it was
        // opened.
        trace_("about open " + Quoted(box.Model().Caption()));
        for (const char* label : {"lblAppInfo", "lblVersion", "lblPath", "lblEMail"})
            trace_("about text " + std::string(label) + " " + Quoted(box.Model()[label].Text()));
    }
    AboutAnswer a = AboutAnswer::Close;
    if (!aboutAnswers_.empty()) {
        a = aboutAnswers_.front();
        aboutAnswers_.pop_front();
    }
    if (a == AboutAnswer::SendEMail) {
        if (trace_) trace_("about click cmdSendEMail");
        box.ClickSendEMail();
    } else {
        if (trace_) trace_("about click cmdClose");
        box.ClickClose();
    }
    if (trace_) trace_("about close");
}

bool TracedDesktop::MoveToTrash(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(trash_, ec);
    const fs::path from(path);
    // This call sets ec anew, so the result depends on the rename alone and not on making the
    // folder. A rename cannot cross file systems, so the trash has to lie on the same one as the
    // path.
    fs::rename(from, trash_ / from.filename(), ec);
    if (trace_) trace_("desktop trash " + Quoted(path) + (ec ? " failed" : ""));
    return !ec;
}

bool TracedDesktop::OpenFolder(const std::string& path) {
    if (trace_) trace_("desktop folder " + Quoted(path));
    return true;
}

bool TracedDesktop::OpenUrl(const std::string& url) {
    if (trace_) trace_("desktop open " + Quoted(url));
    return true;
}

bool TracedDesktop::StartProgramWith(const std::string& program,
                                     const std::vector<std::string>& arguments) {
    std::string line = program;
    for (const std::string& a : arguments) line += " " + a;
    // Only the program name is looked up, by exact match with the names given to AddProgram; the
    // arguments appear in the trace and nowhere else.
    const bool found = HasProgram(program);
    if (trace_) trace_("desktop start " + Quoted(line) + (found ? "" : " failed"));
    return found;
}

bool TracedDesktop::HasProgram(const std::string& program) const {
    return std::find(programs_.begin(), programs_.end(), program) != programs_.end();
}

bool TracedDesktop::ShowHelp(const std::string& path) {
    if (trace_) trace_("desktop help " + Quoted(path));
    return true;
}

std::unique_ptr<ProgressDisplay> ScriptedPrompts::ShowProgress(const std::string& title) {
    // Traced once when shown and once when the copy is whole.
    struct Traced : ProgressDisplay {
        TraceSink trace;
        bool Advance(std::uint64_t done, std::uint64_t total) override {
            // Partial steps leave no line. A total of 0 counts as whole as soon as Advance(0, 0)
            // is called.
            if (trace && done == total) trace("progress " + std::to_string(done) + " of " +
                                              std::to_string(total));
            return true;
        }
    };
    if (trace_) trace_("progress " + Quoted(title));
    auto p = std::make_unique<Traced>();
    // The display holds its own copy of the sink, so it does not refer back to this object.
    p->trace = trace_;
    return p;
}

// The window host measures in twips, so the fixed pixel size is converted here.
int StandInWindow::WidthTwips() const {
    return kMainWindowWidth * kTwipsPerPixel;
}
int StandInWindow::HeightTwips() const {
    return kMainWindowHeight * kTwipsPerPixel;
}

}  // namespace vesk
