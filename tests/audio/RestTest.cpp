// Streams with nothing to do are let rest (their devices closed) a rest
// time after their last play or recording, and opened again by the next
// one: on the virtual card in its own time, where the next play must lose
// and delay nothing, keep its PTT lead and tail and tell its end; and
// devices that fail while their stream rests are still found.

#include <gtest/gtest.h>

#include <string>

#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"

namespace vesk {
namespace {

using test::OpenBuffer;
using test::Ramp;
using test::ToS16;
using test::VirtualMedia;

constexpr std::int64_t kRest = MediaInterpreter::kRestMs;

// Records ms of the ramp into a new buffer; returns the card frame of its
// first sample.
std::int64_t RecordRampIntoNewBuffer(VirtualMedia& m, const std::string& alias, int ms) {
    OpenBuffer(m, alias);
    m.card->SetCaptureSource(CaptureSource::Ramp());
    const std::int64_t start = m.card->ElapsedFrames();
    m.Ask("record " + alias + " to " + std::to_string(ms));
    m.card->Advance(ms + 20);
    EXPECT_EQ(m.Ask("status " + alias + " mode"), "stopped");
    return start;
}

// Advances the card in 10 ms steps until the device reads "stopped", as the
// keyer's waits ask; returns the card frame then, or -1 after 10 s.
std::int64_t PlayUntilStopped(VirtualMedia& m, const std::string& device) {
    for (int t = 0; t < 1000; ++t) {
        if (m.Ask("status " + device + " mode") == "stopped") return m.card->ElapsedFrames();
        m.card->Advance(10);
    }
    return -1;
}

// One play on an output that was just opened and one on the same output
// after it has rested: the second sounds the same from the same frame
// after its start (no sample lost or delayed), reads "stopped" at the same
// time after its tail, and its end is told; the output rests a rest time
// after each play, not sooner.
TEST(StreamRest, AnOutputRestsAfterItsPlayAndOpensAgainWithoutLosingASample) {
    struct Case {
        const char* name;
        bool transmit;
        int leadMs, tailMs;
    } cases[] = {
        {"monitor", false, 0, 0},
        {"transmit", true, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualMedia m;
        m.card->SetBufferFrames(220);
        m.card->Advance(100);
        const std::int64_t recorded = RecordRampIntoNewBuffer(m, "buf", 300);
        AudioDevices& devices = *m.media->Devices();
        devices.SetPttTiming(c.leadMs, c.tailMs);
        int ends = 0;
        devices.OnPlayEnded([&ends] { ++ends; });
        const std::int64_t rate = m.card->Rate();
        const std::int64_t lead = c.leadMs * rate / 1000;
        const std::int64_t length = 300 * rate / 1000;

        struct Heard {
            std::int64_t firstSound, stoppedAfter;
            std::vector<std::int16_t> sound;
        };
        auto play = [&]() {
            const OutputRole role = c.transmit ? OutputRole::Transmit : OutputRole::Monitor;
            EXPECT_EQ(devices.CheckOutput(role), 0);
            if (c.transmit) devices.Keyed();
            m.Ask("play buf from 0");
            const std::int64_t start = m.card->ElapsedFrames();
            const std::int64_t stopped = PlayUntilStopped(m, "buf");
            m.media->PollPlayEnds();
            if (c.transmit) devices.Released();
            const auto spans = m.card->TakeSoundSpans();
            EXPECT_EQ(spans.size(), 1u);
            Heard h{-1, stopped - start, {}};
            if (!spans.empty()) h.firstSound = spans[0].second.first - start;
            h.sound = ToS16(m.card->PlayedFrames(start, start + lead + length + 10));
            return h;
        };

        const Heard first = play();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(first.firstSound, lead);
        EXPECT_EQ(first.sound[2 * lead], Ramp(recorded));
        // Stopped only once the last sample, the device's buffer and the
        // tail have passed.
        EXPECT_GE(first.stoppedAfter, lead + length + 220 + c.tailMs * rate / 1000);
        ASSERT_TRUE(m.card->IsOpen(false, 0));
        m.card->Advance(kRest - 100);
        EXPECT_TRUE(m.card->IsOpen(false, 0));
        m.card->Advance(200);
        EXPECT_FALSE(m.card->IsOpen(false, 0));
        const int opens = m.card->Opens();

        const Heard second = play();
        EXPECT_EQ(m.card->Opens(), opens + 1);
        EXPECT_EQ(ends, 2);
        EXPECT_EQ(second.firstSound, first.firstSound);
        EXPECT_EQ(second.stoppedAfter, first.stoppedAfter);
        EXPECT_EQ(second.sound, first.sound);
        m.card->Advance(kRest + 100);
        EXPECT_FALSE(m.card->IsOpen(false, 0));
    }
}

// A paused play, a long recording and the input meter keep their streams
// open however long they last; each stream rests a rest time after its use
// ends.
TEST(StreamRest, AStreamInUseStaysOpenAndRestsAfterItsUse) {
    VirtualMedia m;
    m.card->Advance(100);
    const std::int64_t recorded = RecordRampIntoNewBuffer(m, "buf", 500);
    m.card->Advance(kRest + 100);
    EXPECT_FALSE(m.card->IsOpen(true));

    // Paused for twice the rest time: it goes on where it stood.
    m.Ask("play buf from 0");
    m.card->Advance(200);
    m.Ask("pause buf");
    const std::int64_t position = m.Number("status buf position");
    m.card->Advance(2 * kRest);
    EXPECT_TRUE(m.card->IsOpen(false, 0));
    m.Ask("resume buf");
    const std::int64_t resumed = m.card->ElapsedFrames();
    m.card->Advance(400);
    EXPECT_EQ(m.Ask("status buf mode"), "stopped");
    const auto played = ToS16(m.card->PlayedFrames(resumed, resumed + 1));
    EXPECT_EQ(played[0], Ramp(recorded + position * m.card->Rate() / 1000));
    m.card->Advance(kRest + 100);
    EXPECT_FALSE(m.card->IsOpen(false, 0));

    // A recording longer than the rest time.
    OpenBuffer(m, "long");
    m.Ask("record long to 8000");
    m.card->Advance(7000);
    EXPECT_TRUE(m.card->IsOpen(true));
    EXPECT_EQ(m.Ask("status long mode"), "recording");
    m.card->Advance(1100);
    EXPECT_EQ(m.Number("status long length"), 8000);
    m.card->Advance(kRest + 100);
    EXPECT_FALSE(m.card->IsOpen(true));

    // The input meter.
    m.card->SetCaptureSource(CaptureSource::Tone(440));
    AudioDevices& devices = *m.media->Devices();
    devices.InputLevel();
    m.card->Advance(2 * kRest);
    EXPECT_TRUE(m.card->IsOpen(true));
    EXPECT_GT(devices.InputLevel(), 0.4f);
    devices.StopInputMeter();
    m.card->Advance(kRest - 100);
    EXPECT_TRUE(m.card->IsOpen(true));
    m.card->Advance(200);
    EXPECT_FALSE(m.card->IsOpen(true));
}

// The output device fails while its stream rests: the check before keying
// finds a removed device, a hung one ends its play within the stall time,
// and a chosen device that went away is replaced by the default one, each
// told to the operator.
TEST(StreamRest, ADeviceThatFailsWhileItsStreamRestsIsFound) {
    using Fault = VirtualAudioBackend::Fault;
    struct Case {
        const char* name;
        Fault fault;
        bool unplug;       // the chosen device "USB" goes away instead
        int checkCode;     // what the check before keying returns
        const char* told;  // in the operator's message
    } cases[] = {
        {"removed", Fault::Removed, false, kMediaNoOutputDevice, "could not be opened"},
        {"hung", Fault::Silent, false, 0, "stopped taking sound"},
        {"unplugged", Fault::None, true, 0, "is not present"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualMedia m;
        m.card->AddDevice(false, "USB");
        AudioDevices& devices = *m.media->Devices();
        devices.Choose({"", "USB", "USB"});
        RecordRampIntoNewBuffer(m, "buf", 300);
        m.Ask("play buf");
        PlayUntilStopped(m, "buf");
        m.card->Advance(kRest + 100);
        ASSERT_FALSE(m.card->IsOpen(false, 0));
        ASSERT_TRUE(m.media->TakeDeviceProblems().empty());

        if (c.unplug) {
            m.card->RemoveDevice(false, "USB");
        } else {
            m.card->SetFault(false, c.fault);
        }
        EXPECT_EQ(devices.CheckOutput(OutputRole::Transmit), c.checkCode);
        if (c.checkCode == 0) {
            devices.Keyed();
            EXPECT_EQ(m.Send("play buf from 0"), 0);
            const std::int64_t start = m.card->ElapsedFrames();
            const std::int64_t stopped = PlayUntilStopped(m, "buf");
            EXPECT_LE(stopped - start, 1600 * m.card->Rate() / 1000);
            devices.Released();
        }
        const auto problems = m.media->TakeDeviceProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE((problems[0].why + problems[0].text).find(c.told), std::string::npos)
            << problems[0].why << problems[0].text;
    }
}

}  // namespace
}  // namespace vesk
