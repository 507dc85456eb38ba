#pragma once
// A media control that passes every command to another one and tells a
// listener what was sent and what came back, for the scenario runner's
// trace ("media "COMMAND" -> CODE "ANSWER"").

#include <functional>
#include <string>

#include "audio/MediaControl.h"

namespace vesk {

class TracingMediaControl : public MediaControl {
public:
    using Listener =
        std::function<void(const std::string& command, int code, const std::string& answer)>;

    TracingMediaControl(MediaControl& inner, Listener listener)
        : inner_(inner), listener_(std::move(listener)) {}

    int SendString(const std::string& command, std::string& answer,
                   std::size_t answerBufferLength) override {
        const int code = inner_.SendString(command, answer, answerBufferLength);
        if (listener_) listener_(command, code, answer);
        return code;
    }
    std::string ErrorText(int code) const override { return inner_.ErrorText(code); }
    std::vector<DeviceProblem> TakeDeviceProblems() override {
        return inner_.TakeDeviceProblems();
    }
    AudioDevices* Devices() override { return inner_.Devices(); }

private:
    MediaControl& inner_;
    Listener listener_;
};

// A text in double quotes with '"' and '\' escaped by a backslash.
std::string QuoteTraceText(const std::string& text);

// media "COMMAND" -> CODE "ANSWER"
std::string FormatMediaTrace(const std::string& command, int code, const std::string& answer);

}  // namespace vesk
