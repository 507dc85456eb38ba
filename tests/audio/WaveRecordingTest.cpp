// The command texts, their order and answer buffer sizes of every recording
// and playing operation, and the message box of each reported failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FakeMedia.h"
#include "FileSizeLimit.h"
#include "MediaTestSupport.h"
#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "audio/WaveRecording.h"
#include "store/FileOperations.h"

namespace vesk {
namespace {

using test::FakeMedia;
using test::FakePrompts;
using test::Sent;
using test::TempFolder;

// The numbers must agree with each other: 2 channels of 2 bytes make an alignment of 4, and 11025
// frames of 4 bytes make 44100 bytes per second. The file sizes checked further down rest on this.
const std::string kFmt =
    "alignment 4 bitspersample 16 samplespersec 11025 channels 2 bytespersec 44100";

// One operation and what it must do. The keys of fail and answers are whole command texts, so a
// row whose text differs by one character gets neither its code nor its answer. A command in both
// fails and its answer is not used. Commands are listed with the size of the answer buffer, and
// result stays 0 where the operation returns nothing of interest.
struct Row {
    const char* name;
    std::function<long(WaveRecording&, MCICommands&)> op;
    std::map<std::string, int> fail;
    std::map<std::string, std::string> answers;
    std::vector<Sent> commands;
    std::vector<std::string> boxes;
    long result = 0;
};

TEST(WaveRecordingCommands, EachOperationSendsItsTextsInOrderAndReportsItsFailures) {
    // Operations without a result use the comma operator to run and then give 0. The two replay
    // rows hold the limit of a full loop: of 15000 ms asked for, 14990 recorded still counts as
    // full and the span 3000 to 8000 is played; with 14989 the span is dropped and the loop is
    // played from 0 to its end.
    const Row rows[] = {
        {"close all",
         [](auto& w, auto&) { return w.MciCloseAll(), 0L; },
         {},
         {},
         {{"close all", 260}},
         {}},
        {"close all fails",
         [](auto& w, auto&) { return w.MciCloseAll(), 0L; },
         {{"close all", 301}},
         {},
         {{"close all", 260}},
         {"Closing all MCI operations failed!"}},
        {"status mode",
         [](auto& w, auto&) { return w.MciStatusMode("txmessage") == "playing" ? 1L : 0L; },
         {},
         {{"status txmessage mode", "playing"}},
         {{"status txmessage mode", 260}},
         {},
         1},
        {"status mode failing reads empty",
         [](auto& w, auto&) { return w.MciStatusMode("txmessage").empty() ? 1L : 0L; },
         {{"status txmessage mode", 303}},
         {{"status txmessage mode", "playing"}},
         {{"status txmessage mode", 260}},
         {},
         1},
        {"status length",
         [](auto& w, auto&) { return w.MciStatusLength("RX1Loop"); },
         {},
         {{"status RX1Loop length", "14990"}},
         {{"status RX1Loop length", 260}},
         {},
         14990},
        {"status position without a number reads 0",
         [](auto& w, auto&) { return w.MciStatusPosition("RX1Loop"); },
         {},
         {{"status RX1Loop position", "n/a"}},
         {{"status RX1Loop position", 260}},
         {},
         0},
        {"stop unless stopped: stopped in any case",
         [](auto& w, auto&) { return w.MciStopUnlessStopped("/m/a.wav"), 0L; },
         {},
         {{"status /m/a.wav mode", "Stopped"}},
         {{"status /m/a.wav mode", 260}},
         {}},
        {"stop unless stopped: playing",
         [](auto& w, auto&) { return w.MciStopUnlessStopped("/m/a.wav"), 0L; },
         {},
         {{"status /m/a.wav mode", "playing"}},
         {{"status /m/a.wav mode", 260}, {"stop /m/a.wav", 0}},
         {}},
        {"stop and close returns the close's code",
         [](auto& w, auto&) { return long(w.MciStopAndClose("mp3")); },
         {{"close mp3", 303}},
         {},
         {{"stop mp3", 512}, {"close mp3", 512}},
         {},
         303},
        {"play wave file ignores the open",
         [](auto& w, auto&) { return long(w.MciPlayWaveFile("txplayback", "/m/a.wav")); },
         {{"open waveaudio alias txplayback", 304}, {"play /m/a.wav", 313}},
         {},
         {{"open waveaudio alias txplayback", 512}, {"play /m/a.wav", 512}},
         {},
         313},
        {"pause, resume, play local, stops",
         [](auto&, auto& c) {
             // The device words go into the commands as they are given: quotes the caller has put
             // around a name with a blank are kept, and none are added.
             c.MciPause("\"/m/x y.wav\"");
             c.MciResume("\"/m/x y.wav\"");
             c.MciPlayLocal("/m/b.wav");
             c.StopTXMessageRecording();
             c.StopIDRecording();
             return 0L;
         },
         {},
         {},
         {{"pause \"/m/x y.wav\"", 260},
          {"resume \"/m/x y.wav\"", 260},
          {"play /m/b.wav", 260},
          {"stop txmessage", 260},
          {"stop StationIDMessage", 260}},
         {}},
        {"a device word that is not safe is never sent",
         [](auto& w, auto& c) {
             // Four ways for a word to break the command text: a quote inside a bare word, a blank
             // outside quotes, a quote inside a quoted word, and a control character. Of these
             // calls only the last returns a code, 305, and even its open of "txplayback", which
             // does not hold the bad word, is not sent.
             c.MciPause("a\"b");
             c.MciPlayLocal("/m/x y.wav");  // a blank outside quotes
             w.MciStopUnlessStopped("\"/m/x\"y.wav\"");
             return long(w.MciPlayWaveFile("txplayback", "/m/\x01.wav"));
         },
         {},
         {},
         {},
         {},
         305},
        {"an empty device (no file) is sent and fails as it would",
         [](auto& w, auto&) { return long(w.MciPlayWaveFile("txplayback", "")); },
         {{"play ", 302}},
         {},
         {{"open waveaudio alias txplayback", 512}, {"play ", 512}},
         {},
         302},
        {"start TX message recording",
         [](auto& w, auto&) { return w.StartTXMessageRecording(10000, kFmt), 0L; },
         {{"open new type waveaudio alias txmessage", 301}, {"seek txmessage to start", 301}},
         {},
         {{"close txmessage", 260},
          {"open new type waveaudio alias txmessage", 260},
          {"set txmessage time format ms", 0},
          {"set txmessage " + kFmt, 260},
          {"seek txmessage to start", 260},
          {"record txmessage to 10000", 260}},
         {"Opening new wave failed!"}},
        {"start ID recording",
         [](auto& w, auto&) { return w.StartIDRecording(4000, kFmt), 0L; },
         {{"open new type waveaudio alias StationIDMessage", 301}},
         {},
         {{"close StationIDMessage", 0},
          {"open new type waveaudio alias StationIDMessage", 260},
          {"set StationIDMessage time format ms", 0},
          {"set StationIDMessage " + kFmt, 260},
          {"seek StationIDMessage to start", 260},
          {"record StationIDMessage to 4000", 260}},
         {"Opening new wave failed!"}},
        {"open RX loop at start-up, and its failures",
         [](auto& w, auto&) {
             // With false the loop is opened straight away, with true "RX1Loop" is closed first,
             // as the expected commands show. The failing open is reported both times, and the
             // failed first open does not keep the format from being sent.
             w.OpenRXLoop(false);
             w.SetRXLoopFormat(kFmt);
             w.OpenRXLoop(true);
             return 0L;
         },
         {{"open new type waveaudio alias RX1Loop", 301}, {"set RX1Loop " + kFmt, 310}},
         {},
         {{"open new type waveaudio alias RX1Loop", 260},
          {"set RX1Loop " + kFmt, 260},
          {"close RX1Loop", 260},
          {"open new type waveaudio alias RX1Loop", 260}},
         {"Opening new RX Loop wave failed!", "Settings For Recording RX Loop Not Supported",
          "Opening new RX Loop wave failed!"}},
        {"start and restart RX loop recording; only the start reports the seek",
         [](auto& w, auto&) {
             // Both calls send the same three texts and the seek fails in both, so the single box
             // expected shows that the restart stays silent. The record command follows the failed
             // seek either way.
             w.StartRXLoopRecording(15000);
             w.RestartRXLoopRecording(15000);
             return 0L;
         },
         {{"seek RX1Loop to start", 301}},
         {},
         {{"set RX1Loop time format ms", 260},
          {"seek RX1Loop to start", 260},
          {"record RX1Loop to 15000 overwrite", 260},
          {"set RX1Loop time format ms", 260},
          {"seek RX1Loop to start", 260},
          {"record RX1Loop to 15000 overwrite", 260}},
         {"Seek operation for RX recording failed!"}},
        {"replay a full loop plays the span asked for",
         [](auto& w, auto&) { return long(w.ReplayRXLoop(3000, 8000, 15000)); },
         {{"play RX1Loop from 3000 to 8000", 313}},
         {{"status RX1Loop length", "14990"}},
         {{"status RX1Loop length", 260},
          {"set RX1Loop time format ms", 260},
          {"play RX1Loop from 3000 to 8000", 260}},
         {},
         313},
        {"replay a loop 11 ms short plays what there is",
         [](auto& w, auto&) { return long(w.ReplayRXLoop(3000, 8000, 15000)); },
         {},
         {{"status RX1Loop length", "14989"}},
         {{"status RX1Loop length", 260},
          {"set RX1Loop time format ms", 260},
          {"play RX1Loop from 0 to 14989", 260}},
         {}},
    };
    // New fakes for each row: commands and boxes pile up in them, and leftovers of one row would
    // fail the next. No row saves a file, so the program folder need not exist.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeMedia media;
        FakePrompts prompts;
        media.fail = row.fail;
        media.answers = row.answers;
        WaveRecording wave(media, prompts, "/nowhere");
        MCICommands mci(media);
        const long result = row.op(wave, mci);
        EXPECT_EQ(result, row.result);
        // Comparing the whole lists checks texts, order, number and buffer sizes at once; an extra
        // command fails the row as well as a missing one.
        EXPECT_EQ(media.sent, row.commands);
        ASSERT_EQ(prompts.boxes.size(), row.boxes.size());
        for (std::size_t i = 0; i < row.boxes.size(); ++i) {
            EXPECT_EQ(prompts.boxes[i].text, row.boxes[i]);
            EXPECT_EQ(prompts.boxes[i].title, "");  // the program's title
            EXPECT_EQ(prompts.boxes[i].buttons, BoxButtons::OK);
            EXPECT_EQ(prompts.boxes[i].icon, BoxIcon::None);
        }
    }
}

TEST(WaveRecordingSaves, IdAndRxLoopAreSavedThroughTempIntoTheirFolders) {
    TempFolder dir;
    const std::string pf = dir.path.string();
    FakeMedia media;
    FakePrompts prompts;
    WaveRecording wave(media, prompts, pf);
    // Only the empty program folder exists here. The saves have to make Temp and the folders they
    // move the files into.
    EXPECT_TRUE(wave.SaveIDRecording());
    // The blank in the name puts the whole path in quotes in the command. The StnID.wav path has
    // none, which also means these expected texts hold only while the temporary folder's own path
    // is free of blanks.
    EXPECT_TRUE(wave.SaveRXLoop("Band open.wav", pf + "/DVKData/RXMonitor/"));
    // From RXMonitor this name would lead one folder up, to DVKData/escape.wav. It is refused
    // before a command is sent, and without a box, unlike a refused name in SaveTXMessage.
    EXPECT_FALSE(wave.SaveRXLoop("../escape.wav", pf + "/DVKData/RXMonitor/"));
    const std::vector<Sent> expected = {
        {"save StationIDMessage " + pf + "/Temp/StnID.wav", 260},
        {"save RX1Loop \"" + pf + "/Temp/Band open.wav\"", 260},
    };
    EXPECT_EQ(media.sent, expected);
    EXPECT_TRUE(FileExists(pf + "/StationIDMessage/StnID.wav"));
    EXPECT_TRUE(FileExists(pf + "/DVKData/RXMonitor/Band open.wav"));
    // The files were moved on, not copied: nothing is left behind in Temp.
    EXPECT_TRUE(std::filesystem::is_empty(pf + "/Temp"));
    EXPECT_FALSE(FileExists(pf + "/DVKData/escape.wav"));
    EXPECT_TRUE(prompts.boxes.empty());
}

struct SaveCase {
    const char* name;
    const char* stored;  // the file name in the memory folder
    bool blank;
};

TEST(WaveRecordingSaves, SaveTXMessageGoesThroughTempAndReplacesTheMemorysFile) {
    // How a name becomes a file name: ".wav" is added unless the name already ends in those
    // letters, in either case. The dot is not asked for, so "endswav" is stored without an
    // extension while "QRZ" becomes "QRZ.wav".
    const SaveCase cases[] = {
        {"CQ Contest", "CQ Contest.wav", true},
        {"Sign-off.WAV", "Sign-off.WAV", false},
        {"endswav", "endswav", false},
        {"QRZ", "QRZ.wav", false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string pf = dir.path.string();
        const std::string memory = pf + "/DVKData/Contest/Message1";
        std::filesystem::create_directories(memory);
        std::filesystem::create_directories(pf + "/Temp");
        // Stale files of that name in Temp and in the memory folder.
        std::ofstream(pf + "/Temp/" + c.stored) << "stale temp";
        std::ofstream(memory + "/" + c.stored) << "old message";

        FakeMedia media;
        FakePrompts prompts;
        WaveRecording wave(media, prompts, pf);
        wave.SaveTXMessage(c.name, memory);
        const std::string temp = pf + "/Temp/" + c.stored;
        const std::string device = c.blank ? "\"" + temp + "\"" : temp;
        // The order matters: the recording is stopped first, and the save needs "txmessage" still
        // open, so the close comes last. Only the path in Temp is sent to the media layer; the
        // move into the memory folder happens outside it.
        const std::vector<Sent> expected = {
            {"stop txmessage", 0}, {"save txmessage " + device, 0}, {"close txmessage", 0}};
        EXPECT_EQ(media.sent, expected);
        EXPECT_TRUE(prompts.boxes.empty());
        EXPECT_FALSE(FileExists(temp));
        // These four bytes are what the fake's save leaves in the file. Finding them here shows
        // that neither the stale file in Temp nor the old message got through.
        EXPECT_EQ(test::ReadBytes(memory + "/" + c.stored),
                  (std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}));
    }
}

TEST(WaveRecordingSaves, SaveTXMessageReportsEachFailedStepAndGoesOn) {
    TempFolder dir;
    const std::string pf = dir.path.string();
    FakeMedia media;
    FakePrompts prompts;
    // The stop, the save and the close all fail. Three commands and three boxes in the same order
    // show that a failure does not end the sequence, so the buffer is still closed after a save
    // that went wrong.
    media.fail = {{"stop txmessage", 301},
                  {"save txmessage " + pf + "/Temp/QRZ.wav", 315},
                  {"close txmessage", 303}};
    WaveRecording wave(media, prompts, pf);
    // The boxes name the file as it would be stored, "QRZ.wav", not the name that was passed in.
    EXPECT_FALSE(wave.SaveTXMessage("QRZ", pf + "/Message1"));
    ASSERT_EQ(media.sent.size(), 3u);
    ASSERT_EQ(prompts.boxes.size(), 3u);
    EXPECT_EQ(prompts.boxes[0].text, "Stopping recording failed!");
    EXPECT_EQ(prompts.boxes[1].text, "Saving file failed, file name was: QRZ.wav");
    EXPECT_EQ(prompts.boxes[2].text, "Closing buffer for TXMessage file failed, QRZ.wav");
    EXPECT_TRUE(std::filesystem::is_directory(pf + "/Temp"));  // made when missing
    EXPECT_TRUE(std::filesystem::is_empty(pf + "/Temp"));
}

TEST(WaveRecordingSaves, ANameThatCannotBeWrittenSafelyIsRefusedAndNothingIsSent) {
    TempFolder dir;
    const std::string pf = dir.path.string();
    // A quote would end the quoted path early, the dots would lead out of the folder, and the
    // third name holds a tab character followed by "here".
    for (const char* name : {"say \"hi\"", "../../etc/x", "tab\there"}) {
        SCOPED_TRACE(name);
        FakeMedia media;
        FakePrompts prompts;
        WaveRecording wave(media, prompts, pf);
        wave.SaveTXMessage(name, pf + "/Message1");
        // Not even the stop goes out, so the name is checked before the first command and the
        // recording is left as it was.
        EXPECT_TRUE(media.sent.empty());
        ASSERT_EQ(prompts.boxes.size(), 1u);
        EXPECT_EQ(prompts.boxes[0].text,
                  std::string("Saving file failed, file name was: ") + name + ".wav");
    }
    // The second argument asks for a missing file to be created. A path with a quote in it gives
    // an empty answer and, as the next check shows, no file either.
    EXPECT_EQ(GetShortPath(pf + "/a\"b.wav", true), "");
    EXPECT_FALSE(FileExists(pf + "/a\"b.wav"));
}

TEST(ShortPath, NamesAFileInQuotesWhenItHoldsABlankAndNoneWhenItIsMissing) {
    TempFolder dir;
    const std::string spaced = dir / "my message.wav";
    const std::string plain = dir / "plain.wav";
    EXPECT_EQ(GetShortPath(spaced), "");  // missing, not created
    EXPECT_FALSE(FileExists(spaced));
    // With true the missing file is created and its name returned. The same call without it
    // answered empty above, and gives the quoted name below now that the file exists.
    EXPECT_EQ(GetShortPath(spaced, true), "\"" + spaced + "\"");
    EXPECT_TRUE(FileExists(spaced));
    EXPECT_EQ(GetShortPath(spaced), "\"" + spaced + "\"");
    std::ofstream(plain) << "x";
    EXPECT_EQ(GetShortPath(plain), plain);
}

TEST(WaveRecordingOnTheVirtualCard, ARecordedMessageIsSavedUnderItsLongName) {
    TempFolder dir;
    const std::string pf = dir.path.string();
    const std::string memory = pf + "/DVKData/Net Call/Message2";
    std::filesystem::create_directories(memory);
    test::VirtualMedia m;
    FakePrompts prompts;
    WaveRecording wave(*m.media, prompts, pf);
    m.card->SetCaptureSource(CaptureSource::Tone(700));
    // The limit is 2000 ms but the stop comes after 1000, so the size checked below tells whether
    // the stop took effect: one second is 44100 bytes behind the 44-byte header, two would be
    // 88200.
    wave.StartTXMessageRecording(2000, kFmt);
    m.card->Advance(1000);
    // This temporary object works on the same media layer as wave, so its stop reaches the
    // recording wave began. SaveTXMessage then sends a second stop, and the absence of boxes shows
    // that stopping twice is no failure.
    MCICommands(*m.media).StopTXMessageRecording();
    wave.SaveTXMessage("Net call", memory);
    EXPECT_TRUE(prompts.boxes.empty());
    const auto bytes = test::ReadBytes(memory + "/Net call.wav");
    ASSERT_EQ(bytes.size(), 44u + 11025 * 4);  // stopped after one second
    EXPECT_FALSE(FileExists(pf + "/Temp/Net call.wav"));
    // "txmessage" is closed; playing the stored file by its device name works.
    EXPECT_EQ(m.Send("status txmessage mode"), kMediaDeviceNotOpen);
    // Both the folder and the file name hold a blank, so the device is the path in quotes. The
    // play and both status commands have to use this same text.
    const std::string device = GetShortPath(memory + "/Net call.wav");
    EXPECT_EQ(wave.MciPlayWaveFile("txplayback", device), 0);
    // The playing is asked for under the file's name and not under "txplayback": the play command
    // names the file itself, and the alias has no part in it.
    EXPECT_EQ(wave.MciStatusMode(device), "playing");
    m.card->Advance(1100);
    EXPECT_EQ(wave.MciStatusMode(device), "stopped");
}

// The disk fills up while a recording is saved: the box, the file it was to
// replace kept whole, and no part of the new one anywhere. With room again
// the same save replaces the file.
TEST(WaveRecordingOnTheVirtualCard, ASaveCutShortKeepsTheFileItWasToReplace) {
    // Record and save are run twice for each case, first with too little room and then with
    // enough, so record has to work again on the same media layer after a failed save.
    struct Case {
        const char* name;
        std::function<void(WaveRecording&)> record;
        std::function<bool(WaveRecording&, const std::string& pf)> save;
        const char* file;  // under the program folder
        const char* box;
    } cases[] = {
        {"TX message", [](WaveRecording& w) { w.StartTXMessageRecording(4000, kFmt); },
         [](WaveRecording& w, const std::string& pf) {
             return w.SaveTXMessage("New CQ", pf + "/DVKData/CQ/Message1");
         },
         "DVKData/CQ/Message1/New CQ.wav", "Saving file failed, file name was: New CQ.wav"},
        {"identification", [](WaveRecording& w) { w.StartIDRecording(4000, kFmt); },
         [](WaveRecording& w, const std::string&) { return w.SaveIDRecording(); },
         "StationIDMessage/StnID.wav", "Saving file failed, file name was: StnID.wav"},
        {"receive loop",
         [](WaveRecording& w) {
             // Saving the loop does not close "RX1Loop", so the second round must close it before
             // opening it anew, which true does. In the first round there is nothing to close, and
             // the count of one box below shows that this is not reported.
             w.OpenRXLoop(true);
             w.SetRXLoopFormat(kFmt);
             w.StartRXLoopRecording(4000);
         },
         [](WaveRecording& w, const std::string& pf) {
             return w.SaveRXLoop("Loop.wav", pf + "/DVKData/RXMonitor/");
         },
         "DVKData/RXMonitor/Loop.wav", "Saving file failed, file name was: Loop.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string pf = dir.path.string();
        const std::filesystem::path file = dir.path / c.file;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "old recording";
        test::VirtualMedia m;
        FakePrompts prompts;
        WaveRecording wave(*m.media, prompts, pf);
        m.card->SetCaptureSource(CaptureSource::Tone(700));
        c.record(wave);
        // 100 ms more than the recording's limit, so it has ended by itself before the save
        // starts.
        m.card->Advance(4100);
        {
            // The limit lies between an empty file and the full size, so the write breaks off
            // partway. It holds only inside these braces; the second save has to run after them.
            test::FileSizeLimit disk(100000);  // 4 s of this format are 176444 bytes
            EXPECT_FALSE(c.save(wave, pf));
        }
        // Exactly one box: the failed save is reported once, and no other step of the operation
        // adds one.
        ASSERT_EQ(prompts.boxes.size(), 1u);
        EXPECT_EQ(prompts.boxes[0].text, c.box);
        EXPECT_EQ(test::ReadBytes(file.string()),
                  (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'r', 'e', 'c', 'o', 'r', 'd', 'i',
                                             'n', 'g'}));
        // Counts the entries of the target folder. The old file must be the only one, so a partial
        // file under another name would be found too.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
        EXPECT_TRUE(std::filesystem::is_empty(pf + "/Temp"));

        // A new recording on the same objects: the failed save must not leave the media layer or
        // Temp in a state that blocks the next one.
        c.record(wave);
        m.card->Advance(4100);
        EXPECT_TRUE(c.save(wave, pf));
        // The full 176444 bytes: 4 seconds of 44100 behind the header.
        EXPECT_EQ(test::ReadBytes(file.string()).size(), 44u + 4 * 44100);
        // Still the one box of the first round, so the second save reported nothing.
        EXPECT_EQ(prompts.boxes.size(), 1u);
    }
}

}  // namespace
}  // namespace vesk
