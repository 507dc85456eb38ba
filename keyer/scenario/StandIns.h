#pragma once
// Stand-ins for the keyer's devices in scenario runs and logic tests: a
// keying port with scriptable status lines and failing ports, a media layer
// that answers every command with success, message boxes answered from a
// queue, and a window on a fixed virtual screen. Each reports what it does
// through a trace callback (one line each, without the time).

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "audio/MediaControl.h"
#include "core/MainWindowHost.h"
#include "core/UserPrompts.h"
#include "port/CommPort.h"
#include "scenario/ScriptedDialogs.h"

namespace vesk {

using TraceSink = std::function<void(const std::string& line)>;

// A text in double quotes, with '"' and '\' escaped by a backslash.
std::string Quoted(const std::string& text);

// The keying port. Ports named with FailPort cannot be opened. The lines RTS
// and DTR are high while the port is open and their enables are on.
class FakeKeyingPort : public CommPort {
public:
    explicit FakeKeyingPort(TraceSink trace = {}) : trace_(std::move(trace)) {}
    void FailPort(int number) { failing_.insert(number); }
    void SetCTS(bool on) { cts_ = on; }
    void SetDSR(bool on) { dsr_ = on; }
    bool RTSLine() const { return open_ && rts_; }
    bool DTRLine() const { return open_ && dtr_; }
    int OpenCount() const { return opens_; }

    void SetCommPort(int number) override { number_ = number; }
    int GetCommPort() const override { return number_; }
    bool PortOpen() const override { return open_; }
    void SetPortOpen(bool open) override;
    void SetRTSEnable(bool on) override;
    bool RTSEnable() const override { return rts_; }
    void SetDTREnable(bool on) override;
    bool DTREnable() const override { return dtr_; }
    bool CTSHolding() const override { return open_ && cts_; }
    bool DSRHolding() const override { return open_ && dsr_; }
    void SetSettings(const std::string& settings) override { settings_ = settings; }
    void Output(const std::string&) override {}
    std::string Input() override { return {}; }
    int InBufferCount() const override { return 0; }

private:
    void Lines(bool rtsBefore, bool dtrBefore);
    void Trace(const std::string& line) {
        if (trace_) trace_(line);
    }
    TraceSink trace_;
    std::set<int> failing_;
    int number_ = 1;
    bool open_ = false, rts_ = false, dtr_ = false, cts_ = false, dsr_ = false;
    int opens_ = 0;
    std::string settings_ = "9600,n,8,1";
};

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
    void ShowCommPortSelector() override {
        if (trace_) trace_("dialog CommPortSelector");
    }

private:
    TraceSink trace_;
    std::deque<BoxResult> answers_;
    std::deque<DialogAnswer> dialogAnswers_;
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
    int viewStyle = 0;

    bool LoadSkins() override { return !skinsMissing; }
    void SetViewStyle(int style) override { viewStyle = style; }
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
};

}  // namespace vesk
