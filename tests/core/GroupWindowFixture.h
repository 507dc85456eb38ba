#pragma once
// A started keyer with a trash and a window that can be minimised, for the
// message group commands; typing goes through the keyboard path of the
// window, as the operator's keys do.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KeyerFixture.h"
#include "platform/Desktop.h"
#include "store/UserSettings.h"

namespace vesk::testing_support {

// Moves folders to the trash folder beside the program folder and logs it;
// fails when told to.
inline std::filesystem::path TrashOf(const std::filesystem::path& programFolder) {
    return programFolder.parent_path() / (programFolder.filename().string() + "-trash");
}

class TrashDesktop : public Desktop {
public:
    // programFolder is read when something is trashed.
    TrashDesktop(std::vector<std::string>& log, const std::filesystem::path& programFolder)
        : log_(log), programFolder_(programFolder) {}
    bool MoveToTrash(const std::string& path) override {
        log_.push_back("trash " + std::filesystem::path(path).filename().string());
        if (fail) return false;
        const auto trash = TrashOf(programFolder_);
        std::filesystem::create_directories(trash);
        std::error_code ec;
        std::filesystem::rename(path, trash / std::filesystem::path(path).filename(), ec);
        return !ec;
    }
    bool OpenFolder(const std::string&) override { return false; }
    bool OpenUrl(const std::string&) override { return false; }
    bool StartProgram(const std::string&) override { return false; }
    bool fail = false;

private:
    std::vector<std::string>& log_;
    const std::filesystem::path& programFolder_;
};

class MinimisingWindow : public LoggingWindow {
public:
    using LoggingWindow::LoggingWindow;
    bool Minimised() const override { return minimised; }
    void SetMinimised(bool on) override {
        minimised = on;
        if (on) everMinimised = true;
    }
    bool minimised = false, everMinimised = false;
};

class GroupWindowTest : public KeyerTest {
protected:
    std::filesystem::path Data() const { return folder / "DVKData"; }

    // A group folder with its four memories; files[n-1] goes into memory n.
    void MakeGroup(const std::string& name, const std::array<std::string, 4>& files = {}) {
        for (int n = 1; n <= 4; ++n) {
            auto memory = Data() / name / ("Message" + std::to_string(n));
            std::filesystem::create_directories(memory);
            if (!files[n - 1].empty()) WriteFile(memory / files[n - 1], "RIFF");
        }
    }

    ZelvoControl& Start() {
        keyer = std::make_unique<ZelvoControl>(KeyerParts{host, media, port, prompts, groupWindow,
                                                          folder, FileSettingsRoutines(folder),
                                                          &desktop});
        keyer->Model().AddObserver([this](const Control& c, ControlProperty p) {
            std::string line = TraceLineFor(c, p);
            if (!line.empty()) log.push_back(line);
        });
        EXPECT_TRUE(keyer->Startup());
        host.RunUntil(host.Elapsed() + 5000);  // the port number sequence ends
        log.clear();
        return *keyer;
    }

    // Characters typed into the box that has the focus.
    void Type(const std::string& text) {
        for (char ch : text) keyer->KeyPress(static_cast<unsigned char>(ch));
    }
    void Enter() { keyer->KeyPress(kKeyReturn); }

    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names in a folder, sorted.
    static std::vector<std::string> EntriesOf(const std::filesystem::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::vector<std::string>& Groups() const { return keyer->C().lstDVKPaths->Items(); }
    const std::vector<std::string>& Files() const { return keyer->C().lstDVKFiles->Items(); }
    std::string SelectedGroup() const {
        const Control& c = *keyer->C().lstDVKPaths;
        return c.Selected() < 0 ? "<none>" : c.Items()[c.Selected()];
    }
    std::array<bool, 4> Lamps() const {
        std::array<bool, 4> lit{};
        for (int n = 1; n <= 4; ++n) lit[n - 1] = keyer->C().shpMessage[n]->Lit();
        return lit;
    }
    // The message boxes shown since the log was last cleared.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& l : log)
            if (l.rfind("box ", 0) == 0) boxes.push_back(l);
        return boxes;
    }

    TrashDesktop desktop{log, folder};
    MinimisingWindow groupWindow{log};

    void TearDown() override {
        const auto trash = TrashOf(folder);
        KeyerTest::TearDown();
        std::filesystem::remove_all(trash);
    }
};

// A box line of the trace: its text, its title and the operator's answer.
inline std::string BoxLine(const std::string& text, const std::string& title,
                           const char* answer = "OK") {
    return "box " + Quoted(text) + " " + Quoted(title) + " -> " + answer;
}

}  // namespace vesk::testing_support
