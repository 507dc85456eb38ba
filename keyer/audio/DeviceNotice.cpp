/*
 * Forwards each command to the inner control, then moves the problems it reports into pending_ and
 * enables a timer of interval 0, whose handler shows one box per problem. Devices_ ends its device
 * checks in the same Collect, so both routes share one queue. The command's code and answer go
 * back unchanged, whatever was found.
 */
#include "audio/DeviceNotice.h"

#include <utility>

namespace vesk {

DeviceNotice::DeviceNotice(MediaControl& inner, UserPrompts& prompts, EventHost& host)
    : inner_(inner), prompts_(prompts), host_(host) {
    timer_ = host_.CreateTimer(0, [this] { ShowPending(); });
}

DeviceNotice::~DeviceNotice() {
    // The handler captures this, so the timer is switched off before the object goes.
    host_.SetTimerEnabled(timer_, false);
}

int DeviceNotice::SendString(const std::string& command, std::string& answer,
                             std::size_t answerBufferLength) {
    const int code = inner_.SendString(command, answer, answerBufferLength);
    Collect();
    return code;
}

void DeviceNotice::Collect() {
    std::vector<DeviceProblem> found = inner_.TakeDeviceProblems();
    if (found.empty()) return;
    pending_.insert(pending_.end(), found.begin(), found.end());
    host_.SetTimerEnabled(timer_, true);
}

std::string DeviceNotice::Text(const DeviceProblem& p) {
    if (!p.text.empty()) return p.text;
    const char* what = p.input ? "recorded" : "played";
    const char* kind = p.input ? "input" : "output";
    const char* next = p.input ? "recording" : "play";
    // One paragraph: a box's text is one line of a scenario trace.
    return std::string("No sound can be ") + what + ": " + p.device + " " + p.why +
           ". Choose a working sound " + kind +
           " device in the system's sound settings (or name the audio driver with the "
           "SDL_AUDIODRIVER environment variable); the keyer tries the device again at the "
           "next " + next + ".";
}

void DeviceNotice::ShowPending() {
    // Switched off before any box opens: a Collect during a box enables it again, and switching it
    // off after the loop would undo that and leave the new problems waiting.
    host_.SetTimerEnabled(timer_, false);
    // Boxes shown meanwhile may run commands that find more: they wait for
    // the next turn.
    const std::vector<DeviceProblem> shown = std::exchange(pending_, {});
    for (const DeviceProblem& p : shown)
        prompts_.MessageBox(Text(p), {}, BoxButtons::OK, BoxIcon::Exclamation);
}

}  // namespace vesk
