#pragma once
// A sound card as the audio engine sees it: an output that asks the engine
// for frames and an input that hands it frames, both as interleaved floats
// of Channels() channels at Rate() Hz (the engine format). One file per
// backend: SdlAudioBackend for real cards, VirtualAudioBackend for tests.

#include <cstdint>
#include <string>

namespace vesk {

class AudioEngine;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The engine whose ProcessPlayback/ProcessCapture the device threads
    // call; nullptr detaches it.
    virtual void Attach(AudioEngine* engine) = 0;

    virtual int Rate() const = 0;
    virtual int Channels() const = 0;

    // Opens the output (input) device on first use and keeps it running;
    // after a failure the next call tries again. True when it runs.
    virtual bool EnsurePlayback() = 0;
    virtual bool EnsureCapture() = 0;

    // True when the device threads run on their own (a real card); false
    // when the backend runs the engine from the caller's thread, calling
    // AudioEngine::BeforePeriod before each period.
    virtual bool HasOwnThreads() const { return true; }

    // Closes the devices: when it returns no Process call runs or starts.
    virtual void Shutdown() = 0;

    // --- dead devices (logic thread)
    // The clock the devices run by, in ms: a real card's is the system's
    // steady clock, a virtual card's its own time.
    virtual std::int64_t ClockMs() const = 0;
    // True once after the system reported the output (input) device removed.
    virtual bool TakeRemoved(bool capture) = 0;
    // Lets go of the output (input) device because it stopped working: it
    // feeds the engine no more, and the next Ensure call opens a device anew.
    virtual void Drop(bool capture) = 0;
    // What the output (input) device is, and why it last failed to open
    // ("" when it did not), in words for the operator.
    virtual std::string DeviceName(bool capture) const = 0;
    virtual std::string OpenError(bool capture) const = 0;
};

}  // namespace vesk
