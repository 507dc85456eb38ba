#pragma once
// The sound cards behind the media commands: which device records, which
// plays what goes on the air and which plays what only the operator hears,
// and how plays meet the transmitter's keying. Devices are named as the
// sound system reports them; an empty name is the system's default.
//
// Plays go to the output of the route in effect when they start: the
// transmit output once the transmitter is keyed, the monitor output once it
// is released. A play on the transmit output starts no earlier than the
// PTT lead after the keying, and reads "playing" until the PTT tail after
// its last sample has left the device, so that the caller's release never
// cuts off audio.

#include <functional>
#include <string>
#include <vector>

namespace vesk {

enum class OutputRole { Transmit = 0, Monitor = 1 };

struct DeviceChoice {
    std::string record;    // messages, the identification, the receive loop
    std::string transmit;  // sends, identifications, tuning, bulletins, replays on the air
    std::string monitor;   // monitored plays, local replays, plays from the message list
};

class AudioDevices {
public:
    virtual ~AudioDevices() = default;

    // The devices present now (output or input), by name.
    virtual std::vector<std::string> DeviceNames(bool input) = 0;
    // The devices to use from the next play or recording on.
    virtual void Choose(const DeviceChoice& choice) = 0;

    // The transmitter was keyed (Keyed) or released (Released) now: plays
    // from now on go to the transmit (monitor) output.
    virtual void Keyed() = 0;
    virtual void Released() = 0;
    // The next play goes to this role's output whatever the keying (a
    // monitored play while something else keys the transmitter).
    virtual void NextPlayOn(OutputRole role) = 0;
    // PTT lead and tail in ms (0 to 1000 each).
    virtual void SetPttTiming(int leadMs, int tailMs) = 0;

    // Whether the output of a role can be opened (opening it if need be): a
    // media result code, 0 when it can. Checked before keying for a play.
    virtual int CheckOutput(OutputRole role) = 0;

    // Called, on any thread, whenever a play ends by itself (its last sample
    // and the tail played).
    virtual void OnPlayEnded(std::function<void()> notify) = 0;

    // The sound card test: a short tone on the output device of that name
    // (empty: the default), and the peak level (0 to 1) the recording device
    // in use took in since the last call; the input is opened for it on the
    // first call and metered until StopInputMeter.
    virtual int PlayTestTone(const std::string& device, int ms) = 0;
    virtual float InputLevel() = 0;
    virtual void StopInputMeter() = 0;
};

}  // namespace vesk
