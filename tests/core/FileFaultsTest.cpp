// The files the keyer plays on the air (a memory's message, the
// identification, the two-tone file, the bulletin) when they cannot be used:
// a named pipe and a link to nothing, which no one can read as sound
// (whoever runs the keyer, root included), a file without read permission,
// and a file of several gigabytes. For each: nothing hangs or reads the
// whole file, the transmitter is never left keyed past the tick that found
// the fault, the operator gets at most one box, and the file stays as it was.
// (Missing files, folders and forged headers are scenarios of the fault
// matrix in tests/scenarios/faults/.)
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerFixture.h"
#include "core/StationID.h"
#include "core/Tune.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

enum class Fault { Pipe, DanglingLink, NoReadPermission, Huge };

struct Target {
    const char* name;
    fs::path (*file)(const fs::path& root);
    const char* script;  // starts the play and, for a play that runs, ends it
};

fs::path MessageFile(const fs::path& root) {
    return root / "DVKData" / "CQ" / "Message1" / "CQ Contest.wav";
}
fs::path BulletinFile(const fs::path& root) {
    return root / "News" / "weekly.mp3";
}

// The two-tone play ends by its 10 s limit; the others by Stop.
const Target kTargets[] = {
    {"message", MessageFile, "click cmdMessage(1)\nwait 3000\nclick cmdStop\nwait 1000\n"},
    {"identification", StationIDFilePath,
     "click cmdStationID\nwait 3000\nclick cmdStop\nwait 1000\n"},
    {"two-tone", TwoToneFilePath, "click cmdTune right\nwait 11000\n"},
    {"bulletin", BulletinFile, "click cmdNewsPlay\nwait 3000\nclick cmdNewsStop\nwait 1000\n"},
};

constexpr std::uint64_t kHugeBytes = 3ULL << 30;  // 3 GiB, sparse

// A wave header (11025 Hz stereo, 16 bit) whose data chunk holds the rest of
// a sparse file of kHugeBytes: about 20 hours of silence.
void MakeHugeWave(const fs::path& path) {
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    const auto le16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    std::string header = "RIFF" + le32(static_cast<std::uint32_t>(kHugeBytes - 8)) + "WAVEfmt " +
                         le32(16) + le16(1) + le16(2) + le32(11025) + le32(44100) + le16(4) +
                         le16(16) + "data" + le32(static_cast<std::uint32_t>(kHugeBytes - 44));
    std::ofstream(path, std::ios::binary) << header;
    fs::resize_file(path, kHugeBytes);
}

// Real MPEG frames (the test tone), then zeros to kHugeBytes: a constant-rate
// stream without a header that gives its length, so its length is worked out
// from its size (hours).
void MakeHugeMp3(const fs::path& path) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/tests/audio/data/tone1k.mp3",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(path, std::ios::binary) << bytes.substr(208);  // without the tag frame
    fs::resize_file(path, kHugeBytes);
}

long PeakMemoryKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FileFaultsTest : public testing_support::RunnerTest,
                       public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        MakeRoot("file-faults");
        fs::create_directories(MessageFile(root).parent_path());
        fs::create_directories(StationIDFilePath(root).parent_path());
        fs::create_directories(TwoToneFilePath(root).parent_path());
        fs::create_directories(BulletinFile(root).parent_path());
        std::ofstream(root / "DVKData" / "VESK-2-GROUPS.VESK") << "[CQ]\nOP-MODE=True\n";
        std::ofstream(root / "DVKData" / "VESK-2.VESK")
            << "[USER-SECTION]\nLAST-GROUP=CQ\nLAST-MESSAGE=CQ Contest\n[SYSTEM-SECTION]\n"
            << "IO-ENABLED=True\nNEWS-MSG=" << BulletinFile(root).string() << "\n";
    }
    void TearDown() override {
        std::error_code ec;
        for (const Target& t : kTargets) fs::permissions(t.file(root), fs::perms::owner_all, ec);
        RunnerTest::TearDown();
    }

    // Puts the fault in place of the file; false when it cannot be made here.
    bool MakeFault(Fault fault, const fs::path& file, bool mp3) {
        switch (fault) {
            case Fault::Pipe:
                return ::mkfifo(file.c_str(), 0644) == 0;
            case Fault::DanglingLink:
                fs::create_symlink(root / "gone" / file.filename(), file);
                return true;
            case Fault::NoReadPermission:
                std::ofstream(file, std::ios::binary) << "RIFF";
                fs::permissions(file, fs::perms::none);
                // Root reads it all the same.
                return !std::ifstream(file).is_open();
            case Fault::Huge:
                mp3 ? MakeHugeMp3(file) : MakeHugeWave(file);
                return true;
        }
        return false;
    }
};

// Each line is "TIME port rts 0|1" or "TIME box ..."; the longest time from a
// keying to its release (-1 when the transmitter is still keyed at the end).
long LongestKeying(const Lines& lines) {
    long keyedAt = -1, longest = 0;
    for (const std::string& l : lines) {
        const long t = std::stol(l);
        if (l.find("port rts 1") != std::string::npos) keyedAt = t;
        if (l.find("port rts 0") != std::string::npos && keyedAt >= 0) {
            longest = std::max(longest, t - keyedAt);
            keyedAt = -1;
        }
    }
    return keyedAt >= 0 ? -1 : longest;
}

int Boxes(const Lines& lines) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(" box ") != std::string::npos;
    return n;
}

// The boxes each target's fault gives: a memory whose recording is no file
// shows empty (its lamp dark) and a click on it tells why; an identification
// file that is a link to nothing counts as none recorded, and a two-tone file
// likewise as missing (the carrier is keyed silent to the limit).
int ExpectedBoxes(Fault fault, const std::string& target) {
    switch (fault) {
        case Fault::Pipe:
            return 1;
        case Fault::DanglingLink:
            return target == "message" || target == "bulletin" ? 1 : 0;
        case Fault::NoReadPermission:
            return 1;
        case Fault::Huge:
            return 0;
    }
    return 0;
}

TEST_P(FileFaultsTest, NothingHangsTheTransmitterIsReleasedAndTheOperatorIsToldOnce) {
    const Fault fault = GetParam();
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.name);
        const std::string name = t.name;
        const fs::path file = t.file(root);
        const bool mp3 = file.extension() == ".mp3";
        if (!MakeFault(fault, file, mp3))
            GTEST_SKIP() << "a file without read permission is read all the same by this user "
                            "(root); the named pipe and the link to nothing stand for it";
        const fs::file_status before = fs::symlink_status(file);
        const long memoryBefore = PeakMemoryKiB();

        const Lines lines = RunTrace("", t.script, {"port rts", "box"});

        const long keyed = LongestKeying(lines);
        EXPECT_GE(keyed, 0) << "the transmitter is left keyed";
        EXPECT_EQ(Boxes(lines), ExpectedBoxes(fault, name)) << ::testing::PrintToString(lines);
        if (fault == Fault::Huge) {
            // It plays as long as it is let (the two-tone file to its limit;
            // the bulletin to the end of its real frames), read a little
            // ahead of the play, never all at once.
            EXPECT_GT(keyed, 0);
            EXPECT_LT(PeakMemoryKiB() - memoryBefore, 256 * 1024) << "the file was read whole";
            EXPECT_EQ(fs::file_size(file), kHugeBytes);
        } else if (fault == Fault::DanglingLink && name == "two-tone") {
            EXPECT_GE(keyed, 10000);
            EXPECT_LE(keyed, 10500);
        } else {
            EXPECT_EQ(keyed, 0) << "keyed past the tick that found the fault";
        }
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        fs::remove(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FileFaultsTest,
                         ::testing::Values(Fault::Pipe, Fault::DanglingLink,
                                           Fault::NoReadPermission, Fault::Huge),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Fault::Pipe:
                                     return std::string("NamedPipe");
                                 case Fault::DanglingLink:
                                     return std::string("LinkToNothing");
                                 case Fault::NoReadPermission:
                                     return std::string("NoReadPermission");
                                 case Fault::Huge:
                                     return std::string("ThreeGigabytes");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace vesk
