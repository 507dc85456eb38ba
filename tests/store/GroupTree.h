#pragma once
// A program folder with a DVKData folder and groups in it, beside a folder
// "outside" that no group operation may change, and a snapshot of the whole
// tree to prove it.

#include <filesystem>
#include <map>
#include <string>

#include "TempFolder.h"

namespace vesk::test {

class GroupTreeTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(Data());
        WriteFile(Outside() / "keep.txt", "outside");
        WriteFile(Outside() / "Message1" / "keep.wav", "outside wave");
    }

    std::filesystem::path Program() const { return Root() / "prog"; }
    std::filesystem::path Data() const { return Program() / "DVKData"; }
    std::filesystem::path Outside() const { return Root() / "outside"; }

    // A group folder with its four memory folders; files[n-1], when not
    // empty, is put into memory n.
    void MakeGroup(const std::string& name, const std::array<std::string, 4>& files = {}) {
        for (int n = 1; n <= 4; ++n) {
            const auto folder = Data() / name / ("Message" + std::to_string(n));
            std::filesystem::create_directories(folder);
            if (!files[n - 1].empty()) WriteFile(folder / files[n - 1], "RIFF" + files[n - 1]);
        }
    }

    // Every entry under the root (links not followed) with a file's content,
    // a folder's "<dir>" or a link's target.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> tree;
        namespace fs = std::filesystem;
        for (auto it = fs::recursive_directory_iterator(Root()); it != fs::end(it); ++it) {
            const auto rel = fs::relative(it->path(), Root()).string();
            if (it->is_symlink())
                tree[rel] = "-> " + fs::read_symlink(it->path()).string();
            else if (it->is_directory())
                tree[rel] = "<dir>";
            else
                tree[rel] = ReadFile(it->path());
        }
        return tree;
    }
};

}  // namespace vesk::test
