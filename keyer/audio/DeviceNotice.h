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

#include <functional>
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
    // The sound devices, with what their checks find told like a command's.
    AudioDevices* Devices() override { return inner_.Devices() != nullptr ? &devices_ : nullptr; }

    // The box's text for a problem.
    static std::string Text(const DeviceProblem& problem);

private:
    void ShowPending();
    // Takes the problems the layer below found and shows them soon.
    void Collect();

    // The layer below's devices; calls that open a device are followed by
    // a look for problems.
    class Devices_ : public AudioDevices {
    public:
        explicit Devices_(DeviceNotice& n) : n_(n) {}
        std::vector<std::string> DeviceNames(bool input) override {
            return In().DeviceNames(input);
        }
        void Choose(const DeviceChoice& c) override { In().Choose(c); }
        void Keyed() override { In().Keyed(); }
        void Released() override { In().Released(); }
        void NextPlayOn(OutputRole role) override { In().NextPlayOn(role); }
        void SetPttTiming(int lead, int tail) override { In().SetPttTiming(lead, tail); }
        int CheckOutput(OutputRole role) override {
            const int code = In().CheckOutput(role);
            n_.Collect();
            return code;
        }
        void OnPlayEnded(std::function<void()> f) override { In().OnPlayEnded(std::move(f)); }
        int PlayTestTone(const std::string& device, int ms) override {
            const int code = In().PlayTestTone(device, ms);
            n_.Collect();
            return code;
        }
        float InputLevel() override {
            const float level = In().InputLevel();
            n_.Collect();
            return level;
        }
        void StopInputMeter() override { In().StopInputMeter(); }

    private:
        AudioDevices& In() { return *n_.inner_.Devices(); }
        DeviceNotice& n_;
    };

    MediaControl& inner_;
    UserPrompts& prompts_;
    EventHost& host_;
    TimerId timer_;
    std::vector<DeviceProblem> pending_;
    Devices_ devices_{*this};
};

}  // namespace vesk
