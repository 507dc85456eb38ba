/*
 * Checks how settings pass between KeyerSettings and GroupBoxes in memory and two INI files in the
 * DVKData folder. The load tests write a file by hand, load it and check the fields, including
 * what a field gets when its key is absent, does not convert or is out of range. Many save tests
 * compare the whole text, so key order, line endings and unknown lines count too. Later tests
 * count file opens and replacements, kill a save midway and take away write permission, to show
 * that a file is replaced whole or left as it was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "TempFolder.h"
#include "platform/WindowShell.h"
#include "resources/WaveFormats.h"
#include "store/AtomicFile.h"
#include "store/UserSettings.h"

namespace vesk::test {
namespace {

// Makes the data folder but no files in it, so each test decides what is stored. GoogleTest builds
// a new fixture object for each test, so s and boxes start from their own initial values.
class Settings : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(Root() / "DVKData");
    }
    std::filesystem::path SettingsFile() const { return SettingsFilePath(Root()); }
    std::filesystem::path GroupsFile() const { return GroupsFilePath(Root()); }

    // All three routines are needed to fill a KeyerSettings. Only the first takes boxes, because
    // it also reads the values of the last used group.
    void LoadAll() {
        LoadMainSettings(s, boxes, Root());
        LoadNewsSettings(s, Root());
        LoadPortSettings(s, Root());
    }
    // Loads a settings file holding one SYSTEM-SECTION key.
    void LoadWithSystemKey(const std::string& key, const std::string& value) {
        WriteFile(SettingsFile(), "[SYSTEM-SECTION]\n" + key + "=" + value + "\n");
        // Reset first, so that a value left by the previous case cannot pass for the one just
        // loaded.
        s = KeyerSettings{};
        LoadAll();
    }

    KeyerSettings s;
    GroupBoxes boxes;
};

TEST_F(Settings, FilesLiveInTheDataFolder) {
    EXPECT_EQ(SettingsFile(), Root() / "DVKData" / "VESK-2.VESK");
    EXPECT_EQ(GroupsFile(), Root() / "DVKData" / "VESK-2-GROUPS.VESK");
}

TEST_F(Settings, AnEmptySettingsFileGivesEveryDefault) {
    WriteFile(SettingsFile(), "");
    // Start from values that differ from every default.
    s.Window = {5, 6, false, 3, true};
    s.Port = {false, false, false, 4, false, false, false};
    s.Group.LastGroup = "x";
    s.Group.LastMessage = "y";
    s.Group.OpMode = false;
    s.Group.IDPause = true;
    s.Group.IDSynch = false;
    s.Wave = {"a", "b", 101, 101, 1, 2};
    s.News = {"p", "m", "5", false, true};
    LoadAll();

    EXPECT_EQ(s.Window.FormTop, 0);
    EXPECT_EQ(s.Window.FormLeft, 0);
    EXPECT_TRUE(s.Window.ViewMode);
    EXPECT_EQ(s.Window.ViewStyle, 1);
    EXPECT_FALSE(s.Window.StayOnTop);
    EXPECT_TRUE(s.Port.IOEnabled);
    EXPECT_TRUE(s.Port.RTSEnabled);
    EXPECT_TRUE(s.Port.DTREnabled);
    EXPECT_TRUE(s.Port.DSREnabled);
    EXPECT_TRUE(s.Port.CTSEnabled);
    EXPECT_TRUE(s.Port.AutoFind);
    EXPECT_EQ(s.Port.PortNumber, 1);
    EXPECT_TRUE(s.Group.OpMode);
    EXPECT_FALSE(s.Group.IDPause);
    EXPECT_TRUE(s.Group.IDSynch);
    EXPECT_EQ(s.Wave.TXMsgLen, 10000);
    EXPECT_EQ(s.Wave.RXLoopLen, 15000);
    EXPECT_EQ(s.Wave.TXFormatIndex, 203);
    EXPECT_EQ(s.Wave.RXFormatIndex, 203);
    // The numbers in the text agree with one another: 2 channels of 16 bits make blocks of 4
    // bytes, and 11025 blocks a second make 44100 bytes a second.
    EXPECT_EQ(s.Wave.TXFormat,
              "alignment 4 bitspersample 16 samplespersec 11025 channels 2 bytespersec 44100");
    EXPECT_EQ(s.Wave.RXFormat, s.Wave.TXFormat);
    EXPECT_FALSE(s.News.NewsID);
    EXPECT_EQ(s.News.NewsVol, "1000");
    EXPECT_EQ(s.Group.LastGroup, "");
    EXPECT_EQ(s.Group.LastMessage, "");
    EXPECT_EQ(s.News.NewsMsg, "");
    EXPECT_EQ(s.News.NewsPath, "");
    // The box values are kept as text, like the news volume, so their defaults are strings and not
    // numbers.
    EXPECT_EQ(boxes.DelayText, (std::array<std::string, 4>{"1", "1", "1", "1"}));
    EXPECT_EQ(boxes.LoopsText, (std::array<std::string, 4>{"1", "1", "1", "1"}));
}

TEST_F(Settings, AMissingSettingsFileIsCreatedEmpty) {
    LoadAll();
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    // The defaults go to the fields only. The new file stays empty until a save writes values to
    // it.
    EXPECT_EQ(ReadFile(SettingsFile()), "");
    EXPECT_EQ(s.Port.PortNumber, 1);
}

TEST_F(Settings, FormatNumbersOutsideTheTwelveBecome203) {
    struct Case {
        const char* stored;
        int16_t expected;
    };
    // The cases fit two runs of six, 101 to 106 and 201 to 206: 100 lies just before the first,
    // 150 between them and 207 just past the second. Text that is no number ends at 203 as well.
    const Case cases[] = {{"101", 101}, {"206", 206}, {"105", 105},  {"100", 203}, {"0", 203},
                          {"150", 203}, {"207", 203}, {"-101", 203}, {"abc", 203}, {"", 203}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(SettingsFile(), std::string("[SYSTEM-SECTION]\nDVK-TX-INDEX=") + c.stored +
                                      "\nDVK-RX-INDEX=" + c.stored + "\n");
        s = KeyerSettings{};
        LoadMainSettings(s, boxes, Root());
        EXPECT_EQ(s.Wave.TXFormatIndex, c.expected);
        EXPECT_EQ(s.Wave.RXFormatIndex, c.expected);
        EXPECT_EQ(s.Wave.TXFormat, WaveFormatText(c.expected));
        EXPECT_EQ(s.Wave.RXFormat, WaveFormatText(c.expected));
    }
    // One channel of 16 bits makes blocks of 2 bytes, and 44100 of them a second make 88200 bytes
    // a second.
    EXPECT_EQ(WaveFormatText(101),
              "alignment 2 bitspersample 16 samplespersec 44100 channels 1 bytespersec 88200");
}

TEST_F(Settings, BooleansReadFromWordsInAnyCaseOrFromNumbers) {
    struct Case {
        const char* stored;
        bool stayOnTop;  // default False
        bool ioEnabled;  // default True
    };
    // Each text goes to two keys with opposite defaults, which tells a value that was read from
    // one that fell back. "yes" gives false and true, so it was not understood, while "7" gives
    // true for both. The numbers 7, -1 and 1.5 read as true and 0 as false.
    const Case cases[] = {
        {"true", true, true}, {"FALSE", false, false}, {"True", true, true},
        {"0", false, false},  {"7", true, true},       {"-1", true, true},
        {"yes", false, true}, {"", false, true},       {"1.5", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(SettingsFile(), std::string("[SYSTEM-SECTION]\nSTAY-ON-TOP=") + c.stored +
                                      "\nIO-ENABLED=" + c.stored + "\n");
        s = KeyerSettings{};
        LoadAll();
        EXPECT_EQ(s.Window.StayOnTop, c.stayOnTop);
        EXPECT_EQ(s.Port.IOEnabled, c.ioEnabled);
    }
}

TEST_F(Settings, NumbersThatDoNotConvertOrDoNotFitTheirFieldGiveTheDefault) {
    struct Case {
        const char* key;
        const char* stored;
        // Reads one field as a long long, which holds the 16-bit and 32-bit fields alike, so that
        // a single table can cover them.
        std::function<long long(const KeyerSettings&)> field;
        long long expected;
    };
    auto viewStyle = [](const KeyerSettings& k) { return k.Window.ViewStyle; };
    auto port = [](const KeyerSettings& k) { return k.Port.PortNumber; };
    auto txLen = [](const KeyerSettings& k) { return k.Wave.TXMsgLen; };
    auto top = [](const KeyerSettings& k) { return k.Window.FormTop; };
    // The limits are those of the field's type. 32767 fits the 16-bit port number, while 32768
    // gives the default 1 and does not wrap round to -32768. The message length has 32 bits, so
    // its first value out of range is 2147483648. "12s" is refused as a whole and not read as 12.
    const Case cases[] = {
        {"VIEW-STYLE", "3", viewStyle, 3},
        {"VIEW-STYLE", "40000", viewStyle, 1},
        {"VIEW-STYLE", "three", viewStyle, 1},
        {"IO-PORT", "32767", port, 32767},
        {"IO-PORT", "32768", port, 1},
        {"IO-PORT", "-32768", port, -32768},
        {"IO-PORT", "-32769", port, 1},
        {"IO-PORT", "2.5", port, 2},  // halves round to even
        {"IO-PORT", "3.5", port, 4},
        {"DVK-TX-MSG-LEN", "30000", txLen, 30000},
        {"DVK-TX-MSG-LEN", "2147483648", txLen, 10000},
        {"DVK-TX-MSG-LEN", "12s", txLen, 10000},
        {"DVK-FORM-TOP", "-2400", top, -2400},
        {"DVK-FORM-TOP", "", top, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        LoadWithSystemKey(c.key, c.stored);
        EXPECT_EQ(c.field(s), c.expected);
    }
}

TEST_F(Settings, LengthsOutsideTheDialogsRangesBecomeTheDialogsValues) {
    struct Case {
        const char* stored;
        int32_t txLen;  // 4000 to 30000, else 8000
        int32_t rxLen;  // 15000 to 60000, else 15000
    };
    // The same text goes to both keys, so one row tests two ranges: 14999 is valid as a transmit
    // length but one short of the receive minimum. For the transmit length two fallbacks differ: a
    // number out of range, such as 3999, gives 8000, while text that is no number gives the
    // default 10000.
    const Case cases[] = {
        {"4000", 4000, 15000},   {"3999", 8000, 15000},       {"30000", 30000, 30000},
        {"30001", 8000, 30001},  {"15000", 15000, 15000},     {"14999", 14999, 15000},
        {"60000", 8000, 60000},  {"60001", 8000, 15000},      {"0", 8000, 15000},
        {"-20000", 8000, 15000}, {"2000000000", 8000, 15000}, {"2147483647", 8000, 15000},
        {"x", 10000, 15000},  // no number: the defaults, which lie inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(SettingsFile(), std::string("[SYSTEM-SECTION]\nDVK-TX-MSG-LEN=") + c.stored +
                                      "\nDVK-RX-LOOP-LEN=" + c.stored + "\n");
        s = KeyerSettings{};
        LoadMainSettings(s, boxes, Root());
        EXPECT_EQ(s.Wave.TXMsgLen, c.txLen);
        EXPECT_EQ(s.Wave.RXLoopLen, c.rxLen);
    }
}

TEST_F(Settings, LoadReadsEveryKeyIntoItsField) {
    // Every value differs from its default, so a key that is not read, or is read into the wrong
    // field, shows up below.
    WriteFile(SettingsFile(),
              "[USER-SECTION]\nLAST-GROUP=Contest\nLAST-MESSAGE=CQ Call\n"
              "[SYSTEM-SECTION]\nDVK-FORM-TOP=1200\nDVK-FORM-LEFT=3000\nVIEW-MODE=False\n"
              "VIEW-STYLE=4\nSTAY-ON-TOP=True\nIO-ENABLED=False\nIO-RTS-ENABLED=False\n"
              "IO-DTR-ENABLED=False\nIO-PORT=3\nIO-AUTO-FIND=False\nIO-DSR-ENABLED=False\n"
              "IO-CTS-ENABLED=False\nOP-MODE=False\nDVK-ID-PAUSE=True\nDVK-ID-SYNCH=False\n"
              "DVK-TX-MSG-LEN=20000\nDVK-RX-LOOP-LEN=60000\nDVK-TX-INDEX=101\n"
              "DVK-RX-INDEX=205\nNEWS-ID=True\nNEWS-MSG=news.mp3\nNEWS-PATH=/srv/news\n"
              "NEWS-VOL=500\n");
    LoadAll();
    EXPECT_EQ(s.Group.LastGroup, "Contest");
    EXPECT_EQ(s.Group.LastMessage, "CQ Call");
    EXPECT_EQ(s.Window.FormTop, 1200);
    EXPECT_EQ(s.Window.FormLeft, 3000);
    EXPECT_FALSE(s.Window.ViewMode);
    EXPECT_EQ(s.Window.ViewStyle, 4);
    EXPECT_TRUE(s.Window.StayOnTop);
    EXPECT_FALSE(s.Port.IOEnabled);
    EXPECT_FALSE(s.Port.RTSEnabled);
    EXPECT_FALSE(s.Port.DTREnabled);
    EXPECT_EQ(s.Port.PortNumber, 3);
    EXPECT_FALSE(s.Port.AutoFind);
    EXPECT_FALSE(s.Port.DSREnabled);
    EXPECT_FALSE(s.Port.CTSEnabled);
    EXPECT_FALSE(s.Group.OpMode);
    EXPECT_TRUE(s.Group.IDPause);
    EXPECT_FALSE(s.Group.IDSynch);
    EXPECT_EQ(s.Wave.TXMsgLen, 20000);
    EXPECT_EQ(s.Wave.RXLoopLen, 60000);
    EXPECT_EQ(s.Wave.TXFormatIndex, 101);
    EXPECT_EQ(s.Wave.RXFormatIndex, 205);
    // The file holds only the index. The format text is derived from it during the load.
    EXPECT_EQ(s.Wave.RXFormat, WaveFormatText(205));
    EXPECT_TRUE(s.News.NewsID);
    EXPECT_EQ(s.News.NewsMsg, "news.mp3");
    EXPECT_EQ(s.News.NewsPath, "/srv/news");
    EXPECT_EQ(s.News.NewsVol, "500");
}

TEST_F(Settings, QuotedValuesOfAHandEditedFileReadAsTheirText) {
    // Both kinds of quotes must come off before the conversion. With its quotes on, "False" would
    // be no boolean word and IO-ENABLED would fall back to True.
    WriteFile(SettingsFile(),
              "[USER-SECTION]\r\nLAST-GROUP=\"CQ\"\r\n"
              "[SYSTEM-SECTION]\r\nIO-ENABLED=\"False\"\r\nIO-PORT='4'\r\n"
              "DVK-TX-INDEX=\"101\"\r\nNEWS-VOL=\"500\"\r\n");
    LoadAll();
    EXPECT_EQ(s.Group.LastGroup, "CQ");
    EXPECT_FALSE(s.Port.IOEnabled);  // VOX MODE, as the user chose
    EXPECT_EQ(s.Port.PortNumber, 4);
    EXPECT_EQ(s.Wave.TXFormatIndex, 101);
    EXPECT_EQ(s.News.NewsVol, "500");
}

TEST_F(Settings, GroupValuesFillTheBoxesAndOutOfRangeValuesReadAsOne) {
    // Delays run from 1 to 30 and loops from 1 to 99, so the delays 31, 0 and x and the loop count
    // 100 all read as 1. The box gets the number written anew, which is why 007 appears as 7.
    WriteFile(GroupsFile(),
              "[Contest]\nOP-MODE=False\nMESSAGE-1-DELAY=30\nMESSAGE-1-LOOPS=99\n"
              "MESSAGE-2-LOOPS=5\nMESSAGE-2-DELAY=31\nMESSAGE-3-DELAY=0\nMESSAGE-3-LOOPS=100\n"
              "MESSAGE-4-DELAY=x\nMESSAGE-4-LOOPS=007\n");
    GroupState g;
    // Written in lower case although the section is [Contest]: section names match without regard
    // to case.
    g.LastGroup = "contest";
    LoadGroupValues(g, boxes, Root());
    EXPECT_FALSE(g.OpMode);
    EXPECT_EQ(boxes.DelayText, (std::array<std::string, 4>{"30", "1", "1", "1"}));
    EXPECT_EQ(boxes.LoopsText, (std::array<std::string, 4>{"99", "5", "1", "7"}));

    // The same g and boxes are used again. A group without a section has to reset them, or the
    // values of Contest would appear under another group's name.
    g.LastGroup = "No Such Group";
    LoadGroupValues(g, boxes, Root());
    EXPECT_TRUE(g.OpMode);
    EXPECT_EQ(boxes.DelayText, (std::array<std::string, 4>{"1", "1", "1", "1"}));
    EXPECT_EQ(boxes.LoopsText, (std::array<std::string, 4>{"1", "1", "1", "1"}));
}

TEST_F(Settings, AtStartUpTheGroupsOpModeIsReplacedBySystemSectionsOpMode) {
    WriteFile(SettingsFile(), "[USER-SECTION]\nLAST-GROUP=Net\n[SYSTEM-SECTION]\nOP-MODE=True\n");
    WriteFile(GroupsFile(), "[Net]\nOP-MODE=False\nMESSAGE-2-LOOPS=5\n");
    // LAST-GROUP names Net, so this call reads both files and meets two values for OP-MODE: False
    // in the group and True in the system section. The latter is the one that stays.
    LoadMainSettings(s, boxes, Root());
    EXPECT_TRUE(s.Group.OpMode);
    EXPECT_EQ(boxes.LoopsText[1], "5");  // the group's boxes were read on the way
}

TEST_F(Settings, SaveMainSettingsWritesAFreshFileInItsOrder) {
    s.Group.LastGroup = "Contest";
    s.Group.LastMessage = "CQ";
    s.Window.FormTop = 1500;
    s.Window.FormLeft = -200;
    s.Group.IDSynch = false;
    boxes.DelayText = {"2", "07", "30", "1"};  // written as the boxes hold them
    boxes.LoopsText = {"3", "1", "1", "99"};
    SaveMainSettings(s, boxes, Root());
    // Two values are not stored as they are held: FormLeft -200 becomes 100, and IDSynch false
    // becomes DVK-ID-SYNCH=True. No IO keys appear, since the port block has a save of its own.
    EXPECT_EQ(ReadFile(SettingsFile()),
              "[USER-SECTION]\nLAST-GROUP=Contest\nLAST-MESSAGE=CQ\n"
              "[SYSTEM-SECTION]\nSTAY-ON-TOP=False\nDVK-TX-MSG-LEN=10000\n"
              "DVK-RX-LOOP-LEN=15000\nDVK-FORM-TOP=1500\nDVK-FORM-LEFT=100\nOP-MODE=True\n"
              "DVK-ID-PAUSE=False\nDVK-ID-SYNCH=True\nVIEW-STYLE=1\nVIEW-MODE=True\n"
              "DVK-RX-INDEX=203\nDVK-TX-INDEX=203\nNEWS-ID=False\n");
    // 07 goes out as typed. A later load would turn it into 7, as loading writes each number anew.
    EXPECT_EQ(ReadFile(GroupsFile()),
              "[Contest]\nOP-MODE=True\nMESSAGE-1-DELAY=2\nMESSAGE-1-LOOPS=3\n"
              "MESSAGE-2-DELAY=07\nMESSAGE-2-LOOPS=1\nMESSAGE-3-DELAY=30\nMESSAGE-3-LOOPS=1\n"
              "MESSAGE-4-DELAY=1\nMESSAGE-4-LOOPS=99\n");
}

TEST_F(Settings, NegativeWindowPositionsAreSavedAs100) {
    struct Case {
        int32_t twips;
        const char* stored;
    };
    // Only negative positions are replaced, and 0 stays 0. The change is made on saving: a
    // negative number already in the file loads as it is, as the -2400 case further up shows.
    const Case cases[] = {{-200, "100"}, {-1, "100"}, {0, "0"}, {2400, "2400"}};
    for (const auto& c : cases) {
        s.Window.FormTop = c.twips;
        s.Window.FormLeft = c.twips;
        SaveMainSettings(s, boxes, Root());
        KeyerSettings back;
        LoadMainSettings(back, boxes, Root());
        EXPECT_EQ(std::to_string(back.Window.FormTop), c.stored) << c.twips;
        EXPECT_EQ(std::to_string(back.Window.FormLeft), c.stored) << c.twips;
    }
}

TEST_F(Settings, IdSynchIsWrittenTrueOnlyWhenTheFlagWasUsedUp) {
    WriteFile(SettingsFile(), "[SYSTEM-SECTION]\nDVK-ID-SYNCH=False\n");
    // While the flag is still true, the save leaves the key alone, so the False in the file stays
    // although the field says true.
    s.Group.IDSynch = true;
    SaveMainSettings(s, boxes, Root());
    EXPECT_NE(ReadFile(SettingsFile()).find("DVK-ID-SYNCH=False\n"), std::string::npos);

    // Without a stored key there is nothing to keep, and the save must not add one.
    std::filesystem::remove(SettingsFile());
    SaveMainSettings(s, boxes, Root());
    EXPECT_EQ(ReadFile(SettingsFile()).find("DVK-ID-SYNCH"), std::string::npos);

    // A false flag is stored as True, so the next start loads it as set again.
    s.Group.IDSynch = false;
    SaveMainSettings(s, boxes, Root());
    EXPECT_NE(ReadFile(SettingsFile()).find("DVK-ID-SYNCH=True\n"), std::string::npos);
}

TEST_F(Settings, AnEmptyLastGroupAtExitKeepsTheStoredGroup) {
    const std::string groups = "[Net]\nOP-MODE=False\n";
    WriteFile(SettingsFile(), "[USER-SECTION]\nLAST-GROUP=Net\nLAST-MESSAGE=old\n");
    WriteFile(GroupsFile(), groups);
    // An empty group name means that no group is chosen. LAST-GROUP keeps its stored value,
    // LAST-MESSAGE is still written, and the groups file is not touched.
    s.Group.LastGroup = "";
    s.Group.LastMessage = "new";
    SaveMainSettings(s, boxes, Root());
    const std::string saved = ReadFile(SettingsFile());
    // rfind with position 0 can match only at the start, so this checks how the file begins.
    EXPECT_EQ(saved.rfind("[USER-SECTION]\nLAST-GROUP=Net\nLAST-MESSAGE=new\n", 0), 0u) << saved;
    EXPECT_EQ(ReadFile(GroupsFile()), groups);
}

TEST_F(Settings, SavingKeepsUnknownKeysCommentsAndOrderInPlace) {
    WriteFile(SettingsFile(),
              "; station settings\r\n[SYSTEM-SECTION]\r\nIO-PORT=2\r\nMY-OWN-KEY=42\r\n"
              "NEWS-VOL=300\r\n\r\n[USER-SECTION]\r\nLAST-MESSAGE=x\r\n");
    // Loading first gives the port fields what the file holds, or their defaults, so the port
    // number is the only stored value that the save changes.
    LoadAll();
    s.Port.PortNumber = 4;
    SavePortSettings(s, Root());
    // IO-PORT changes where it stands. The six keys that were absent join the end of their
    // section, before the blank line that separates it from the next one, and take over the file's
    // CRLF line endings.
    EXPECT_EQ(ReadFile(SettingsFile()),
              "; station settings\r\n[SYSTEM-SECTION]\r\nIO-PORT=4\r\nMY-OWN-KEY=42\r\n"
              "NEWS-VOL=300\r\nIO-AUTO-FIND=True\r\nIO-ENABLED=True\r\nIO-DTR-ENABLED=True\r\n"
              "IO-RTS-ENABLED=True\r\nIO-DSR-ENABLED=True\r\nIO-CTS-ENABLED=True\r\n\r\n"
              "[USER-SECTION]\r\nLAST-MESSAGE=x\r\n");
}

TEST_F(Settings, SavePortSettingsWritesItsKeysThenClosesThePort) {
    s.Port.PortNumber = 7;
    s.Port.RTSEnabled = false;
    // Filled by the callback with the file as it is at that moment. The new values in it show that
    // the write was finished before the port is closed.
    std::string fileWhenClosed;
    SavePortSettings(s, Root(), [&] { fileWhenClosed = ReadFile(SettingsFile()); });
    EXPECT_EQ(fileWhenClosed,
              "[SYSTEM-SECTION]\nIO-AUTO-FIND=True\nIO-ENABLED=True\nIO-PORT=7\n"
              "IO-DTR-ENABLED=True\nIO-RTS-ENABLED=False\nIO-DSR-ENABLED=True\n"
              "IO-CTS-ENABLED=True\n");

    // The exit save closes the port once the file holds its values too.
    s.Group.LastMessage = "CQ";
    s.Port.PortNumber = 8;
    // Cleared so that the text of the first save cannot satisfy the checks below.
    fileWhenClosed.clear();
    SaveExitSettings(s, boxes, Root(), [&] { fileWhenClosed = ReadFile(SettingsFile()); });
    EXPECT_NE(fileWhenClosed.find("LAST-MESSAGE=CQ\n"), std::string::npos) << fileWhenClosed;
    EXPECT_NE(fileWhenClosed.find("IO-PORT=8\n"), std::string::npos) << fileWhenClosed;
}

TEST_F(Settings, FormatAndNewsSettingsAreWrittenInTheirOrder) {
    s.Wave.TXFormatIndex = 101;
    s.Wave.RXFormatIndex = 206;
    s.Port.AutoFind = false;
    s.News.NewsMsg = "bulletin.mp3";
    s.News.NewsPath = "/home/op/news";
    SaveFormatSettings(s, Root());
    SaveNewsSettings(s, Root());
    // The receive index comes before the transmit index, and IO-AUTO-FIND is written along with
    // them. NEWS-ID is absent because the main save is the one that writes it.
    EXPECT_EQ(ReadFile(SettingsFile()),
              "[SYSTEM-SECTION]\nDVK-RX-INDEX=206\nDVK-TX-INDEX=101\nIO-AUTO-FIND=False\n"
              "NEWS-MSG=bulletin.mp3\nNEWS-PATH=/home/op/news\nNEWS-VOL=1000\n");
}

TEST_F(Settings, WhatIsSavedLoadsBackTheSame) {
    // The values lie inside the accepted ranges and the positions are not negative, so nothing is
    // replaced on the way. IDSynch is left out of the comparison, since it is not stored as held.
    s.Window = {1440, 2880, false, 3, true};
    s.Port = {false, false, true, 12, false, true, false};
    s.Group.LastGroup = "Field Day";
    s.Group.LastMessage = "Exchange";
    s.Group.OpMode = false;
    s.Group.IDPause = true;
    s.Wave.TXFormatIndex = 102;
    s.Wave.RXFormatIndex = 204;
    s.Wave.TXMsgLen = 30000;
    s.Wave.RXLoopLen = 45000;
    s.News.NewsID = true;
    s.News.NewsVol = "750";
    s.News.NewsMsg = "a.mp3";
    boxes.DelayText = {"5", "10", "15", "20"};
    boxes.LoopsText = {"2", "4", "6", "8"};
    SaveMainSettings(s, boxes, Root());
    SavePortSettings(s, Root());
    SaveNewsSettings(s, Root());

    // Fresh objects, so a value that was not stored would show up as its default.
    KeyerSettings back;
    GroupBoxes backBoxes;
    LoadMainSettings(back, backBoxes, Root());
    LoadNewsSettings(back, Root());
    LoadPortSettings(back, Root());
    EXPECT_EQ(back.Window.FormTop, 1440);
    EXPECT_EQ(back.Window.FormLeft, 2880);
    EXPECT_FALSE(back.Window.ViewMode);
    EXPECT_EQ(back.Window.ViewStyle, 3);
    EXPECT_TRUE(back.Window.StayOnTop);
    EXPECT_FALSE(back.Port.IOEnabled);
    EXPECT_FALSE(back.Port.RTSEnabled);
    EXPECT_TRUE(back.Port.DTREnabled);
    EXPECT_EQ(back.Port.PortNumber, 12);
    EXPECT_FALSE(back.Port.AutoFind);
    EXPECT_TRUE(back.Port.DSREnabled);
    EXPECT_FALSE(back.Port.CTSEnabled);
    EXPECT_EQ(back.Group.LastGroup, "Field Day");
    EXPECT_EQ(back.Group.LastMessage, "Exchange");
    EXPECT_FALSE(back.Group.OpMode);
    EXPECT_TRUE(back.Group.IDPause);
    EXPECT_EQ(back.Wave.TXFormatIndex, 102);
    EXPECT_EQ(back.Wave.RXFormatIndex, 204);
    EXPECT_EQ(back.Wave.TXMsgLen, 30000);
    EXPECT_EQ(back.Wave.RXLoopLen, 45000);
    EXPECT_TRUE(back.News.NewsID);
    EXPECT_EQ(back.News.NewsVol, "750");
    EXPECT_EQ(back.News.NewsMsg, "a.mp3");
    EXPECT_EQ(backBoxes.DelayText, boxes.DelayText);
    EXPECT_EQ(backBoxes.LoopsText, boxes.LoopsText);
}

// The opens an inotify watch has seen since it was last read: of the
// watched file, or (watching a folder) of the file named.
int OpensSeen(int watch, const std::string& name = {}) {
    // Reading takes the events off the queue, so each call counts from where the previous one
    // stopped.
    int count = 0;
    // The bytes are read as inotify_event structures, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    // The watch has to be non-blocking: the loop ends when the queue is empty and read returns -1.
    // On a blocking descriptor it would wait there for ever.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            // Events differ in length: the fixed header is followed by len bytes of name, so the
            // next one starts at the header size plus len. When a file itself is watched, len is 0
            // and there is no name to compare.
            auto* e = reinterpret_cast<inotify_event*>(p);
            if ((e->mask & IN_OPEN) && (name.empty() || (e->len > 0 && name == e->name)))
                ++count;
            p += sizeof(inotify_event) + e->len;
        }
    return count;
}

// Each load routine reads many keys from one reading of the file: a large
// hand-edited file costs one reading per routine, not one per key.
TEST_F(Settings, EachLoadRoutineOpensTheSettingsFileOnce) {
    WriteFile(SettingsFile(), "[SYSTEM-SECTION]\nIO-PORT=5\nNEWS-MSG=a.mp3\nVIEW-STYLE=3\n");
    WriteFile(GroupsFile(), "[Contest]\nOP-MODE=False\n");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Closes are watched too: identical events in a row would be merged.
    ASSERT_GE(::inotify_add_watch(watch, SettingsFile().c_str(), IN_OPEN | IN_CLOSE), 0);
    auto opens = [&] { return OpensSeen(watch); };
    s.Group.LastGroup = "Contest";
    LoadMainSettings(s, boxes, Root());
    // One open although this routine reads window, group and format keys: they all come from a
    // single reading of the file.
    EXPECT_EQ(opens(), 1);
    LoadNewsSettings(s, Root());
    EXPECT_EQ(opens(), 1);
    LoadPortSettings(s, Root());
    EXPECT_EQ(opens(), 1);
    ::close(watch);
    EXPECT_EQ(s.Port.PortNumber, 5);
    EXPECT_EQ(s.News.NewsMsg, "a.mp3");
    EXPECT_EQ(s.Window.ViewStyle, 3);
}

// A hand-edited settings file of tens of megabytes (a section of half a
// million keys the keyer does not know): start-up's loads and each batched save read
// it once, and a save keeps every line it does not change.
TEST_F(Settings, AnEnormousSettingsFileIsReadOncePerLoadAndSaveAndKeptWhole) {
    std::string bulk = "[HAND-EDITED]\r\n";
    for (int i = 0; i < 500'000; ++i)
        bulk += "KEY-" + std::to_string(i) + "=a value of the hand-edited section\r\n";
    // A line takes 42 to 47 bytes, so half a million make about 23.4 million, above the 20 MiB
    // (20,971,520 bytes) required here.
    ASSERT_GT(bulk.size(), 20u << 20);
    WriteFile(SettingsFile(), "[SYSTEM-SECTION]\r\nIO-PORT=5\r\nVIEW-STYLE=3\r\n" + bulk);
    WriteFile(GroupsFile(), "[Contest]\r\nOP-MODE=False\r\n");
    // The folder is watched: each save replaces the file with a new one.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (Root() / "DVKData").c_str(), IN_OPEN | IN_CLOSE), 0);
    // Events from a watched folder carry the name of the file. Filtering by it leaves out the
    // groups file and the temporary files of the saves.
    auto opens = [&] { return OpensSeen(watch, SettingsFile().filename().string()); };
    s.Group.LastGroup = "Contest";
    LoadAll();
    EXPECT_EQ(opens(), 3) << "one reading per load routine";
    EXPECT_EQ(s.Port.PortNumber, 5);
    EXPECT_EQ(s.Window.ViewStyle, 3);

    s.Port.PortNumber = 7;
    s.Wave.TXFormatIndex = 105;
    // A save returns a value that tests false when all went well and otherwise holds the path of
    // the file it could not write.
    ASSERT_FALSE(SaveExitSettings(s, boxes, Root()));
    // The new text is written under a temporary name and then moved into place, so the one open
    // counted here is the reading of the old text.
    EXPECT_EQ(opens(), 1) << "the exit save";
    ASSERT_FALSE(SaveApplySettings(s, Root()));
    EXPECT_EQ(opens(), 1) << "the settings dialog's Apply";
    ::close(watch);

    const std::string saved = ReadFile(SettingsFile());
    EXPECT_NE(saved.find("IO-PORT=7\r\n"), std::string::npos);
    EXPECT_NE(saved.find("DVK-TX-INDEX=105\r\n"), std::string::npos);
    // Searching for the whole section as one run of bytes fails if a single line in it is altered,
    // lost or moved.
    EXPECT_NE(saved.find(bulk), std::string::npos) << "the section the keyer does not know changed";
}

TEST_F(Settings, AMissingDataFolderGivesDefaultsAndNoWrites) {
    std::filesystem::remove_all(Root() / "DVKData");
    // Differs from the default of 1, so the check after the load shows that the field was really
    // set.
    s.Window.ViewStyle = 3;
    LoadAll();
    EXPECT_EQ(s.Window.ViewStyle, 1);
    // Neither save may bring the folder back. With nowhere to write, they must return without
    // leaving anything on disk.
    SaveMainSettings(s, boxes, Root());
    SavePortSettings(s, Root());
    EXPECT_FALSE(std::filesystem::exists(Root() / "DVKData"));
}

// The exit save's two files before and after, for the interruption tests.
constexpr const char* kOldSettings =
    "; hand-written\r\n[USER-SECTION]\r\nLAST-GROUP=Net\r\nLAST-MESSAGE=CQ\r\n"
    "[SYSTEM-SECTION]\r\nSTAY-ON-TOP=True\r\nDVK-TX-MSG-LEN=20000\r\n"
    "DVK-RX-LOOP-LEN=30000\r\nDVK-FORM-TOP=10\r\nDVK-FORM-LEFT=20\r\nOP-MODE=False\r\n"
    "DVK-ID-PAUSE=True\r\nVIEW-STYLE=2\r\nVIEW-MODE=False\r\nDVK-RX-INDEX=101\r\n"
    "DVK-TX-INDEX=102\r\nNEWS-ID=True\r\nIO-ENABLED=False\r\nIO-PORT=3\r\n";
// The section is that of the group ChangeEveryExitValue selects, so the exit save has to change
// this file as well as the settings file.
constexpr const char* kOldGroups = "[Contest]\r\nOP-MODE=False\r\nMESSAGE-1-LOOPS=9\r\n";

// Together with the defaults of fields not set here, such as OpMode, these values differ from
// those in kOldSettings, so a file holding some of each cannot pass for the old or the new state.
// The port fields are left to the caller.
void ChangeEveryExitValue(KeyerSettings& s, GroupBoxes& boxes) {
    s.Group.LastGroup = "Contest";
    s.Group.LastMessage = "Exchange";
    s.Group.IDSynch = false;
    s.Window = {3000, 4000, true, 1, false};
    s.Wave.TXMsgLen = 10000;
    s.Wave.RXLoopLen = 15000;
    s.Wave.TXFormatIndex = s.Wave.RXFormatIndex = 203;
    boxes.LoopsText = {"3", "4", "5", "6"};
}

TEST_F(Settings, AnExitSaveKilledAtAnyMomentLeavesTheOldValuesOrTheNewNeverAMix) {
    ChangeEveryExitValue(s, boxes);
    s.Port.IOEnabled = true;
    s.Port.PortNumber = 5;
    // What a save that is not interrupted writes.
    WriteFile(SettingsFile(), kOldSettings);
    WriteFile(GroupsFile(), kOldGroups);
    ASSERT_FALSE(SaveExitSettings(s, boxes, Root()));
    const std::string newSettings = ReadFile(SettingsFile());
    const std::string newGroups = ReadFile(GroupsFile());
    // If both states were equal, the comparisons in the loop below would prove nothing.
    ASSERT_NE(newSettings, kOldSettings);

    // The save is killed just before its k-th rename, when the temporary file
    // is complete beside the file: the hardest moment for the files.
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        WriteFile(SettingsFile(), kOldSettings);
        WriteFile(GroupsFile(), kOldGroups);
        // The save runs in a child process, so that SIGKILL ends that process and not the test
        // itself.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int renames = 0;
            // The hook is called before each replacement, and returning true lets it go ahead. The
            // exit save replaces the groups file and then the settings file: k = 1 stops it before
            // either, k = 2 between the two, and from k = 3 on it runs to its end.
            SetBeforeReplaceHookForTesting([&](const std::filesystem::path&) {
                if (++renames == k) ::raise(SIGKILL);
                return true;
            });
            // The child must not return into the test framework, where TearDown would delete the
            // folder the parent still uses. The _exit that follows ends it at once.
            SaveExitSettings(s, boxes, Root());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string settings = ReadFile(SettingsFile());
        const std::string groups = ReadFile(GroupsFile());
        // Each file is judged by itself. A kill between the two replacements leaves new groups
        // beside old settings, and that is accepted.
        EXPECT_TRUE(settings == kOldSettings || settings == newSettings) << settings;
        EXPECT_TRUE(groups == kOldGroups || groups == newGroups) << groups;

        // A kill leaves its temporary file; the next start-up removes it and
        // nothing else.
        WriteFile(Root() / "DVKData" / ".VESK-2.VESK.notours.tmp", "");
        // The file just written has the same start and the same .tmp ending as a real leftover but
        // must survive, so the clean-up has to look at more than those two parts of the name.
        RemoveStaleSaveFiles(Root());
        std::vector<std::string> left = EntriesOf(Root() / "DVKData");
        EXPECT_EQ(left, (std::vector<std::string>{".VESK-2.VESK.notours.tmp", "VESK-2-GROUPS.VESK",
                                                  "VESK-2.VESK"}));
        std::filesystem::remove(Root() / "DVKData" / ".VESK-2.VESK.notours.tmp");
    }
}

TEST_F(Settings, EachSaveReplacesEachOfItsFilesOnce) {
    ChangeEveryExitValue(s, boxes);
    WriteFile(SettingsFile(), kOldSettings);
    WriteFile(GroupsFile(), kOldGroups);
    std::vector<std::string> replaced;
    SetBeforeReplaceHookForTesting([&](const std::filesystem::path& temp) {
        // Thirteen characters tell the two files apart, ".VESK-2.VESK." against ".VESK-2-GROUP",
        // and leave out the part of the temporary name that varies.
        replaced.push_back(temp.filename().string().substr(0, 13));
        return true;
    });
    SaveMainSettings(s, boxes, Root());
    // Something is changed before each save, because a save that finds nothing to change does not
    // write and would not be recorded.
    s.Port.PortNumber = 7;
    SavePortSettings(s, Root());
    s.News.NewsMsg = "b.mp3";
    SaveNewsSettings(s, Root());
    s.Wave.TXFormatIndex = 101;
    SaveFormatSettings(s, Root());
    boxes.DelayText = {"9", "9", "9", "9"};
    SaveGroupValues(s.Group, boxes, Root());
    // The exit save: the main values and the port block in one replacement.
    boxes.DelayText = {"8", "8", "8", "8"};
    s.Group.LastMessage = "Other";
    s.Port.PortNumber = 8;
    SaveExitSettings(s, boxes, Root());
    // The settings dialog's Apply: the formats and the port block together.
    s.Wave.RXFormatIndex = 105;
    s.Port.PortNumber = 9;
    SaveApplySettings(s, Root());
    // The hook holds a reference to the local vector, so it has to be taken out before the test
    // returns.
    SetBeforeReplaceHookForTesting({});
    // Seven saves make nine replacements. The main save and the exit save each replace the groups
    // file first and then the settings file, and the other five replace one file each.
    EXPECT_EQ(replaced,
              (std::vector<std::string>{".VESK-2-GROUP", ".VESK-2.VESK.", ".VESK-2.VESK.",
                                        ".VESK-2.VESK.", ".VESK-2.VESK.", ".VESK-2-GROUP",
                                        ".VESK-2-GROUP", ".VESK-2.VESK.", ".VESK-2.VESK."}));
    const std::string applied = ReadFile(SettingsFile());
    EXPECT_NE(applied.find("DVK-RX-INDEX=105"), std::string::npos);
    EXPECT_NE(applied.find("IO-PORT=9"), std::string::npos);
}

TEST_F(Settings, ASaveThatCannotWriteNamesTheFileAndChangesNothing) {
    // A settings file marked read-only is not replaced, whoever runs the keyer.
    WriteFile(SettingsFile(), kOldSettings);
    WriteFile(GroupsFile(), kOldGroups);
    // Puts the port block into the file first, so that the same save further down finds nothing to
    // change.
    ASSERT_FALSE(SavePortSettings(s, Root()));
    const std::string before = ReadFile(SettingsFile());
    ASSERT_EQ(::chmod(SettingsFile().c_str(), 0444), 0);
    ChangeEveryExitValue(s, boxes);
    // The file's mode alone would not prevent this, since replacing by rename needs write
    // permission on the folder and not on the file. The save therefore has to respect the mode
    // itself.
    EXPECT_EQ(SaveMainSettings(s, boxes, Root()), SettingsFile());
    // A save that changes nothing needs no write and does not fail.
    EXPECT_FALSE(SavePortSettings(s, Root()));
    // Now there is a change to write, so the same call that just passed must report the file.
    s.Port.PortNumber = 2;
    EXPECT_EQ(SavePortSettings(s, Root()), SettingsFile());
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    struct stat st {};
    ASSERT_EQ(::stat(SettingsFile().c_str(), &st), 0);
    // The mode is checked along with the content, since a replacement could bring a file with
    // other permissions.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_NE(ReadFile(GroupsFile()), kOldGroups);  // the groups file could be written

    // A read-only data folder: neither file can be replaced nor made.
    ASSERT_EQ(::chmod(SettingsFile().c_str(), 0644), 0);
    std::filesystem::remove(GroupsFile());
    // Creating or renaming a file needs write permission on its folder, so the 0644 of the
    // settings file does not help here. The permission is given back further down, as TearDown has
    // to empty this folder.
    ASSERT_EQ(::chmod((Root() / "DVKData").c_str(), 0555), 0);
    s.Group.LastMessage = "Other";
    // Both files fail in this save, and the settings file is the one it names.
    EXPECT_EQ(SaveMainSettings(s, boxes, Root()), SettingsFile());
    EXPECT_EQ(SaveGroupValues(s.Group, boxes, Root()), GroupsFile());
    ::chmod((Root() / "DVKData").c_str(), 0755);
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    EXPECT_FALSE(std::filesystem::exists(GroupsFile()));
}

// Takes the place of a real window and keeps the argument of each call in order.
struct RecordingShell : WindowShell {
    std::vector<bool> calls;
    void SetTopmost(bool topmost) override { calls.push_back(topmost); }
};

TEST_F(Settings, ApplyStayOnTopSetsTheWindowAsTheSettingSays) {
    RecordingShell shell;
    s.Window.StayOnTop = true;
    ApplyStayOnTop(s, shell);
    // Turning the setting off must reach the window as a call with false. If it were skipped, a
    // window once set on top would stay there.
    s.Window.StayOnTop = false;
    ApplyStayOnTop(s, shell);
    EXPECT_EQ(shell.calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vesk::test
