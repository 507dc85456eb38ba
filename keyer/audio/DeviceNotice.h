#pragma once
// Tells the operator when a sound device cannot be used: a media control
// that passes every command on and, when the media layer reports a device
// that could not be opened or stopped working, shows one message box for it
// (which device, why, where to set it). A device is told once per loss, not
// at every command that fails on it; it is told again only after it has
// worked in between.
//
// The box is not shown inside the command that found the problem: the
// caller may have keyed the transmitter for a play that then failed, and
// ends that activity when the command returns. The box comes at the next
// turn of the event loop, after the caller has let go of the transmitter.

#include <string>
#include <vector>

#include "audio/MediaControl.h"
#include "platform/EventHost.h"
#include "platform/UserPrompts.h"

namespace vesk {

class DeviceNotice : public MediaControl {
public:
    DeviceNotice(MediaControl& inner, UserPrompts& prompts, EventHost& host);
    ~DeviceNotice() override;
    DeviceNotice(const DeviceNotice&) = delete;
    DeviceNotice& operator=(const DeviceNotice&) = delete;

    int SendString(const std::string& command, std::string& answer,
                   std::size_t answerBufferLength) override;
    std::string ErrorText(int code) const override { return inner_.ErrorText(code); }
    // The problems are the notice's own: nothing is passed further up.
    std::vector<DeviceProblem> TakeDeviceProblems() override { return {}; }

    // The box's text for a problem.
    static std::string Text(const DeviceProblem& problem);

private:
    void ShowPending();

    MediaControl& inner_;
    UserPrompts& prompts_;
    EventHost& host_;
    TimerId timer_;
    std::vector<DeviceProblem> pending_;
};

}  // namespace vesk
