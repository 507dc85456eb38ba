// The keyer's recordings when they cannot be kept as asked: a disk that fills
// up while one is saved, no input device to record from, and a memory folder
// that is a link to a folder elsewhere. In each case what the memory, the
// identification and the saved loops held before stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../audio/FileSizeLimit.h"
#include "RunnerFixture.h"
#include "audio/WaveFile.h"
#include "core/SaveRXBuffer.h"
#include "core/StationID.h"
#include "store/GroupFolders.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

class RecordingSavesTest : public testing_support::RunnerTest {
protected:
    void SetUp() override {
        MakeRoot("saves");
        for (int n = 1; n <= 4; ++n)
            fs::create_directories(root / "DVKData" / "CQ" / MemoryFolderName(n));
        std::ofstream(root / "DVKData" / "VESK-2.VESK")
            << "[USER-SECTION]\nLAST-GROUP=CQ\n[SYSTEM-SECTION]\nIO-ENABLED=True\n"
            << "DVK-TX-MSG-LEN=10000\nDVK-ID-SYNCH=False\n";
    }
    // Seconds of silence in the default format (11025 Hz stereo, 16 bit).
    static void PutWave(const fs::path& path, int seconds) {
        fs::create_directories(path.parent_path());
        std::vector<uint8_t> bytes(static_cast<size_t>(11025) * 4 * seconds, 0);
        ASSERT_TRUE(WriteWaveFile(path.string(), MakeWaveFormat(2, 11025, 16), bytes.data(),
                                  11025 * seconds));
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The entries of a folder, by name.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> v;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            v.push_back(it->path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    static bool HasLine(const Lines& lines, const std::string& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// The disk fills up while the new recording is saved (10 s of the default
// format are 441044 bytes; 200 KiB fit): the box, and the memory or the
// identification keeps its old recording, whole, with its lamp lit.
TEST_F(RecordingSavesTest, ASaveCutShortLeavesTheOldRecording) {
    struct Case {
        const char* name;
        const char* script;
        fs::path file;  // the old recording, kept
        const char* lamp;
        const char* box;
    } cases[] = {
        {"message", "click cmdMemo\nclick cmdMessage(1)\nwait 11000\n",
         root / "DVKData" / "CQ" / "Message1" / "Old CQ.wav", "shpMessage(1)",
         "Saving file failed, file name was: New CQ.wav"},
        {"identification", "click cmdMemo\nclick cmdStationID\nwait 11000\n",
         StationIDFilePath(root), "shpStationID", "Saving file failed, file name was: StnID.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutWave(c.file, 4);
        const std::string before = Bytes(c.file);
        Lines lines;
        {
            test::FileSizeLimit disk(200 * 1024);
            lines = RunTrace("capture tone 700\ndialog name New CQ\n", c.script, {"box", "lamp"});
        }
        EXPECT_TRUE(HasLine(lines, std::string("box \"") + c.box + "\""));
        EXPECT_TRUE(Bytes(c.file) == before) << "the old recording changed";
        EXPECT_EQ(Names(c.file.parent_path()),
                  std::vector<std::string>{c.file.filename().string()});
        EXPECT_TRUE(Names(root / "Temp").empty());
        EXPECT_TRUE(K().Model()[c.lamp].Lit());
    }
}

// No input device: a recording captures nothing, so nothing is named or
// saved (no header-only wave file), and no lamp lights for it. The media
// layer reports the missing device itself.
TEST_F(RecordingSavesTest, NothingCapturedNothingSaved) {
    struct Case {
        const char* name;
        const char* script;
        fs::path folder;  // stays empty
    } cases[] = {
        {"message", "click cmdMemo\nclick cmdMessage(1)\nwait 11000\n",
         root / "DVKData" / "CQ" / "Message1"},
        {"identification", "click cmdMemo\nclick cmdStationID\nwait 11000\n",
         root / "StationIDMessage"},
        {"receive loop",
         "click cmdRecord\nwait 16000\nclick cmdStop\nwait 500\nclick cmdSaveRXBuffer\nwait 500\n",
         root / "DVKData" / "RXMonitor"},
    };
    const auto noInput = [](ScenarioRunner& r) {
        r.Media().Card().SetDevicesAvailable(true, false);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines =
            RunTrace("dialog name New CQ\n", c.script,
                     {"dialog", "media \"save", "lamp shpMessage", "lamp shpStationID"}, noInput);
        EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        EXPECT_TRUE(Names(c.folder).empty());
    }
}

// Memory 2's folder is a link to a folder outside DVKData: recording into it
// is refused with a box before anything is recorded, and nothing there is
// written or deleted.
TEST_F(RecordingSavesTest, AMemoryFolderLinkedOutsideIsNotRecordedInto) {
    const fs::path outside = root / "elsewhere";
    fs::create_directories(outside);
    std::ofstream(outside / "a.wav") << "a";
    std::ofstream(outside / "b.wav") << "b";
    const fs::path memory = root / "DVKData" / "CQ" / "Message2";
    fs::remove(memory);
    fs::create_directory_symlink(outside, memory);
    const Lines lines = RunTrace(
        "capture tone 700\ndialog name Mine\n", "click cmdMemo\nclick cmdMessage(2)\nwait 11000\n",
        {"box", "dialog", "media \"record", "media \"save", "lamp shpRecord"});
    const std::string box =
        MemoryFolderOutsideText("$ROOT/DVKData/CQ/Message2") + "\" \"VESK-2 Voice Keyer\" -> OK";
    EXPECT_EQ(lines, (Lines{"0 box \"" + box}));
    EXPECT_EQ(Names(outside), (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(Bytes(outside / "a.wav"), "a");
    EXPECT_FALSE(K().State().RecordArmed);
    EXPECT_FALSE(K().C().shpRecord->Lit());
}

}  // namespace
}  // namespace vesk
