// The bulletin player in virtual time, on the real media layer with the
// virtual sound card and MP3 files made from the test data.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>

#include "TuneFixture.h"
#include "core/Bulletin.h"
#include "core/StationID.h"
#include "core/StopCommand.h"
#include "audio/WaveFile.h"
#include "store/UserSettings.h"

namespace vesk::testing_support {
namespace {

namespace fs = std::filesystem;

// The test tone's frames after its encoder tag, repeated: a bulletin of
// about 0.575 s per copy (with no header that gives its length).
void MakeBulletin(const fs::path& path, int copies) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/tests/audio/data/tone1k.mp3",
                     std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // substr throws std::out_of_range when fewer than 208 bytes were read, so a missing tone file
    // stops the test here instead of yielding an empty bulletin.
    const std::string frames = bytes.substr(208);  // the first frame is the tag
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < copies; ++i) out << frames;
}

// Answers dialogs and menus from queues the test fills beforehand, front first, and keeps what was
// asked for. A test that queues nothing still runs on: the dialog then returns an empty name and
// the menu returns -1.
class BulletinPrompts : public RecordingPrompts {
public:
    using RecordingPrompts::RecordingPrompts;
    std::deque<std::string> files;  // answers of the open-file dialog
    std::deque<int> menus;          // answers of popup menus
    std::vector<OpenFileRequest> requests;
    int progressShown = 0;
    std::string GetOpenFileName(const OpenFileRequest& r) override {
        // Recorded before the queue is looked at, so a request counts even when no answer was
        // prepared for it.
        requests.push_back(r);
        if (files.empty()) return {};
        std::string f = files.front();
        files.pop_front();
        return f;
    }
    int ShowPopupMenu(const std::vector<std::string>&) override {
        if (menus.empty()) return -1;
        int m = menus.front();
        menus.pop_front();
        return m;
    }
    std::unique_ptr<ProgressDisplay> ShowProgress(const std::string&) override {
        // Advance answers true at every step; with that answer an import runs to its end, which
        // LoadDoesNotCopyImportDoes checks by the size of the copy.
        struct P : ProgressDisplay {
            bool Advance(std::uint64_t, std::uint64_t) override { return true; }
        };
        ++progressShown;
        return std::make_unique<P>();
    }
};

class BulletinTest : public TunedKeyerTest {
protected:
    // Makes the bulletin file, builds and starts the keyer, and leaves the clock at 4000 ms. The
    // tests count their absolute times from there: a Play clicked straight afterwards happens at
    // 4000.
    ZelvoControl& StartWithBulletin(int copies) {
        bulletin = folder / "weekly news.mp3";
        MakeBulletin(bulletin, copies);
        keyer = std::make_unique<ZelvoControl>(KeyerParts{
            host, media.Control(), port, bprompts, window, folder, FileSettingsRoutines(folder)});
        EXPECT_TRUE(keyer->Startup());
        host.RunUntil(4000);
        // Set directly in memory, so no dialog or menu is used up and the queues in bprompts stay
        // as the test fills them.
        keyer->Settings().News.NewsMsg = bulletin.string();
        // Drops the lines of the startup, so that Lines and TimeOf find just what the test itself
        // causes.
        log.clear();
        return *keyer;
    }
    std::string Time() { return keyer->C().lblNews[0]->Text(); }
    bool Keyed() { return keyer->C().shpXmit->Lit(); }
    void RunFor(uint64_t ms) { host.RunUntil(host.Elapsed() + ms); }

    fs::path bulletin;
    BulletinPrompts bprompts{log};
};

// Minutes are not carried into hours and grow past two digits when needed: 40000 s is 666 * 60 +
// 40, hence "666:40". The pairs 59/60 and 179/180 stand on either side of a full minute.
TEST(BulletinTimeText, Texts) {
    EXPECT_EQ(BulletinTimeText(0), "00:00");
    EXPECT_EQ(BulletinTimeText(59), "00:59");
    EXPECT_EQ(BulletinTimeText(60), "01:00");
    EXPECT_EQ(BulletinTimeText(179), "02:59");
    EXPECT_EQ(BulletinTimeText(180), "03:00");
    EXPECT_EQ(BulletinTimeText(6000), "100:00");
    EXPECT_EQ(BulletinTimeText(40000), "666:40");
}

TEST_F(BulletinTest, PlayKeysShowsTimeAndEndsWithTheFile) {
    ZelvoControl& k = StartWithBulletin(20);  // 11.5 s
    // The enabled state of every control in model order. Play disables several of them, and
    // comparing the whole list at the end also catches a control that was wrongly enabled or left
    // disabled without naming each one.
    const std::vector<bool> before = [&] {
        std::vector<bool> v;
        for (const auto& c : k.Model().Controls()) v.push_back(c->Enabled());
        return v;
    }();
    k.Settings().News.NewsVol = "250";
    Click("cmdNewsPlay", kLeftButton);
    EXPECT_TRUE(k.Settings().News.PlayingNews);
    EXPECT_TRUE(Keyed());
    // NEWS-VOL goes into the volume command as it stands.
    EXPECT_EQ(Lines("media \"setaudio"),
              std::vector<std::string>{"media \"setaudio mp3 volume to 250\" -> 0 \"\""});
    EXPECT_TRUE(k.C().shpPlay->Lit());
    EXPECT_TRUE(k.C().pbxNews[1]->Visible());
    EXPECT_FALSE(k.C().cmdMessage[1]->Enabled());
    EXPECT_FALSE(k.C().cmdStationID->Enabled());
    EXPECT_FALSE(k.C().vsLoops[2]->Enabled());
    EXPECT_NE(k.C().lblNews[1]->Text().find("Playing Time: "), std::string::npos);
    EXPECT_EQ(Lines("media \"open")[0],
              "media \"open \\\"" + bulletin.string() + "\\\" type MPEGVideo alias mp3\" -> 0 \"\"");
    RunFor(1000);
    EXPECT_EQ(Time(), "00:01");
    RunFor(9000);
    EXPECT_EQ(Time(), "00:10");
    EXPECT_TRUE(Keyed());
    // The file ends at 11.5 s: within 100 ms the bulletin has stopped.
    const int64_t played = 20 * 575;
    // Play was clicked at 4000 and 20 copies last 11500 ms, so this stops at 15550, just after the
    // end of the file. The next 100 ms give the keyer time to notice it, up to 15650, which is
    // also the latest time allowed for dropping RTS below.
    host.RunUntil(4000 + played + 50);
    RunFor(100);
    EXPECT_FALSE(Keyed());
    EXPECT_FALSE(k.C().shpPlay->Lit());
    EXPECT_FALSE(k.C().pbxNews[1]->Visible());
    EXPECT_FALSE(k.Settings().News.PlayingNews);
    EXPECT_LE(TimeOf("port rts 0"), 4000 + played + 150);
    std::vector<bool> after;
    for (const auto& c : k.Model().Controls()) after.push_back(c->Enabled());
    EXPECT_EQ(after, before);
}

// Follows one long bulletin through a pause by hand and an identification that interrupts it. 1100
// copies last about 632 s, so the file is still playing when the test looks at it 620 s after
// Play.
TEST_F(BulletinTest, PauseAndIdentificationLeaveThePlayingTimeBehind) {
    ZelvoControl& k = StartWithBulletin(1100);  // 10.5 minutes
    // An identification recording of about 15 s (in the identification's
    // folder), and the clock started with Play.
    fs::create_directories(folder / "StationIDMessage");
    {
        // Two bytes for each 16-bit sample of one channel: 15 s * 11025 * 2 = 330750 bytes. The
        // count handed to WriteWaveFile is half of that, one for each sample.
        const std::vector<std::uint8_t> bytes(15 * 11025 * 2, 0x10);
        ASSERT_TRUE(WriteWaveFile((folder / "StationIDMessage" / "StnID.wav").string(),
                                  MakeWaveFormat(1, 11025, 16), bytes.data(), 15 * 11025));
    }
    k.Settings().News.NewsID = true;
    k.Settings().Group.IDSynch = false;
    // Taken before Play, so that the wall time measured from it covers the whole run, pauses
    // included.
    const uint32_t start = host.TickCount();
    Click("cmdNewsPlay", kLeftButton);
    EXPECT_FALSE(k.C().cmdNewsPlay->Enabled());
    EXPECT_EQ(k.C().dbxIDTimer->DigitColor(), dgBlue);
    RunFor(30000);
    Click("cmdNewsPause", kLeftButton);
    EXPECT_FALSE(Keyed());
    EXPECT_FALSE(k.Settings().News.PlayingNews);
    EXPECT_TRUE(k.C().cmdStationID->Enabled());
    EXPECT_EQ(k.C().cmdNewsPause->ToolTip(), "Resume News/Event Bulliten Play");
    // The main Stop leaves a paused bulletin alone.
    Click("cmdStop", kLeftButton);
    EXPECT_TRUE(k.C().pbxNews[1]->Visible());
    // While paused the shown time must stand still, although the virtual clock moves on by 10 s.
    const std::string still = Time();
    RunFor(10000);
    EXPECT_EQ(Time(), still);
    // The first half makes sure that a timer was created at all before asking whether it runs.
    EXPECT_TRUE(k.Timers().TimerRXPaused && k.TimerRuns(k.Timers().TimerRXPaused));
    Click("cmdNewsPause", kLeftButton);
    EXPECT_TRUE(Keyed());
    EXPECT_EQ(k.C().cmdNewsPause->ToolTip(), "Pause MP3 News/Event Bulliten Play");
    // The identification falls due ten minutes after Play.
    host.RunUntil(4000 + 600000 - 1500);
    // Checked 1.5 s before and 1.5 s after the due time. The ten minutes run from Play and are not
    // stretched by the 10 s pause: 4000 + 600000, not 610000.
    EXPECT_EQ(Lines("StnID.wav").size(), 0u);
    host.RunUntil(4000 + 600000 + 1500);
    ASSERT_FALSE(Lines("StnID.wav").empty());
    EXPECT_TRUE(Keyed());
    // The transmitter stays keyed while the identification takes the bulletin's place; just the
    // MP3 device is paused, and it is resumed once the recording has ended.
    EXPECT_FALSE(Lines("media \"pause mp3\"").empty());
    host.RunUntil(4000 + 620000);
    EXPECT_FALSE(Lines("media \"resume mp3\"").empty());
    EXPECT_TRUE(k.Settings().News.PlayingNews);
    // 620 s since Play; 10 s paused and the identification's 15 s and its
    // half-second settling waits left out.
    const int64_t wall = (host.TickCount() - start) / 1000;
    int m = 0, s = 0;
    ASSERT_EQ(std::sscanf(Time().c_str(), "%d:%d", &m, &s), 2);
    const int64_t shown = m * 60 + s;
    // With 620 s of wall time the display must read 593 to 595 s, that is 09:53 to 09:55. The
    // lower bound is the 10 s pause plus the 15 s recording; the two seconds above it take up the
    // settling waits and the rounding to whole seconds.
    EXPECT_GE(wall - shown, 25);
    EXPECT_LE(wall - shown, 27);
    EXPECT_TRUE(port.RtsLevel());
    // The bulletin's own Stop ends it.
    Click("cmdNewsStop", kLeftButton);
    EXPECT_FALSE(Keyed());
    EXPECT_TRUE(k.C().cmdNewsPlay->Enabled());
}

TEST_F(BulletinTest, NoBulletinAsksAndOffersTheMenu) {
    ZelvoControl& k = StartWithBulletin(1);
    k.Settings().News.NewsMsg.clear();
    bprompts.QueueAnswer(BoxResult::OK);
    // An empty queue would give -1 as well. It is queued all the same, because its removal is the
    // proof that the menu was opened.
    bprompts.menus.push_back(-1);
    Click("cmdNewsPlay", kLeftButton);
    ASSERT_EQ(bprompts.boxes.size(), 1u);
    EXPECT_EQ(bprompts.boxes[0].text, "Please load or import a news bulletin");
    EXPECT_EQ(bprompts.boxes[0].title, "No News File Loaded");
    EXPECT_TRUE(bprompts.menus.empty());  // the menu was shown
    EXPECT_FALSE(Keyed());
    EXPECT_FALSE(k.C().pbxNews[1]->Visible());
    // Pause and Stop without a bulletin change nothing.
    const std::size_t lines = log.size();
    // Equal log sizes show that neither click sent a logged media or port command.
    Click("cmdNewsPause", kLeftButton);
    Click("cmdNewsStop", kLeftButton);
    EXPECT_EQ(log.size(), lines);
    EXPECT_TRUE(k.C().cmdMessage[1]->Enabled());
}

TEST_F(BulletinTest, CorruptFileUnkeysAtOnceWithAMessage) {
    ZelvoControl& k = StartWithBulletin(1);
    { std::ofstream(bulletin, std::ios::binary) << std::string(5000, '\x5a'); }
    // The file now holds 5000 equal bytes instead of MP3 frames. Its stream was a temporary,
    // closed at the end of that statement, so the bytes are on disk before Play opens the file.
    Click("cmdNewsPlay", kLeftButton);
    EXPECT_FALSE(Keyed());
    EXPECT_FALSE(k.Settings().News.PlayingNews);
    EXPECT_FALSE(k.C().pbxNews[1]->Visible());
    EXPECT_TRUE(k.C().cmdMessage[1]->Enabled());
    ASSERT_EQ(bprompts.boxes.size(), 1u);
    EXPECT_NE(bprompts.boxes[0].text.find("could not be played"), std::string::npos);
    // Compares counts instead of demanding zero: the keyer may raise RTS before the file fails, as
    // long as each raise has its release.
    EXPECT_EQ(Lines("port rts 1").size(), Lines("port rts 0").size());
}

// Goes through the right-click menus in sequence on one keyer. The steps build on each other: the
// copy made by the first import is what the later ones meet, and the boxes and requests add up
// over the whole test.
TEST_F(BulletinTest, LoadDoesNotCopyImportDoes) {
    ZelvoControl& k = StartWithBulletin(2);
    // Load: the chosen file where it lies.
    bprompts.menus = {2};
    bprompts.files = {bulletin.string()};
    Click("cmdNewsStop", kRightButton);
    EXPECT_EQ(k.Settings().News.NewsMsg, bulletin.string());
    EXPECT_FALSE(fs::exists(folder / "News" / "weekly news.mp3"));
    ASSERT_EQ(bprompts.requests.size(), 1u);
    EXPECT_EQ(bprompts.requests[0].title, "VESK-2 Voice Keyer: Import MP3 File");
    EXPECT_EQ(bprompts.requests[0].initialName, "*.mp3");
    EXPECT_EQ(bprompts.requests[0].initialFolder, (folder / "News" / "").string());
    // Read back from the folder into fresh settings, which shows that the choice was stored and
    // not just kept in memory.
    KeyerSettings stored;
    LoadNewsSettings(stored, folder);
    EXPECT_EQ(stored.News.NewsMsg, bulletin.string());

    // Import: copied into News (made by the right click on Play).
    bprompts.menus = {0};
    bprompts.files = {bulletin.string()};
    Click("cmdNewsPlay", kRightButton);
    const fs::path copy = folder / "News" / "weekly news.mp3";
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), fs::file_size(bulletin));
    EXPECT_EQ(k.Settings().News.NewsMsg, copy.string());
    // NewsPath takes the folder the file came from, with a closing slash, while NewsMsg points to
    // the copy.
    EXPECT_EQ(k.Settings().News.NewsPath, folder.string() + "/");
    EXPECT_EQ(bprompts.requests[1].title, "VESK-2 Voice Keyer Import MP3 News/Event File");
    EXPECT_EQ(bprompts.requests[1].initialName, "news.mp3");
    EXPECT_EQ(bprompts.requests[1].filter, "MP3 Files (*.mp3)|*.mp3");
    EXPECT_EQ(bprompts.progressShown, 1);

    // Importing it again asks before replacing; No keeps what was there.
    bprompts.menus = {0};
    bprompts.files = {bulletin.string()};
    bprompts.QueueAnswer(BoxResult::No);
    // A name that no step here would set. Without it the setting would already equal the copy's
    // path, and a refused import could not be told from one that went through.
    k.Settings().News.NewsMsg = "other.mp3";
    Click("cmdNewsPlay", kRightButton);
    ASSERT_EQ(bprompts.boxes.size(), 1u);
    EXPECT_EQ(bprompts.boxes[0].title, "Confirm File Replace");
    EXPECT_EQ(k.Settings().News.NewsMsg, "other.mp3");
    EXPECT_EQ(bprompts.progressShown, 1);

    // The copy chosen from the News folder itself is not copied onto itself.
    bprompts.menus = {0};
    bprompts.files = {copy.string()};
    Click("cmdNewsPlay", kRightButton);
    // Changed from "other.mp3" to the copy, so the choice was accepted. The box count of 2 at the
    // end shows that this step asked nothing.
    EXPECT_EQ(k.Settings().News.NewsMsg, copy.string());
    // Opening the same file for reading and writing could empty it, so its size is checked again.
    EXPECT_EQ(fs::file_size(copy), fs::file_size(bulletin));

    // A file that cannot be copied is reported; the bulletin stays.
    bprompts.menus = {0};
    bprompts.files = {(folder / "gone.mp3").string()};
    Click("cmdNewsPlay", kRightButton);
    ASSERT_EQ(bprompts.boxes.size(), 2u);
    EXPECT_NE(bprompts.boxes[1].text.find("could not be copied"), std::string::npos);
    EXPECT_EQ(k.Settings().News.NewsMsg, copy.string());
}

TEST_F(BulletinTest, MainStopEndsAPlayingBulletinOnly) {
    ZelvoControl& k = StartWithBulletin(20);
    Click("cmdNewsPlay", kLeftButton);
    RunFor(2000);
    Click("cmdStop", kLeftButton);
    EXPECT_FALSE(Keyed());
    EXPECT_FALSE(k.C().pbxNews[1]->Visible());
    // Stop empties the time label; it does not put it back to "00:00".
    EXPECT_EQ(k.C().lblNews[0]->Text(), "");
    EXPECT_TRUE(k.C().cmdStationID->Enabled());
}

TEST_F(BulletinTest, ScrollMovesTwoCharacters) {
    ZelvoControl& k = StartWithBulletin(20);
    Click("cmdNewsPlay", kLeftButton);
    const std::string line = k.C().lblNews[1]->Text();
    // Long enough for one scroll step and too short for a second.
    RunFor(260);
    // The text turns round like a ring: the two characters that leave on the left come back at the
    // end, as "ABCDE" becomes "CDEAB", so its length stays the same.
    EXPECT_EQ(k.C().lblNews[1]->Text(), line.substr(2) + line.substr(0, 2));
}

}  // namespace
}  // namespace vesk::testing_support
