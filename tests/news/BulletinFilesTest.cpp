// Copying a bulletin into the News folder with progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "news/BulletinFiles.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

struct CountingProgress : ProgressDisplay {
    int calls = 0;
    int cancelAt = -1;
    std::uint64_t lastDone = 0, lastTotal = 0;
    // Returning false asks the copy to stop. Calls are counted from 0, so cancelAt = 1 refuses the
    // second call, and the default -1 matches none.
    bool Advance(std::uint64_t done, std::uint64_t total) override {
        lastDone = done;
        lastTotal = total;
        return calls++ != cancelAt;
    }
};

class BulletinFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests running side by side do not share files.
        // Whatever an earlier aborted run left there is removed first.
        dir_ = fs::temp_directory_path() /
               ("vesk-copy-" + std::string(::testing::UnitTest::GetInstance()
                                               ->current_test_info()
                                               ->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "News");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // copy reads it.
    void Put(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(BulletinFilesTest, CopiesWholeWithProgressAndReplaces) {
    // 614400 bytes, large enough to be copied in more than one chunk.
    const std::string big(600 * 1024, 'x');
    Put(dir_ / "news.mp3", big);
    Put(dir_ / "News" / "news.mp3", "old");
    CountingProgress progress;
    const CopyResult r = CopyWithProgress(dir_ / "news.mp3", dir_ / "News" / "news.mp3", &progress);
    EXPECT_EQ(r.outcome, CopyOutcome::Copied);
    EXPECT_EQ(Read(dir_ / "News" / "news.mp3"), big);
    EXPECT_GE(progress.calls, 3);  // the start, then each chunk
    EXPECT_EQ(progress.lastDone, big.size());
    EXPECT_EQ(progress.lastTotal, big.size());
    // Only news.mp3 may be in the folder afterwards; a working file left beside it would make the
    // count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "News"), fs::directory_iterator()), 1);
}

TEST_F(BulletinFilesTest, CancelledOrFailedCopyKeepsTheOldFile) {
    Put(dir_ / "news.mp3", std::string(600 * 1024, 'x'));
    Put(dir_ / "News" / "news.mp3", "old");
    CountingProgress cancel;
    // Call 0 reports the start, so the refusal comes once copying is under way, and the old
    // bulletin must still survive it.
    cancel.cancelAt = 1;
    EXPECT_EQ(CopyWithProgress(dir_ / "news.mp3", dir_ / "News" / "news.mp3", &cancel).outcome,
              CopyOutcome::Cancelled);
    EXPECT_EQ(Read(dir_ / "News" / "news.mp3"), "old");

    // Progress is optional: a null display is accepted. The error text has to name the file that
    // could not be read.
    const CopyResult missing =
        CopyWithProgress(dir_ / "gone.mp3", dir_ / "News" / "news.mp3", nullptr);
    EXPECT_EQ(missing.outcome, CopyOutcome::Failed);
    EXPECT_NE(missing.error.find("gone.mp3"), std::string::npos);
    // A folder that cannot be written to.
    const CopyResult noFolder =
        CopyWithProgress(dir_ / "news.mp3", dir_ / "NoSuchFolder" / "news.mp3", nullptr);
    EXPECT_EQ(noFolder.outcome, CopyOutcome::Failed);
    EXPECT_EQ(Read(dir_ / "News" / "news.mp3"), "old");
    // Counted after the cancelled copy and both failures, so none of them may leave a partial file
    // in News.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "News"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vesk
