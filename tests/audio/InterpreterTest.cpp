// The media command interpreter on the virtual sound card: recording to a
// length, overwrite and insert, spans, pause and resume, mode words, file
// devices opened on the fly, the answer buffer and the failures.

#include <gtest/gtest.h>

#include <stdexcept>

#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"

namespace vesk {
namespace {

using test::Ramp;
using test::TempFolder;
using test::ToS16;
using test::VirtualMedia;

using test::k203;
using test::OpenBuffer;

// Records ms of the ramp starting at the card's present frame.
std::int64_t RecordRamp(VirtualMedia& m, const std::string& alias, int ms) {
    // The ramp is numbered by the card's own frames, so start must be read before the card
    // advances: frame k of the recording is then Ramp(start + k).
    m.card->SetCaptureSource(CaptureSource::Ramp());
    const std::int64_t start = m.card->ElapsedFrames();
    m.Ask("record " + alias + " to " + std::to_string(ms));
    // The extra 20 ms let the recording reach its length and end by itself, so callers get a
    // stopped buffer with its position at the end.
    m.card->Advance(ms + 20);
    return start;
}

TEST(MediaInterpreter, RecordToALengthStopsByItselfAtThatLength) {
    VirtualMedia m;
    // Moves the card off frame 0, so that a recording which took the ramp from its beginning
    // instead of from the start frame would show.
    m.card->Advance(100);
    OpenBuffer(m, "txmessage");
    m.card->SetCaptureSource(CaptureSource::Ramp());
    const std::int64_t start = m.card->ElapsedFrames();
    m.Ask("record txmessage to 1000");
    m.card->Advance(500);
    EXPECT_EQ(m.Ask("status txmessage mode"), "recording");
    EXPECT_EQ(m.Number("status txmessage position"), 500);
    // 500 + 600 ms is 100 ms past the asked length; the length and position must still read 1000.
    m.card->Advance(600);
    EXPECT_EQ(m.Ask("status txmessage mode"), "stopped");
    EXPECT_EQ(m.Number("status txmessage length"), 1000);
    EXPECT_EQ(m.Number("status txmessage position"), 1000);

    // The buffer holds exactly 11025 frames of the ramp from the start frame.
    m.Ask("play txmessage from 0 to 1000");
    // Commands take no card time, so the frame read here is the first one the play fills. The
    // window below runs 50 frames past the end to show that silence follows.
    const std::int64_t p = m.card->ElapsedFrames();
    m.card->Advance(1100);
    const auto played = ToS16(m.card->PlayedFrames(p, p + 11025 + 50));
    for (int k = 0; k < 11025; ++k) ASSERT_EQ(played[2 * k], Ramp(start + k)) << k;
    for (int k = 11025; k < 11025 + 50; ++k) ASSERT_EQ(played[2 * k], 0) << k;
}

// Checks a span to the frame, with the start and the end each converted from milliseconds on their
// own.
TEST(MediaInterpreter, PlayFromToPlaysExactlyThatSpan) {
    VirtualMedia m;
    OpenBuffer(m, "RX1Loop");
    const std::int64_t start = RecordRamp(m, "RX1Loop", 1000);
    m.card->Advance(37);
    const std::int64_t p = m.card->ElapsedFrames();
    m.Ask("play RX1Loop from 200 to 300");
    EXPECT_EQ(m.Ask("status RX1Loop mode"), "playing");
    m.card->Advance(150);
    EXPECT_EQ(m.Ask("status RX1Loop mode"), "stopped");
    EXPECT_EQ(m.Number("status RX1Loop position"), 300);
    // 200 ms is frame 2205, 300 ms frame 3308 (whole frames, rounded up).
    const auto played = ToS16(m.card->PlayedFrames(p - 10, p + 1103 + 10));
    // The window opens 10 frames before the play, so the play's first frame is at index 10. The
    // silent margins on both sides catch a span that starts or ends even one frame off.
    for (int k = 0; k < 10; ++k) ASSERT_EQ(played[2 * k], 0);
    for (int k = 0; k < 1103; ++k) {
        ASSERT_EQ(played[2 * (10 + k)], Ramp(start + 2205 + k)) << k;
        ASSERT_EQ(played[2 * (10 + k) + 1], Ramp(start + 2205 + k)) << k;
    }
    for (int k = 10 + 1103; k < 1123; ++k) ASSERT_EQ(played[2 * k], 0);
}

// Saves while the recorder still runs: the file must hold the old sound with the new frames
// already in their place, for both ways of recording.
TEST(MediaInterpreter, ASaveDuringARecordingHoldsTheFramesRecordedSoFarInPlace) {
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "insert");
        VirtualMedia m;
        OpenBuffer(m, "RX1Loop");
        const std::int64_t first = RecordRamp(m, "RX1Loop", 1000);
        // RecordRamp leaves the position at the end of the sound; without this seek the new
        // recording would not start inside the old one.
        m.Ask("seek RX1Loop to 200");
        // Silence marks the new frames: the scan below takes the first non-zero sample after frame
        // 2205 as the end of what was recorded.
        m.card->SetCaptureSource(CaptureSource::Silence());
        m.Ask(std::string("record RX1Loop to 400") + (overwrite ? " overwrite" : ""));
        m.card->Advance(150);  // still recording

        TempFolder dir;
        // The / binds tighter than the +, so the folder and the file name are joined first and the
        // command is put in front of the whole path.
        m.Ask("save RX1Loop " + dir / "now.wav");
        const auto bytes = test::ReadBytes(dir / "now.wav");
        // Reads the left sample of frame k from the file: 44 bytes of header, then 4 bytes a frame
        // (two channels of 16 bits), low byte first.
        auto left = [&](std::size_t k) {
            return static_cast<std::int16_t>(bytes[44 + 4 * k] | (bytes[45 + 4 * k] << 8));
        };
        const std::size_t frames = (bytes.size() - 44) / 4;
        // The silence recorded so far starts at 200 ms (frame 2205).
        std::size_t end = 2205;
        while (end < frames && left(end) == 0) ++end;
        // 150 ms is about 1653 frames, inside the bounds of 1000 and 2205. With 1653 written, an
        // overwrite keeps the file at 11025 frames and an insert makes it 12678.
        const std::size_t written = end - 2205;
        EXPECT_GT(written, 1000u);
        EXPECT_LT(written, 2205u);
        EXPECT_EQ(frames, overwrite ? 11025u : 11025u + written);
        for (std::size_t k = 0; k < 2205; ++k) ASSERT_EQ(left(k), Ramp(first + k)) << k;
        // After the recording: the ramp where the recording ended (overwrite)
        // or where it began (insert).
        const std::size_t resume = overwrite ? end : 2205;
        // With 1653 frames written, end is 3858. After an overwrite that frame is the ramp's own
        // frame 3858, as the frames between were replaced; after an insert it is ramp frame 2205,
        // pushed back.
        for (std::size_t k = end; k < frames; ++k)
            ASSERT_EQ(left(k), Ramp(first + resume + (k - end))) << k;
    }
}

// Both ways of recording over the same buffer: an overwrite inside the sound leaves its length
// alone, an insert adds its own length.
TEST(MediaInterpreter, OverwriteKeepsWhatLiesBeyondAndInsertShiftsIt) {
    VirtualMedia m;
    OpenBuffer(m, "RX1Loop");
    const std::int64_t first = RecordRamp(m, "RX1Loop", 1000);
    m.Ask("seek RX1Loop to start");
    m.card->SetCaptureSource(CaptureSource::Silence());
    m.Ask("record RX1Loop to 400 overwrite");
    m.card->Advance(500);
    // The 400 ms lie wholly within the 1000 ms held, so the length stays, while the position
    // stands where the recording ended.
    EXPECT_EQ(m.Number("status RX1Loop length"), 1000);
    EXPECT_EQ(m.Number("status RX1Loop position"), 400);

    TempFolder dir;
    m.Ask("save RX1Loop " + dir / "over.wav");
    const auto bytes = test::ReadBytes(dir / "over.wav");
    ASSERT_EQ(bytes.size(), 44u + 11025 * 4);
    auto left = [&](int k) {
        return static_cast<std::int16_t>(bytes[44 + 4 * k] | (bytes[45 + 4 * k] << 8));
    };
    // 400 ms is 4410 frames. From there on each frame must still be at its old index, which shows
    // that nothing was shifted.
    for (int k = 0; k < 4410; ++k) ASSERT_EQ(left(k), 0) << k;
    for (int k = 4410; k < 11025; ++k) ASSERT_EQ(left(k), Ramp(first + k)) << k;

    // Without overwrite the new sound goes in before what was there.
    m.Ask("seek RX1Loop to start");
    m.Ask("record RX1Loop to 400");
    m.card->Advance(500);
    // 400 ms put in before the 1000 ms already there.
    EXPECT_EQ(m.Number("status RX1Loop length"), 1400);
}

TEST(MediaInterpreter, PauseAndResumeHoldThePositionAndGoOnWhereTheyStopped) {
    VirtualMedia m;
    OpenBuffer(m, "RX1Loop");
    const std::int64_t start = RecordRamp(m, "RX1Loop", 1000);
    // Taken before the play, p is the card frame at which buffer frame 0 sounds; the later windows
    // are all counted from it.
    const std::int64_t p = m.card->ElapsedFrames();
    m.Ask("play RX1Loop from 0 to 1000");
    m.card->Advance(300);
    m.Ask("pause RX1Loop");
    EXPECT_EQ(m.Ask("status RX1Loop mode"), "paused");
    const std::int64_t held = m.Number("status RX1Loop position");
    EXPECT_EQ(held, 300);
    m.card->Advance(2000);
    EXPECT_EQ(m.Number("status RX1Loop position"), held);
    m.Ask("resume RX1Loop");
    EXPECT_EQ(m.Ask("status RX1Loop mode"), "playing");
    // 700 ms are left after the pause, so 800 ms take the play past its end.
    m.card->Advance(800);
    EXPECT_EQ(m.Ask("status RX1Loop mode"), "stopped");
    // Nothing played while paused; the play went on with the next frame.
    const auto before = ToS16(m.card->PlayedFrames(p, p + 3308));
    for (int k = 0; k < 3307; ++k) ASSERT_EQ(before[2 * k], Ramp(start + k)) << k;
    const auto pause = m.card->PlayedFrames(p + 3308 + 200, p + 3308 + 20000);
    for (float f : pause) ASSERT_EQ(f, 0.0f);
    // 300 ms is 3307.5 frames, and the card has gone 3308 when the pause comes. The pause of 2000
    // ms adds 22050, and the sound must go on there with buffer frame 3308, none skipped or
    // repeated.
    const std::int64_t resumed = p + 3308 + 22050;
    const auto after = ToS16(m.card->PlayedFrames(resumed, resumed + 11025 - 3308));
    for (int k = 0; k < 11025 - 3308; ++k) ASSERT_EQ(after[2 * k], Ramp(start + 3308 + k)) << k;
}

// Follows a file that is played by its path alone, without an open command, through its end, a
// stop halfway and its close.
TEST(MediaInterpreter, AFileDeviceOpensOnTheFlyAndAnswersPlayingThenStopped) {
    VirtualMedia m;
    TempFolder dir;
    OpenBuffer(m, "txmessage");
    RecordRamp(m, "txmessage", 500);
    // The name has a space in it, so the path must be quoted in each command; unquoted, it would
    // fall into two words.
    const std::string path = dir / "CQ contest.wav";
    m.Ask("save txmessage \"" + path + "\"");
    m.Ask("close txmessage");

    const std::string device = "\"" + path + "\"";
    // Opened without a file, this alias stays unused until the end, where it shows that closing
    // the file's device leaves other devices open.
    m.Ask("open waveaudio alias txplayback");
    m.Ask("play " + device);
    EXPECT_EQ(m.Ask("status " + device + " mode"), "playing");
    EXPECT_EQ(m.Number("status " + device + " length"), 500);
    // The file lasts 500 ms: after 300 ms it still plays, after 600 ms it has ended.
    m.card->Advance(300);
    EXPECT_EQ(m.Ask("status " + device + " mode"), "playing");
    m.card->Advance(300);
    EXPECT_EQ(m.Ask("status " + device + " mode"), "stopped");
    // It stays open: a second play starts again from the beginning.
    m.Ask("play " + device);
    EXPECT_EQ(m.Ask("status " + device + " mode"), "playing");
    EXPECT_EQ(m.Number("status " + device + " position"), 0);
    m.card->Advance(200);
    m.Ask("stop " + device);
    EXPECT_EQ(m.Ask("status " + device + " mode"), "stopped");
    // Stopped halfway, it plays whole the next time.
    m.Ask("play " + device);
    m.card->Advance(300);
    // Going on from the stop at 200 ms would give 500. The tolerance is there because 300 ms is
    // 3307.5 frames, and whole frames may read as 299 or 300.
    EXPECT_NEAR(m.Number("status " + device + " position"), 300, 1);  // not 500
    m.Ask("stop " + device);
    m.Ask("close " + device);
    // The wave device without a file is open but has nothing to play.
    EXPECT_EQ(m.Ask("status txplayback mode"), "stopped");
    EXPECT_EQ(m.Send("play txplayback"), kMediaNoFile);
    // Closes the alias too, so its name is unknown to the next command.
    m.Ask("close all");
    EXPECT_EQ(m.Send("status txplayback mode"), kMediaDeviceNotOpen);
}

// A file recorded again under the same name while its device stays open
// (the identification, a memory's message) plays its new sound.
TEST(MediaInterpreter, AFileSavedAgainPlaysItsNewSound) {
    VirtualMedia m;
    TempFolder dir;
    const std::string path = dir / "StnID.wav";
    OpenBuffer(m, "StationIDMessage");
    RecordRamp(m, "StationIDMessage", 500);
    m.Ask("save StationIDMessage " + path);
    // This play opens the file's device, and nothing closes it before the file is written again.
    m.Ask("play " + path);
    m.card->Advance(600);
    ASSERT_EQ(m.Ask("status " + path + " mode"), "stopped");
    EXPECT_EQ(m.Number("status " + path + " length"), 500);

    // Closing and opening again gives an empty buffer; otherwise the first 500 ms would still be
    // in it and the new file would not be 2000 ms long.
    m.Ask("close StationIDMessage");
    OpenBuffer(m, "StationIDMessage");
    RecordRamp(m, "StationIDMessage", 2000);
    m.Ask("save StationIDMessage " + path);
    // The device is still open from the first play, so the play itself has to pick up the changed
    // file.
    m.Ask("play " + path);
    EXPECT_EQ(m.Number("status " + path + " length"), 2000);
    // 1000 ms is beyond the old sound's 500 ms, so only the new sound can still be playing.
    m.card->Advance(1000);
    EXPECT_EQ(m.Ask("status " + path + " mode"), "playing");
}

TEST(MediaInterpreter, TheAnswerBufferHoldsOneCharacterLessThanItsLength) {
    VirtualMedia m;
    OpenBuffer(m, "a");
    // Starts with old text to show that the answer is replaced even when the length leaves no room
    // for any character.
    std::string answer = "old";
    struct Case {
        std::size_t length;
        const char* answer;
    } cases[] = {{0, ""}, {1, ""}, {4, "sto"}, {8, "stopped"}, {260, "stopped"}};
    for (const Case& c : cases) {
        // A shortened answer is no failure: the command returns 0 at every length, and the caller
        // gets as much as fits.
        EXPECT_EQ(m.media->SendString("status a mode", answer, c.length), 0);
        EXPECT_EQ(answer, c.answer) << c.length;
    }
}

TEST(MediaInterpreter, EveryFailureHasItsOwnCodeAndText) {
    VirtualMedia m;
    TempFolder dir;
    OpenBuffer(m, "buf");
    // The format rows differ in what is wrong. 11025 * 4 is 44100, not 44101, and two 16-bit
    // channels need an alignment of 4, not 3. With 12 bits or 3 channels the numbers agree with
    // each other (11025 * 3 = 33075, 11025 * 6 = 66150), so the format itself is refused. BUF
    // clashes with buf because names ignore case.
    struct Case {
        const char* command;
        int code;
    } cases[] = {
        {"", kMediaUnknownCommand},
        {"fly buf", kMediaUnknownCommand},
        {"status", kMediaMissingDevice},
        {"status nobody mode", kMediaDeviceNotOpen},
        {"close nobody", kMediaDeviceNotOpen},
        {"open new type waveaudio alias BUF", kMediaAliasInUse},
        {"open new type cdaudio alias x", kMediaUnknownType},
        {"status \"buf mode", kMediaBadName},
        {"status b\"uf mode", kMediaBadName},
        {"status buf\tmode", kMediaBadName},
        {"status buf colour", kMediaUnknownKeyword},
        {"set buf alignment 4 bitspersample 16 samplespersec 11025 channels 2 bytespersec 44101",
         kMediaFormatMismatch},
        {"set buf alignment 3 bitspersample 16 samplespersec 11025 channels 2 bytespersec 33075",
         kMediaFormatMismatch},
        {"set buf alignment 3 bitspersample 12 samplespersec 11025 channels 2 bytespersec 33075",
         kMediaFormatNotSupported},
        {"set buf alignment 6 bitspersample 16 samplespersec 11025 channels 3 bytespersec 66150",
         kMediaFormatNotSupported},
        {"set buf time format frames", kMediaBadTimeFormat},
        {"set buf channels", kMediaMissingValue},
        {"set buf channels two", kMediaBadNumber},
        {"play buf from 0 to 10", kMediaOutOfRange},
        {"setaudio buf volume to 1001", kMediaOutOfRange},
        {"save buf", kMediaMissingValue},
        {"open \"/no/such/file.wav\" type waveaudio alias f", kMediaFileNotFound},
        {"play /no/such/file.wav", kMediaDeviceNotOpen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Send(c.command), c.code) << c.command;
        // A space in the text shows that it is made of words and is not a bare code.
        EXPECT_NE(m.media->ErrorText(c.code).find(' '), std::string::npos);
    }
    // The codes differ and each has a text of its own.
    for (int a = kMediaUnknownCommand; a <= kMediaLastError; ++a)
        for (int b = a + 1; b <= kMediaLastError; ++b)
            EXPECT_NE(m.media->ErrorText(a), m.media->ErrorText(b));

    // A file that is not sound, and a folder that cannot be written to.
    {
        std::FILE* f = std::fopen((dir / "text.wav").c_str(), "w");
        std::fputs("not a wave file", f);
        // Closing writes the text out; before that the file could still be empty when the play
        // reads it.
        std::fclose(f);
    }
    // The file exists, so the failure is about its contents; a path without a file behind it is
    // reported as a device that is not open, as in the table.
    EXPECT_EQ(m.Send("play " + dir / "text.wav"), kMediaCannotRead);
    EXPECT_EQ(m.Send("save buf " + dir / "missing/folder.wav"), kMediaCannotWrite);
}

TEST(MediaInterpreter, MissingSoundDevicesMakeTheCommandsFailAndNothingElse) {
    VirtualMedia m;
    OpenBuffer(m, "buf");
    // Gives the buffer something to play, and a length that the refused recording must not change.
    RecordRamp(m, "buf", 100);
    m.card->SetDevicesAvailable(false, false);
    EXPECT_EQ(m.Send("record buf to 500"), kMediaNoInputDevice);
    EXPECT_EQ(m.Send("play buf"), kMediaNoOutputDevice);
    EXPECT_EQ(m.Ask("status buf mode"), "stopped");
    EXPECT_EQ(m.Number("status buf length"), 100);
    // The buffer stays open through the loss, so the same alias plays again without being opened
    // anew.
    m.card->SetDevicesAvailable(true, true);
    EXPECT_EQ(m.Send("play buf"), 0);
    EXPECT_EQ(m.Ask("status buf mode"), "playing");
}

// A recording may hold 105,840,000 bytes: ten minutes in the largest format
// (44100 Hz, 16 bits, stereo). A longer one is refused, not allocated.
TEST(MediaInterpreter, ARecordingLengthThatCannotBeHeldIsRefused) {
    VirtualMedia m;
    m.Ask("open new type waveaudio alias buf");
    m.Ask("set buf time format ms");
    m.Ask("set buf alignment 4 bitspersample 16 samplespersec 44100 channels 2 bytespersec "
          "176400");
    // 176400 bytes a second for 600 seconds is exactly the limit, so 600000 ms is accepted and one
    // more millisecond refused. The accepted row must come last, as it leaves the buffer
    // recording.
    struct Case {
        const char* command;
        int code;
    } cases[] = {
        {"record buf to 2000000000", kMediaRecordingTooLong},
        {"record buf to 600001", kMediaRecordingTooLong},
        {"record buf to 999999999999999", kMediaRecordingTooLong},
        {"record buf to 600000", kMediaOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Send(c.command), c.code) << c.command;
        EXPECT_EQ(m.Ask("status buf mode"), c.code == kMediaOk ? "recording" : "stopped");
    }
    // Leaves 100 ms in the buffer for the insert below.
    m.card->Advance(100);
    m.Ask("stop buf");
    // Inserting before 100 ms held already: the whole would not fit.
    EXPECT_EQ(m.Send("record buf from 0 to 599950 insert"), kMediaRecordingTooLong);
    EXPECT_EQ(m.Number("status buf length"), 100);
}

// Numbers as large as a command can write them (15 digits, or 10,000,000 for
// a format field) are refused with the command's error; no sum or product
// on the way overflows (the sanitizer build stops at one that does).
TEST(MediaInterpreter, TheLargestNumbersAreRefusedWithoutOverflow) {
    VirtualMedia m;
    OpenBuffer(m, "buf");
    RecordRamp(m, "buf", 100);
    // 999999999999999 ms times 11025 frames a second is about 1.1e19, more than a signed 64-bit
    // number holds (about 9.2e18), so a range check made after that product would come too late.
    // An alignment of 10000000 times 192000 is 1.92e12, far beyond 32 bits.
    struct Case {
        const char* command;
        int code;
    } cases[] = {
        {"set buf alignment 10000000 samplespersec 192000", kMediaFormatMismatch},
        {"set buf alignment 10000000 bitspersample 16 samplespersec 192000 channels 2",
         kMediaFormatMismatch},
        {"set buf alignment 10000000 bytespersec 10000000", kMediaFormatMismatch},
        {"seek buf to 999999999999999", kMediaOutOfRange},
        {"play buf from 999999999999999", kMediaOutOfRange},
        {"play buf from 0 to 999999999999999", kMediaOutOfRange},
        {"record buf from 999999999999999", kMediaOutOfRange},
        {"record buf to 999999999999999", kMediaRecordingTooLong},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Send(c.command), c.code) << c.command;
    // None of the refused commands may have touched the sound or started anything.
    EXPECT_EQ(m.Number("status buf length"), 100);
    EXPECT_EQ(m.Ask("status buf mode"), "stopped");
}

// Whatever a library or an allocation throws inside a command ends as that
// command's error; the interpreter goes on working.
TEST(MediaInterpreter, NoExceptionLeavesACommand) {
    // A virtual card whose output throws when it is asked for, which happens inside the play
    // command; everything else works as usual.
    struct ThrowingCard : VirtualAudioBackend {
        bool EnsurePlayback(int, const std::string&) override {
            throw std::runtime_error("device library failed");
        }
    };
    auto card = std::make_unique<ThrowingCard>();
    MediaInterpreter media(std::move(card));
    std::string answer;
    ASSERT_EQ(media.SendString("open new type waveaudio alias buf", answer, 260), 0);
    EXPECT_EQ(media.SendString("play buf", answer, 260), kMediaInternalError);
    // The same interpreter must still answer, and the failed play must not have left the buffer
    // reading "playing".
    EXPECT_EQ(media.SendString("status buf mode", answer, 260), 0);
    EXPECT_EQ(answer, "stopped");
}

TEST(MediaInterpreter, TheMp3DevicePlaysWithItsExactLengthPositionAndVolume) {
    // A mono card gives one sample per frame, so the played sound below is read without stepping
    // over a second channel. At 22050 Hz, 200 ms is 4410 frames.
    VirtualMedia m(22050, 1);
    const std::string path = std::string(VESK_SOURCE_DIR) + "/tests/audio/data/tone1k.mp3";
    m.Ask("open " + path + " type MPEGVideo alias mp3");
    // The time format decides how lengths and positions are written. In this one 500 ms is 37.5
    // frames and the half is dropped; the test then changes to ms because it reads plain numbers
    // from there on.
    m.Ask("set mp3 time format tmsf");
    EXPECT_EQ(m.Ask("status mp3 length"), "01:00:00:37");  // 500 ms: 37 frames of 1/75 s
    m.Ask("set mp3 time format ms");
    EXPECT_EQ(m.Number("status mp3 length"), 500);
    const std::int64_t p = m.card->ElapsedFrames();
    m.Ask("play mp3");
    // The card has not advanced since the play began, so the volume holds from the first frame on.
    // 1000 is full volume, so 500 halves the sound.
    m.Ask("setaudio mp3 volume to 500");
    m.card->Advance(200);
    EXPECT_EQ(m.Number("status mp3 position"), 200);
    m.Ask("pause mp3");
    m.card->Advance(1000);
    EXPECT_EQ(m.Ask("status mp3 mode"), "paused");
    EXPECT_EQ(m.Number("status mp3 position"), 200);
    m.Ask("resume mp3");
    // 300 ms are left after the pause at 200, so 350 ms reach the end.
    m.card->Advance(350);
    EXPECT_EQ(m.Ask("status mp3 mode"), "stopped");
    // The tone, half scale in the file, played at half volume.
    const auto played = m.card->PlayedFrames(p, p + 4410);
    float peak = 0;
    for (float f : played) peak = std::max(peak, std::abs(f));
    EXPECT_NEAR(peak, 0.25f, 0.03f);
    m.Ask("stop mp3");
    m.Ask("close mp3");
    EXPECT_EQ(m.Send("status mp3 mode"), kMediaDeviceNotOpen);
}

}  // namespace
}  // namespace vesk
