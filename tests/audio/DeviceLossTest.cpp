// Sound devices that stop working or are missing: the plays and recordings on
// them end (a play reads "stopped", so whoever waits for it goes on), a cut
// recording cannot be saved as if it were whole, the operator is told once
// per loss, and everything works again once a device is there.

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <map>

#include "FakeMedia.h"
#include "MediaTestSupport.h"
#include "audio/DeviceNotice.h"
#include "audio/MediaErrors.h"

namespace vesk {
namespace {

using test::TempFolder;
using test::VirtualMedia;

using test::k203;
using test::OpenBuffer;

// Asks the device's mode every 250 ms for up to ms milliseconds, as the
// keyer's waits do; returns the time it first read "stopped", or -1.
std::int64_t PollUntilStopped(VirtualMedia& m, const std::string& device, std::int64_t ms) {
    for (std::int64_t t = 0; t <= ms; t += 250) {
        if (m.Ask("status " + device + " mode") == "stopped") return t;
        m.card->Advance(250);
    }
    return -1;
}

// The output dies in the middle of a 10 s play: the play reads "stopped"
// within the stall time and a poll, not after its 10 s.
TEST(DeadDevice, APlayOnAnOutputThatStopsTakingSoundEnds) {
    VirtualMedia m;
    TempFolder dir;
    OpenBuffer(m, "buf");
    m.Ask("record buf to 10000");
    m.card->Advance(10100);
    const std::string file = dir / "message.wav";
    m.Ask("save buf " + file);

    m.Ask("play " + file);
    m.card->Advance(500);
    ASSERT_EQ(m.Ask("status " + file + " mode"), "playing");
    m.card->SetDevicesAvailable(false, true);  // the card takes no more frames
    const std::int64_t stopped = PollUntilStopped(m, file, 3000);
    EXPECT_GE(stopped, 1000);
    EXPECT_LE(stopped, 1500);
}


using Fault = VirtualAudioBackend::Fault;

// Each way a device dies, during a play and during a recording: the activity
// ends, the operator is told once, the dead device cannot be used until it
// works again, and then everything works as before.
TEST(DeadDevice, PlaysAndRecordingsEndOnADeviceThatDiesAndWorkAgainAfter) {
    struct Case {
        bool capture;
        Fault fault;
        std::int64_t latestMs;  // when the activity has ended at the latest
    } cases[] = {
        {false, Fault::Silent, 1500},
        {false, Fault::Removed, 250},
        {true, Fault::Silent, 1500},
        {true, Fault::Removed, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.capture ? "input " : "output ") +
                     (c.fault == Fault::Silent ? "silent" : "removed"));
        VirtualMedia m;
        TempFolder dir;
        const std::string file = dir / "message.wav";
        const std::string saved = dir / "saved.wav";
        OpenBuffer(m, "buf");
        m.Ask("record buf to 2000");
        m.card->Advance(2100);
        m.Ask("save buf " + file);
        ASSERT_TRUE(m.media->TakeDeviceProblems().empty());

        const std::string device = c.capture ? "buf" : file;
        const std::string start = c.capture ? "record buf to 10000" : "play " + file;
        m.Ask(start);
        m.card->Advance(500);
        ASSERT_NE(m.Ask("status " + device + " mode"), "stopped");
        m.card->SetFault(c.capture, c.fault);
        const std::int64_t stopped = PollUntilStopped(m, device, 3000);
        EXPECT_GE(stopped, 0);
        EXPECT_LE(stopped, c.latestMs);

        // Told once, with the device and the reason.
        auto problems = m.media->TakeDeviceProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].input, c.capture);
        EXPECT_NE(problems[0].device.find(c.capture ? "input" : "output"), std::string::npos);
        EXPECT_NE(problems[0].why.find(c.fault == Fault::Silent ? "nothing for more than a second"
                                                                : "removed"),
                  std::string::npos);
        if (c.capture) {
            // What was captured stays in the buffer, but it is not saved as
            // if it were the whole recording.
            EXPECT_GE(m.Number("status buf length"), 500);
            EXPECT_LT(m.Number("status buf length"), 10000);
            EXPECT_EQ(m.Send("save buf " + saved), kMediaRecordingCut);
            EXPECT_FALSE(std::filesystem::exists(saved));
        }

        // The dead device cannot be opened again: the command fails, and
        // the operator is not told a second time.
        EXPECT_EQ(m.Send(start), c.capture ? kMediaInputDeviceLost : kMediaOutputDeviceLost);
        EXPECT_EQ(m.Ask("status " + device + " mode"), "stopped");
        EXPECT_TRUE(m.media->TakeDeviceProblems().empty());

        // It works again.
        m.card->SetFault(c.capture, Fault::None);
        EXPECT_EQ(m.Send(start), 0);
        m.card->Advance(300);
        EXPECT_NE(m.Ask("status " + device + " mode"), "stopped");
        if (c.capture) {
            m.Ask("stop buf");
            EXPECT_EQ(m.Send("save buf " + saved), 0);
        } else {
            // A file whose play died starts again from its beginning.
            EXPECT_EQ(m.Number("status " + file + " position"), 300);
        }
        EXPECT_TRUE(m.media->TakeDeviceProblems().empty());
    }
}

// A missing device fails the command with its code and is told once, not
// at every command; once it has worked, losing it again is told again.
TEST(DeadDevice, AMissingDeviceIsToldOncePerLoss) {
    VirtualMedia m;
    OpenBuffer(m, "buf");
    m.Ask("record buf to 200");
    m.card->Advance(300);
    m.card->SetDevicesAvailable(false, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.Send("play buf"), kMediaNoOutputDevice);
        EXPECT_EQ(m.Send("record buf to 500"), kMediaNoInputDevice);
    }
    // The buffer's earlier recording is not saved as if it were this one.
    TempFolder dir;
    EXPECT_EQ(m.Send("save buf " + dir / "empty.wav"), kMediaRecordingCut);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.wav"));
    auto problems = m.media->TakeDeviceProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_FALSE(problems[0].input);
    EXPECT_TRUE(problems[1].input);
    EXPECT_NE(problems[0].why.find("could not be opened"), std::string::npos);
    EXPECT_TRUE(m.media->TakeDeviceProblems().empty());

    m.card->SetDevicesAvailable(true, false);
    EXPECT_EQ(m.Send("play buf"), 0);
    EXPECT_EQ(m.Send("record buf to 500"), kMediaNoInputDevice);
    EXPECT_TRUE(m.media->TakeDeviceProblems().empty());
    m.card->Advance(300);
    m.card->SetDevicesAvailable(false, false);
    EXPECT_EQ(m.Send("play buf"), kMediaNoOutputDevice);
    problems = m.media->TakeDeviceProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(problems[0].input);
}


// A host whose one timer fires when the test turns the event loop.
class LoopHost : public EventHost {
public:
    uint32_t TickCount() const override { return 0; }
    double SecondsOfDay() const override { return 0; }
    LocalDateTime Now() const override { return {}; }
    void ProcessPendingEvents(uint32_t) override {
        for (auto& [id, t] : timers_)
            if (t.enabled) t.onTick();
    }
    TimerId CreateTimer(uint32_t, std::function<void()> onTick) override {
        timers_[next_] = {false, std::move(onTick)};
        return next_++;
    }
    void SetTimerEnabled(TimerId id, bool enabled) override { timers_.at(id).enabled = enabled; }
    bool TimerEnabled(TimerId id) const override { return timers_.at(id).enabled; }
    void SetTimerInterval(TimerId, uint32_t) override {}
    uint32_t TimerInterval(TimerId) const override { return 0; }
    void EndProgram() override {}
    bool ProgramHasEnded() const override { return false; }

private:
    struct Timer {
        bool enabled;
        std::function<void()> onTick;
    };
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
};

// The operator sees one box per lost device, after the command that found it
// has returned (the caller lets go of the transmitter first), never one per
// failed command.
TEST(DeviceNotice, OneBoxPerLossAtTheNextTurnOfTheEventLoop) {
    VirtualMedia m;
    test::FakePrompts prompts;
    LoopHost host;
    DeviceNotice notice(*m.media, prompts, host);
    std::string answer;
    auto send = [&](const std::string& c) { return notice.SendString(c, answer, 260); };
    ASSERT_EQ(send("open new type waveaudio alias buf"), 0);
    send("set buf " + std::string(k203));
    ASSERT_EQ(send("record buf to 200"), 0);
    m.card->Advance(300);

    m.card->SetDevicesAvailable(false, true);
    EXPECT_EQ(send("play buf"), kMediaNoOutputDevice);
    EXPECT_TRUE(prompts.boxes.empty());  // not inside the command
    EXPECT_EQ(send("play buf"), kMediaNoOutputDevice);
    host.ProcessPendingEvents(0);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text,
              "No sound can be played: the virtual sound card's output could not be opened (the "
              "device is not there). Choose a working sound output device in the system's "
              "sound settings (or name the audio driver with the SDL_AUDIODRIVER environment "
              "variable); the keyer tries the device again at the next play.");
    EXPECT_EQ(prompts.boxes[0].buttons, BoxButtons::OK);
    EXPECT_EQ(send("play buf"), kMediaNoOutputDevice);
    host.ProcessPendingEvents(0);
    EXPECT_EQ(prompts.boxes.size(), 1u);

    // Back, then dying in the middle of a play: told again.
    m.card->SetDevicesAvailable(true, true);
    EXPECT_EQ(send("play buf"), 0);
    m.card->Advance(100);
    m.card->SetFault(false, Fault::Silent);
    for (int i = 0; i < 8 && answer != "stopped"; ++i) {
        m.card->Advance(250);
        send("status buf mode");
    }
    EXPECT_EQ(answer, "stopped");
    host.ProcessPendingEvents(0);
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_NE(prompts.boxes[1].text.find("stopped taking sound"), std::string::npos);
}

}  // namespace
}  // namespace vesk
