#pragma once
// A sound card as the audio engine sees it: outputs that ask the engine for
// frames and an input that hands it frames, all as interleaved floats of
// Channels() channels at Rate() Hz (the engine format). One file per
// backend: SdlAudioBackend for real cards, VirtualAudioBackend for tests.
//
// Devices are chosen by name, as the sound system reports them; the empty
// name is the system's default device. The engine plays on up to kOutputs
// output streams at once, each opened on one device (the media layer puts
// the transmit output on stream 0, a monitor output on another device on
// stream 1 and the sound card test on stream 2).

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

class AudioEngine;

class AudioBackend {
public:
    static constexpr int kOutputs = 3;

    virtual ~AudioBackend() = default;

    // The engine whose ProcessPlayback/ProcessCapture the device threads
    // call; nullptr detaches it.
    virtual void Attach(AudioEngine* engine) = 0;

    virtual int Rate() const = 0;
    virtual int Channels() const = 0;

    // The devices present now, by name (not the default device).
    virtual std::vector<std::string> DeviceNames(bool capture) = 0;

    // Opens output stream `output` on the device named (on first use, or
    // anew when it runs on another device) and keeps it running; after a
    // failure the next call tries again. True when it runs on that device;
    // false when that device cannot be opened (nothing else is tried).
    virtual bool EnsurePlayback(int output, const std::string& device) = 0;
    virtual bool EnsureCapture(const std::string& device) = 0;
    // The device the stream runs on, or the empty name.
    virtual std::string OpenDevice(bool capture, int output = 0) const = 0;

    // Output frames a device holds between the engine and the listener:
    // how long the last sample takes to leave it.
    virtual std::int64_t BufferFrames(int /*output*/) const { return 0; }

    // True when the device threads run on their own (a real card); false
    // when the backend runs the engine from the caller's thread, calling
    // AudioEngine::BeforePeriod before each period.
    virtual bool HasOwnThreads() const { return true; }

    // Lets a working stream rest because nothing plays on it (records from
    // it): its device is closed, so that neither this program nor the sound
    // system keeps moving silence through it, and the next Ensure call opens
    // it again. Nobody is told: it is no loss.
    virtual void Rest(bool capture, int output = 0) = 0;

    // Closes the devices: when it returns no Process call runs or starts.
    virtual void Shutdown() = 0;

    // --- dead devices (logic thread)
    // The clock the devices run by, in ms: a real card's is the system's
    // steady clock, a virtual card's its own time.
    virtual std::int64_t ClockMs() const = 0;
    // True once after the system reported the output stream's (input's)
    // device removed.
    virtual bool TakeRemoved(bool capture, int output = 0) = 0;
    // Lets go of the output stream (input) because it stopped working: it
    // feeds the engine no more, and the next Ensure call opens a device anew.
    virtual void Drop(bool capture, int output = 0) = 0;
    // What the stream's device is, and why it last failed to open ("" when
    // it did not), in words for the operator.
    virtual std::string DeviceName(bool capture, int output = 0) const = 0;
    virtual std::string OpenError(bool capture, int output = 0) const = 0;
};

}  // namespace vesk
