#pragma once
// The media command language the keyer speaks: a command text in, a result
// code (0 = success) and an answer text out. All recording and playing goes
// through here; the keyer's audio modules are the only places that build
// command texts.

#include <cstddef>
#include <string>
#include <vector>

#include "audio/AudioDevices.h"

namespace vesk {

class MediaControl {
public:
    virtual ~MediaControl() = default;

    // Carries out one command. The answer is cut to answerBufferLength - 1
    // characters (a buffer of N characters holds at most N-1); with a
    // length of 0 no answer is returned. Returns 0 on success, else the
    // command's error code.
    virtual int SendString(const std::string& command, std::string& answer,
                           std::size_t answerBufferLength) = 0;

    // The text of an error code.
    virtual std::string ErrorText(int code) const = 0;

    // A sound device that cannot be used: the output (plays) or the input
    // (recordings), which one, and why, in words for the operator that read
    // as one sentence: device + " " + why ("could not be opened (...)",
    // "stopped taking sound (...)", "was reported removed by the system").
    struct DeviceProblem {
        bool input = false;
        std::string device;
        std::string why;
        // A message of its own, when set (a chosen device that is not
        // there, replaced by the default one), told as it stands.
        std::string text;
    };
    // The devices that could not be opened, or stopped working, since the
    // last call: each once, when it becomes unusable; it is told again only
    // after it has worked again in between.
    virtual std::vector<DeviceProblem> TakeDeviceProblems() { return {}; }

    // The sound cards behind the commands; nullptr when there are none to
    // choose (a control that only records commands).
    virtual AudioDevices* Devices() { return nullptr; }
};

}  // namespace vesk
