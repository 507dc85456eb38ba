// The trace of media commands for the scenario runner, and the capture
// sources its "capture" line chooses.

#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"
#include "audio/MediaFactory.h"
#include "audio/MediaTrace.h"
#include "audio/ScenarioMedia.h"
#include "audio/WaveFile.h"

namespace vesk {
namespace {

TEST(MediaTrace, EveryCommandIsPassedOnAndToldWithItsCodeAndAnswer) {
    VirtualMedia v = MakeVirtualMediaControl(8000, 1);
    std::vector<std::string> lines;
    // The wrapper hands the command to the control it was given, then calls back with the command,
    // its code and its answer. FormatMediaTrace makes one line of the three, so the expected lines
    // check the passing on and the format together.
    TracingMediaControl traced(*v.control,
                               [&](const std::string& c, int code, const std::string& a) {
                                   lines.push_back(FormatMediaTrace(c, code, a));
                               });
    std::string answer;
    traced.SendString("open new type waveaudio alias a", answer, 260);
    // A size of 4 leaves room for three characters and the end mark, so "stopped" comes back as
    // "sto". The trace tells the answer as the caller got it, cut short, not the full word.
    traced.SendString("status a mode", answer, 4);
    // The device is in quotes and holds one backslash. In the trace both kinds of character get a
    // backslash in front, so the end of the quoted command stays clear.
    traced.SendString("status \"C:\\x y\" mode", answer, 260);
    const std::vector<std::string> expected = {
        R"(media "open new type waveaudio alias a" -> 0 "")",
        R"(media "status a mode" -> 0 "sto")",
        R"(media "status \"C:\\x y\" mode" -> )" + std::to_string(kMediaDeviceNotOpen) + R"( "")",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(traced.ErrorText(kMediaDeviceNotOpen), MediaErrorText(kMediaDeviceNotOpen));
}

TEST(CaptureSource, TheCaptureLineChoosesWhatTheCardRecords) {
    // A refused row is compared by ok alone, its other values are fillers. Of the accepted rows
    // only the tone has its hz compared, so the 1000 of the others is not checked.
    struct Case {
        const char* text;
        bool ok;
        CaptureKind kind;
        double hz;
        const char* path;
    } cases[] = {
        {"silence", true, CaptureKind::Silence, 1000, ""},
        {"ramp", true, CaptureKind::Ramp, 1000, ""},
        {"tone 700", true, CaptureKind::Tone, 700, ""},
        {"file /data/my test.wav", true, CaptureKind::File, 1000, "/data/my test.wav"},
        {"tone", false, CaptureKind::Silence, 0, ""},
        {"tone -5", false, CaptureKind::Silence, 0, ""},
        {"ramp 3", false, CaptureKind::Silence, 0, ""},
        {"file", false, CaptureKind::Silence, 0, ""},
        {"noise", false, CaptureKind::Silence, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CaptureSource s;
        std::string error;
        ASSERT_EQ(ParseCaptureSource(c.text, s, error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(s.kind, c.kind);
        if (c.kind == CaptureKind::Tone) {
            EXPECT_EQ(s.hz, c.hz);
        }
        EXPECT_EQ(s.path, c.path);
    }
}

TEST(CaptureSource, AFileIsRecordedFromItsStartThenSilence) {
    test::TempFolder dir;
    std::vector<std::uint8_t> bytes;
    // The values run from 129 to 228: they fit a byte and stay clear of 128, the silence of 8-bit
    // wave data, so the file's sound can be told from the silence after it.
    for (int k = 0; k < 100; ++k) bytes.push_back(static_cast<std::uint8_t>(129 + k));
    ASSERT_TRUE(WriteWaveFile(dir / "in.wav", MakeWaveFormat(1, 8000, 8), bytes.data(), 100));
    VirtualMedia v = MakeVirtualMediaControl(8000, 1);
    // 33 ms at 8000 Hz are 264 frames, more than the file's 100. A source read by the card's total
    // time would already be past its end, so this shows that reading starts when the source is
    // set.
    v.card->Advance(33);
    std::string error;
    EXPECT_FALSE(v.card->SetCaptureSource(CaptureSource::File(dir / "missing.wav"), &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(v.card->SetCaptureSource(CaptureSource::File(dir / "in.wav")));
    std::string answer;
    // The format is set before recording, so the buffer takes the file's 8-bit mono samples
    // unconverted. "to 20" means 20 ms: 160 frames of one byte, 100 from the file and 60 of
    // silence.
    for (const char* c : {"open new type waveaudio alias b",
                          "set b alignment 1 bitspersample 8 samplespersec 8000 channels 1 "
                          "bytespersec 8000",
                          "record b to 20"})
        ASSERT_EQ(v.control->SendString(c, answer, 260), 0) << c;
    v.card->Advance(30);
    // The slash binds tighter than the plus, so the path is joined first and then put behind "save
    // b ".
    ASSERT_EQ(v.control->SendString("save b " + dir / "out.wav", answer, 260), 0);
    const auto out = test::ReadBytes(dir / "out.wav");
    ASSERT_EQ(out.size(), 44u + 160);
    for (int k = 0; k < 160; ++k) ASSERT_EQ(out[44 + k], k < 100 ? 129 + k : 128) << k;
}

TEST(ScenarioMedia, TheRunsClockDrivesTheCardAndEveryLineIsTraced) {
    std::vector<std::string> lines;
    // The card runs at the rate of a new buffer (11025 Hz), so no conversion.
    ScenarioMedia media([&](const std::string& line) { lines.push_back(line); }, 11025, 1);
    std::string error;
    // Neither this refused capture line nor the accepted one below shows up in the expected trace:
    // only media commands are traced.
    EXPECT_FALSE(media.CaptureLine("tone", error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(media.CaptureLine("ramp", error));
    media.SendLine("open new type waveaudio alias RX1Loop");
    media.SendLine("record RX1Loop to 1000 overwrite");
    // ClockAt takes the run's time in ms, not a step. The card moves on by the difference, here
    // from 0 to 250.
    media.ClockAt(250);
    media.SendLine("status RX1Loop position");
    media.ClockAt(100);  // the clock never goes back
    std::string answer;
    // Commands sent through Control() are traced like those of SendLine. The length is still 250,
    // since the call with 100 recorded nothing more.
    media.Control().SendString("status RX1Loop length", answer, 260);
    // The recording reaches its 1000 ms on the way to 2000, so it has stopped by itself.
    media.ClockAt(2000);
    media.SendLine("status RX1Loop mode");
    media.SendLine("status \"no such\" mode");
    const std::vector<std::string> expected = {
        R"(media "open new type waveaudio alias RX1Loop" -> 0 "")",
        R"(media "record RX1Loop to 1000 overwrite" -> 0 "")",
        R"(media "status RX1Loop position" -> 0 "250")",
        R"(media "status RX1Loop length" -> 0 "250")",
        R"(media "status RX1Loop mode" -> 0 "stopped")",
        R"(media "status \"no such\" mode" -> )" + std::to_string(kMediaDeviceNotOpen) + R"( "")",
    };
    EXPECT_EQ(lines, expected);
    // Taken as steps, the three clock calls would add up to 2350.
    EXPECT_EQ(media.Card().ElapsedMs(), 2000);
}

}  // namespace
}  // namespace vesk
