/*
 * Gives each test a root folder of its own under the system's temporary directory, named after the
 * suite, the test and the process, with helpers that write and read whole files byte for byte. A
 * fixture that overrides SetUp has to call the base version before it uses Root().
 */
#pragma once
// A fresh, empty folder per test, removed afterwards, with small file helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vesk::test {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = "vesk-store-";
        name += ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        name += "-";
        name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name += "-" + std::to_string(::getpid());  // other checkouts may run the same test
        // Parameterized tests have a slash in their names, which would turn one folder into nested
        // ones.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    const std::filesystem::path& Root() const { return root_; }
    std::string PathOf(const std::string& name) const { return (root_ / name).string(); }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        // A file that cannot be opened reads as an empty string, so use exists() to tell it from
        // an empty one.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names of the entries in the folder, sorted.
    static std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        // Throws when the folder does not exist. The order of entries is unspecified, hence the
        // sort.
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root_;
};

}  // namespace vesk::test
