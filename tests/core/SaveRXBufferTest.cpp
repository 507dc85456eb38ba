// The name-and-save dialog: both uses, the name filter, Enter, Explore, and
// the TX save that replaces a memory's recording only once the new file is safe.
#include "core/SaveRXBuffer.h"

#include "core/MainState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Each case gets its own folder tree and drives the dialog through parts that only log to calls
// what they were asked to do. group is shared with the dialog: the case sets the use and the TX
// folder in it and reads the stored name back from it.
class SaveRXBufferTest : public ::testing::Test {
protected:
    // The process id and the case's name keep cases that run side by side apart. Clearing the
    // folder first drops what a killed run left, so WaveNames sees only files of this case.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vesk-dialog-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "DVKData" / "CQ" / "Message1");
        memory = (folder / "DVKData" / "CQ" / "Message1").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    SaveRXBufferParts Parts() {
        SaveRXBufferParts p{group, folder, {}, {}, {}, {}, {}, {}};
        // A fixed clock makes the proposed RX name exact: 07.03.2024.14.05.09 and the suffix.
        p.now = [] { return LocalDateTime{2024, 7, 3, 14, 5, 9}; };
        p.saveRXLoop = [this](const std::string& name, const std::string& dir) {
            calls.push_back("rx " + name + " " + dir);
        };
        // Notes whether old.wav is still there at the moment of the save, which shows that the old
        // recording goes after the new file is written and not before. With txSaveWorks false it
        // writes nothing and reports failure.
        p.saveTXMessage = [this](const std::string& name, const std::string& dir) {
            calls.push_back("tx " + name + (fs::exists(dir + "/old.wav") ? " old-present" : ""));
            if (txSaveWorks) std::ofstream(fs::path(dir) / name) << "new";
            return txSaveWorks;
        };
        p.message = [this](const std::string& text) { calls.push_back("box " + text); };
        p.openFolder = [this](const std::string& dir) {
            calls.push_back("open " + dir);
            return true;
        };
        // A result of 0 means the key is dropped; every other key passes unchanged.
        p.filterKey = [](int k) { return k == '/' || k == '*' ? 0 : k; };
        return p;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists every entry of the memory folder, not only waves. Sorted, because a directory iterator
    // promises no order.
    std::vector<std::string> WaveNames() const {
        std::vector<std::string> v;
        for (auto& e : fs::directory_iterator(memory)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    fs::path folder;
    std::string memory;
    GroupState group;
    std::vector<std::string> calls;
    // Read when the save is called, not when Parts() is, so a case may change it in between.
    bool txSaveWorks = true;
};

TEST_F(SaveRXBufferTest, LoadsForEachUse) {
    // The month comes first and each part is padded with zeros: July 3rd gives 07.03, midnight
    // gives 00.00.00.
    EXPECT_EQ(ProposedRXLoopName({2024, 7, 3, 14, 5, 9}),
              "07.03.2024.14.05.09.VESK-2.Voice.Keyer.RX.Loop");
    EXPECT_EQ(ProposedRXLoopName({2026, 12, 16, 0, 0, 0}),
              "12.16.2026.00.00.00.VESK-2.Voice.Keyer.RX.Loop");

    struct Case {
        bool tx;
        const char* caption;
        bool explore;
        const char* prompt;
        const char* tip;
        const char* name;
    } cases[] = {
        {false, "Save RX Loop", true, "Please enter a name for the RX loop audio file.",
         "Save RX Loop.", "07.03.2024.14.05.09.VESK-2.Voice.Keyer.RX.Loop"},
        {true, "Name TX Message", false, "Please enter a name for the TX audio message file.",
         "Save TX Message.", "CQ Contest"},
    };
    for (const Case& c : cases) {
        group.bNameTXMessage = c.tx;
        SaveRXBuffer d(Parts());
        // Until Load the caption is the same for both uses; Load picks the one for bNameTXMessage.
        EXPECT_EQ(d.Caption(), "Save RX Audio Buffer");
        // In the TX use the caller sets the name before Load, which keeps it; in the RX use Load
        // proposes one from the clock.
        if (c.tx) d.Model()["txtMCIFileName"].SetText("CQ Contest");
        d.Load();
        EXPECT_EQ(d.Caption(), c.caption);
        EXPECT_EQ(d.NamingTXMessage(), c.tx);
        EXPECT_EQ(d.Model()["cmdExplore"].Visible(), c.explore);
        EXPECT_EQ(d.Model()["lblPrompt"].Text(), c.prompt);
        EXPECT_EQ(d.Model()["cmdSaveRXBuffer"].ToolTip(), c.tip);
        EXPECT_EQ(d.Name(), c.name);
        // The caret stands behind the last character of the name.
        EXPECT_EQ(d.SelStart(), static_cast<int>(std::string(c.name).size()));
        EXPECT_EQ(d.Model()["cmdSaveRXBuffer"].Text(), "&Save");
    }
}

TEST_F(SaveRXBufferTest, RXSaveAppendsWavAndKeepsTheDialogOpen) {
    // The slash at the end is part of what the dialog passes on, so the comparison below needs it.
    const std::string rxFolder = (folder / "DVKData" / "RXMonitor").string() + "/";
    struct Case {
        const char* typed;
        const char* file;
    } cases[] = {{"", ".wav"}, {"  Pileup  ", "Pileup.wav"}, {"net.wav", "net.wav.wav"}};
    // The name is trimmed and ".wav" is added whatever was typed: "  Pileup  " gives "Pileup.wav",
    // "net.wav" gives "net.wav.wav" and an empty name gives just ".wav".
    for (const Case& c : cases) {
        calls.clear();
        SaveRXBuffer d(Parts());
        d.Load();
        d.TypeName(c.typed);
        d.ClickSave();
        ASSERT_EQ(calls, std::vector<std::string>{"rx " + std::string(c.file) + " " + rxFolder});
        // Neither SetUp nor the logging save makes RXMonitor, so the dialog itself has to create
        // it.
        EXPECT_TRUE(fs::is_directory(rxFolder));
        EXPECT_TRUE(d.Loaded());
        EXPECT_FALSE(d.Model()["cmdSaveRXBuffer"].Enabled());
        EXPECT_EQ(d.Model().Focus(), "cmdClose");
        // A second save needs the dialog anew.
        d.ClickSave();
        // Enter must not get round the disabled button: the count stays at the one save made
        // above.
        d.KeyUp(kKeyReturn);
        EXPECT_EQ(calls.size(), 1u);
        d.ClickClose();
        EXPECT_FALSE(d.Loaded());
    }
}

TEST_F(SaveRXBufferTest, TypingPassesTheFilterAndEnterReleasesSave) {
    SaveRXBuffer d(Parts());
    d.Load();
    d.TypeName("a/b*c");
    EXPECT_EQ(d.Name(), "abc");
    // The caret goes behind "a": Backspace removes it and leaves the caret at 0, then "x" goes in
    // there and moves the caret to 1, giving "xbc".
    d.SetSelStart(1);
    d.KeyPress(kKeyBack);
    d.KeyPress('x');
    EXPECT_EQ(d.Name(), "xbc");
    EXPECT_EQ(d.SelStart(), 1);
    d.KeyPress(kKeyReturn);  // typed Enter adds nothing
    EXPECT_TRUE(calls.empty());
    // The save hangs on the release of Enter, so press and release together save once.
    d.KeyUp(kKeyReturn);
    ASSERT_EQ(calls.size(), 1u);
    // Eleven characters cover "rx xbc.wav " with its last blank; the folder after it differs from
    // run to run.
    EXPECT_EQ(calls[0].substr(0, 11), "rx xbc.wav ");
}

TEST_F(SaveRXBufferTest, ExploreOpensTheReceiveFolderAndUnloads) {
    int unloads = 0;
    SaveRXBuffer d(Parts());
    d.OnUnload([&] { ++unloads; });
    d.Load();
    d.ClickExplore();
    // The folder is opened and nothing is saved: this is the only call.
    EXPECT_EQ(calls, std::vector<std::string>{"open " +
                                              (folder / "DVKData" / "RXMonitor").string() + "/"});
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(unloads, 1);
}

TEST_F(SaveRXBufferTest, TXSaveReplacesTheRecordingOnlyOnceTheNewFileIsSafe) {
    std::ofstream(fs::path(memory) / "old.wav") << "old";
    // A file that is not a wave must outlive the replacement of the recording.
    std::ofstream(fs::path(memory) / "notes.txt") << "kept";
    group.bNameTXMessage = true;
    group.sTXMessageFolder = memory;
    SaveRXBuffer d(Parts());
    d.Load();
    d.ClickExplore();  // hidden in this use
    EXPECT_TRUE(d.Loaded());
    d.TypeName(" CQ-Test ");
    d.ClickSave();
    // The blanks around the typed name are gone, and old.wav was still in place while the new file
    // was written.
    EXPECT_EQ(calls, std::vector<std::string>{"tx CQ-Test.wav old-present"});
    // The caller gets the name without ".wav".
    EXPECT_EQ(group.sNewTXMessageName, "CQ-Test");
    EXPECT_EQ(WaveNames(), (std::vector<std::string>{"CQ-Test.wav", "notes.txt"}));
    EXPECT_FALSE(d.Loaded());
}

TEST_F(SaveRXBufferTest, FailedTXSaveKeepsTheOldMessage) {
    // "other" would add a file beside the old one, while "old" names the recording itself; neither
    // may cost the operator the old sound when the save fails.
    for (const char* typed : {"other", "old"}) {
        std::ofstream(fs::path(memory) / "old.wav") << "old";
        txSaveWorks = false;
        group.bNameTXMessage = true;
        group.sTXMessageFolder = memory;
        SaveRXBuffer d(Parts());
        d.Load();
        d.TypeName(typed);
        d.ClickSave();
        EXPECT_FALSE(d.Loaded());
        EXPECT_EQ(WaveNames(), std::vector<std::string>{"old.wav"}) << typed;
        EXPECT_EQ(Read(fs::path(memory) / "old.wav"), "old");
    }
    // The same name saved well replaces the file.
    txSaveWorks = true;
    // group still asks for the TX use in the same folder. New file and old recording now share a
    // name, so the removal of old waves has to spare the file just written.
    SaveRXBuffer d(Parts());
    d.Load();
    d.TypeName("old");
    d.ClickSave();
    EXPECT_EQ(WaveNames(), std::vector<std::string>{"old.wav"});
    EXPECT_EQ(Read(fs::path(memory) / "old.wav"), "new");
}

// A memory folder that is a link to a folder outside DVKData: the save is
// refused with a message; nothing there is written or deleted.
TEST_F(SaveRXBufferTest, TXSaveIntoAMemoryFolderLinkedOutsideIsRefused) {
    // Outside DVKData but still inside the case's folder, so TearDown removes it too.
    const fs::path outside = folder / "elsewhere";
    fs::create_directories(outside);
    std::ofstream(outside / "a.wav") << "a";
    std::ofstream(outside / "b.wav") << "b";
    const fs::path linked = folder / "DVKData" / "CQ" / "Message2";
    fs::create_directory_symlink(outside, linked);
    group.bNameTXMessage = true;
    group.sTXMessageFolder = linked.string();
    SaveRXBuffer d(Parts());
    d.Load();
    d.TypeName("Mine");
    d.ClickSave();
    EXPECT_FALSE(d.Loaded());
    // The message is the only call: the save part is never reached, and the dialog closes all the
    // same.
    EXPECT_EQ(calls, std::vector<std::string>{"box " + MemoryFolderOutsideText(linked)});
    EXPECT_EQ(Read(outside / "a.wav"), "a");
    EXPECT_EQ(Read(outside / "b.wav"), "b");
    EXPECT_FALSE(fs::exists(outside / "Mine.wav"));
}

TEST_F(SaveRXBufferTest, TXNameThatWouldHideTheFileIsNotSaved) {
    std::ofstream(fs::path(memory) / "old.wav") << "old";
    group.bNameTXMessage = true;
    group.sTXMessageFolder = memory;
    SaveRXBuffer d(Parts());
    d.Load();
    // With ".wav" added, the first two would become ".wav" and the last ".hidden.wav", names that
    // start with a dot and so are hidden on Unix systems. The RX use does accept the empty name.
    for (const char* typed : {"", "   ", ".hidden"}) {
        d.TypeName(typed);
        d.ClickSave();
        // The dialog stays open without a message, so the operator can type another name.
        EXPECT_TRUE(d.Loaded()) << typed;
    }
    EXPECT_TRUE(calls.empty());
    d.ClickClose();
    EXPECT_EQ(WaveNames(), std::vector<std::string>{"old.wav"});
}

}  // namespace
}  // namespace vesk
