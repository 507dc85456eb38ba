#pragma once
// Stand-ins for the keyer's devices in scenario runs and logic tests: a media
// layer that answers every command with success, message boxes answered from
// a queue, and a window on a fixed virtual screen. Each reports what it does
// through a trace callback (one line each, without the time). The keying
// port's stand-in is FakeCommPort (port/FakeCommPort.h), whose records
// FormatPortEvent writes as trace lines.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <filesystem>

#include "audio/MediaControl.h"
#include "core/MainWindowHost.h"
#include "platform/Desktop.h"
#include "platform/UserPrompts.h"
#include "scenario/ScriptedDialogs.h"

namespace vesk {

using TraceSink = std::function<void(const std::string& line)>;

// A text in double quotes, with '"' and '\' escaped by a backslash.
std::string Quoted(const std::string& text);

// Answers every command with success and an empty answer ("stopped" to a
// mode query), and keeps the commands it was given.
class AnsweringMedia : public MediaControl {
public:
    explicit AnsweringMedia(TraceSink trace = {}) : trace_(std::move(trace)) {}
    // Commands starting with this text fail with the code.
    void FailCommand(const std::string& prefix, int code) { failing_.push_back({prefix, code}); }
    const std::vector<std::string>& Commands() const { return commands_; }

    int SendString(const std::string& command, std::string& answer,
                   std::size_t answerBufferLength) override;
    std::string ErrorText(int code) const override;

private:
    TraceSink trace_;
    std::vector<std::string> commands_;
    std::vector<std::pair<std::string, int>> failing_;
};

// Message boxes answered in order from a queue; a box without a queued
// answer takes its default button.
class ScriptedPrompts : public UserPrompts {
public:
    explicit ScriptedPrompts(TraceSink trace = {}) : trace_(std::move(trace)) {}
    void QueueAnswer(BoxResult r) { answers_.push_back(r); }
    int BoxesShown() const { return shown_; }
    BoxResult MessageBox(const std::string& text, const std::string& title, BoxButtons buttons,
                         BoxIcon icon) override {
        return MessageBoxWithDefault(text, title, buttons, icon, 1);
    }
    BoxResult MessageBoxWithDefault(const std::string& text, const std::string& title,
                                    BoxButtons buttons, BoxIcon icon, int defaultButton) override;
    // What the next name-and-save dialogs get, in order.
    void QueueDialog(DialogAnswer a) { dialogAnswers_.push_back(std::move(a)); }
    void ShowSaveRXBuffer(SaveRXBuffer& dialog) override {
        DriveSaveRXBuffer(dialog, dialogAnswers_, trace_);
    }
    // The program settings dialog: the driver, when one is set, shows and
    // runs it (the scenario runner's); otherwise it is only traced as
    // "dialog CommPortSelector" and does not open.
    void SetCommPortSelectorDriver(std::function<void(CommPortSelector&)> driver) {
        settingsDriver_ = std::move(driver);
    }
    void ShowCommPortSelector(CommPortSelector& dialog) override {
        if (settingsDriver_)
            settingsDriver_(dialog);
        else if (trace_)
            trace_("dialog CommPortSelector");
    }
    // The next open-file dialogs' answers in order (empty: cancelled).
    void QueueFile(std::string path) { files_.push_back(std::move(path)); }
    // The next popup menus' choices in order, by item text (empty: none).
    void QueueMenu(std::string item) { menus_.push_back(std::move(item)); }
    std::string GetOpenFileName(const OpenFileRequest& request) override;
    int ShowPopupMenu(const std::vector<std::string>& items) override;
    // The queued choice is looked for in the menu and its submenus; a
    // grayed item or a submenu's own item cannot be chosen (the menu closes
    // without a choice).
    int TrackPopupMenu(const std::vector<MenuItem>& items) override;
    // What the next About boxes get, in order: their Send e-mail button or
    // their Close button. A box with nothing queued is closed.
    enum class AboutAnswer { Close, SendEMail };
    void QueueAbout(AboutAnswer a) { aboutAnswers_.push_back(a); }
    void ShowAboutBox(AboutBox& box) override;
    std::unique_ptr<ProgressDisplay> ShowProgress(const std::string& title) override;

private:
    TraceSink trace_;
    std::deque<BoxResult> answers_;
    std::deque<DialogAnswer> dialogAnswers_;
    std::function<void(CommPortSelector&)> settingsDriver_;
    std::deque<std::string> files_, menus_;
    std::deque<AboutAnswer> aboutAnswers_;
    int shown_ = 0;
};

const char* BoxResultName(BoxResult r);
bool ParseBoxResult(const std::string& word, BoxResult& r);

// A main window on a screen of 1920 x 1080 pixels.
class StandInWindow : public MainWindowHost {
public:
    int screenWidth = 1920 * kTwipsPerPixel, screenHeight = 1080 * kTwipsPerPixel;
    int left = 0, top = 0;
    bool shown = false, closed = false, topmost = false, skinsMissing = false, trayIcon = false;
    bool minimised = false;
    int viewStyle = 0;

    bool LoadSkins(const std::vector<std::filesystem::path>&) override { return !skinsMissing; }
    void ShowView(int style) override { viewStyle = style; }
    void AddTrayIcon() override { trayIcon = true; }
    void RemoveTrayIcon() override { trayIcon = false; }
    void ReleaseRegions() override {}
    void MoveTo(int l, int t) override {
        left = l;
        top = t;
    }
    void Show() override { shown = true; }
    int LeftTwips() const override { return left; }
    int TopTwips() const override { return top; }
    int WidthTwips() const override;
    int HeightTwips() const override;
    int ScreenWidthTwips() const override { return screenWidth; }
    int ScreenHeightTwips() const override { return screenHeight; }
    void Close() override { closed = true; }
    void SetTopmost(bool on) override { topmost = on; }
    bool Minimised() const override { return minimised; }
    void SetMinimised(bool on) override {
        minimised = on;
        maximised = false;
    }
    bool Maximised() const override { return maximised; }
    bool maximised = false;
};

// The desktop of a scenario: each request is traced ("desktop trash
// \"PATH\"", "desktop help …", "desktop open …", "desktop folder …",
// "desktop start …"); the trash moves the folder into a trash folder of its
// own; programs named by AddProgram are found and start.
class TracedDesktop : public Desktop {
public:
    TracedDesktop(std::filesystem::path trashFolder, TraceSink trace)
        : trash_(std::move(trashFolder)), trace_(std::move(trace)) {}
    void AddProgram(const std::string& name) { programs_.push_back(name); }
    bool MoveToTrash(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
    bool StartProgram(const std::string& program) override { return StartProgramWith(program, {}); }
    bool StartProgramWith(const std::string& program,
                          const std::vector<std::string>& arguments) override;
    bool HasProgram(const std::string& program) const override;
    bool ShowHelp(const std::string& path) override;

private:
    std::filesystem::path trash_;
    TraceSink trace_;
    std::vector<std::string> programs_;
};

}  // namespace vesk
