#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "store/clsINIManager.h"

namespace vesk::test {
namespace {

using Strings = std::vector<std::string>;

class IniManager : public TempFolderTest {
protected:
    // Writes the text to the test's INI file and points the manager at it.
    std::string UseFile(const std::string& text) {
        std::string path = PathOf("test.ini");
        WriteFile(path, text);
        ini.FileName(path);
        return path;
    }
    clsINIManager ini;
};

TEST_F(IniManager, FileNameCreatesAMissingFileEmptyAndNeverTouchesAnExistingOne) {
    const std::string fresh = PathOf("fresh.ini");
    ini.FileName(fresh);
    EXPECT_EQ(ini.FileName(), fresh);
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(ReadFile(fresh), "");

    const std::string existing = PathOf("existing.ini");
    WriteFile(existing, "[A]\r\nK=V");
    ini.FileName(existing);
    EXPECT_EQ(ReadFile(existing), "[A]\r\nK=V");
}

TEST_F(IniManager, FileNameRaisesWhenTheFileCannotBeCreated) {
    EXPECT_THROW(ini.FileName(PathOf("no-such-folder/x.ini")), std::system_error);
}

TEST_F(IniManager, GetValueFindsNamesWithoutRegardToCaseAndTrimsTheValue) {
    auto f = UseFile("[System-Section]\n  Io-Port =   7  \nEMPTY=\n");
    EXPECT_EQ(ini.GetValue("SYSTEM-SECTION", "IO-PORT", "1", f), "7");
    EXPECT_EQ(ini.GetValue("system-section", "io-port", "1", f), "7");
    EXPECT_EQ(ini.GetValue("SYSTEM-SECTION", "EMPTY", "dflt", f), "");
}

TEST_F(IniManager, GetValueGivesTheDefaultExactlyForAnythingMissing) {
    auto f = UseFile("[A]\nK=V\n");
    EXPECT_EQ(ini.GetValue("A", "MISSING", " spaced default ", f), " spaced default ");
    EXPECT_EQ(ini.GetValue("B", "K", "d", f), "d");
    EXPECT_EQ(ini.GetValue("A", "K", "d", PathOf("absent.ini")), "d");
    EXPECT_EQ(ini.GetValue("A", "K", "d", Root().string()), "d");  // a folder, not a file
}

TEST_F(IniManager, GetValueReturnsOnlyWhatFitsTheValueBuffer) {
    struct Case {
        std::string stored, expected;
    };
    const std::string x254(254, 'x');
    const Case cases[] = {
        {x254, x254},
        {x254 + "yz", x254},
        {std::string(253, 'x') + " tail", std::string(253, 'x')},  // cut leaves a trailing blank
    };
    for (const auto& c : cases) {
        auto f = UseFile("[A]\nK=" + c.stored + "\n");
        EXPECT_EQ(ini.GetValue("A", "K", "d", f), c.expected) << c.stored.size();
    }
}

TEST_F(IniManager, GetValueRemovesOnePairOfMatchingQuotesAsTheProfileFunctionDoes) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"\"False\"", "False"},
        {"'101'", "101"},
        {"  \"CQ\"  ", "CQ"},        // blanks around the quotes go first
        {"\" spaced \"", "spaced"},  // blanks inside are trimmed afterwards
        {"\"\"", ""},
        {"\"\"x\"\"", "\"x\""},  // one pair only
        {"\"", "\""},            // a lone quote is no pair
        {"\"CQ'", "\"CQ'"},      // quotes that do not match stay
        {"\"CQ", "\"CQ"},
        {"CQ\"", "CQ\""},
        {"a \"b\" c", "a \"b\" c"},  // quotes inside a value stay
    };
    for (const auto& c : cases) {
        auto f = UseFile(std::string("[A]\r\nK=") + c.stored + "\r\n");
        EXPECT_EQ(ini.GetValue("A", "K", "d", f), c.expected) << c.stored;
    }
    // A quoted value longer than the buffer: the opening quote goes, the
    // closing one lies beyond the part that fits.
    auto f = UseFile("[A]\nK=\"" + std::string(300, 'x') + "\"\n");
    EXPECT_EQ(ini.GetValue("A", "K", "d", f), std::string(254, 'x'));
}

TEST_F(IniManager, WriteValueReplacesInPlaceAndKeepsEveryOtherLine) {
    const std::string before =
        "; settings\r\n"
        "[SYSTEM-SECTION]\r\n"
        "UNKNOWN = keep me \r\n"
        "io-port=3\r\n"
        "; trailing comment\r\n"
        "\r\n"
        "[USER-SECTION]\r\n"
        "LAST-GROUP=Contest\r\n";
    auto f = UseFile(before);
    EXPECT_TRUE(ini.WriteValue("SYSTEM-SECTION", "IO-PORT", "5", f));
    EXPECT_TRUE(
        ini.WriteValue("SYSTEM-SECTION", "UNKNOWN", "keep me", f));  // same value: line kept
    EXPECT_TRUE(ini.WriteValue("system-section", "NEW-KEY", "x", f));
    EXPECT_TRUE(ini.WriteValue("NEW-SECTION", "A", "1", f));
    EXPECT_EQ(ReadFile(f),
              "; settings\r\n"
              "[SYSTEM-SECTION]\r\n"
              "UNKNOWN = keep me \r\n"
              "io-port=5\r\n"
              "; trailing comment\r\n"
              "NEW-KEY=x\r\n"
              "\r\n"
              "[USER-SECTION]\r\n"
              "LAST-GROUP=Contest\r\n"
              "[NEW-SECTION]\r\n"
              "A=1\r\n");
}

TEST_F(IniManager, WriteValueKeepsLineFeedEndingsAndCompletesAnUnfinishedLastLine) {
    auto f = UseFile("[A]\nK=1");
    EXPECT_TRUE(ini.WriteValue("A", "L", "2", f));
    EXPECT_EQ(ReadFile(f), "[A]\nK=1\nL=2\n");
}

TEST_F(IniManager, LinesTheSaveDoesNotChangeKeepEveryByteOfTheirEndings) {
    // Odd endings from hand editing: CR CR LF, a CR LF line in a LF file, a
    // LF line in a CR LF file, a lone CR inside a line. A save that changes
    // another key keeps them all, however often it runs.
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"[A]\nX=1\r\r\nK=1\n", "[A]\nX=1\r\r\nK=2\n"},
        {"[A]\r\nX=1\r\r\nK=1\r\n", "[A]\r\nX=1\r\r\nK=2\r\n"},
        {"[A]\nX=1\r\nK=1\n", "[A]\nX=1\r\nK=2\n"},
        {"[A]\r\nX=1\nK=1\r\n", "[A]\r\nX=1\nK=2\r\n"},
        {"[A]\nX=a\rb\nK=1\n", "[A]\nX=a\rb\nK=2\n"},
        {"[A]\nK=1\n[B]\nY=1", "[A]\nK=2\n[B]\nY=1"},  // an unfinished last line stays so
    };
    for (const auto& c : cases) {
        auto f = UseFile(c.before);
        EXPECT_TRUE(ini.WriteValue("A", "K", "2", f));
        EXPECT_TRUE(ini.WriteValue("A", "K", "3", f));
        EXPECT_TRUE(ini.WriteValue("A", "K", "2", f));
        EXPECT_EQ(ReadFile(f), c.after) << c.before;
    }
    // Lines added after an unfinished last line ending in a CR: the CR
    // stays part of that line (its value reads the same afterwards).
    auto f = UseFile("[A]\nK=1\nX=1\r");
    const std::string before = ini.GetValue("A", "X", "", f);
    EXPECT_TRUE(ini.WriteValue("B", "N", "1", f));
    EXPECT_EQ(ini.GetValue("A", "X", "", f), before);
    EXPECT_EQ(ReadFile(f), "[A]\nK=1\nX=1\r\r\n[B]\nN=1\n");
}

TEST_F(IniManager, BytesAreKeptAsBytes) {
    const std::string latin1 = "Z\xE9lvo \xB5s";  // single-byte text, not UTF-8
    auto f = UseFile("[A]\n; caf\xE9\n");
    EXPECT_TRUE(ini.WriteValue("A", "NAME", latin1, f));
    EXPECT_EQ(ini.GetValue("A", "NAME", "", f), latin1);
    EXPECT_EQ(ReadFile(f), "[A]\n; caf\xE9\nNAME=" + latin1 + "\n");
}

TEST_F(IniManager, WriteValueRefusesTextThatWouldChangeTheFileStructure) {
    const std::string before = "[A]\nK=1\n";
    auto f = UseFile(before);
    EXPECT_FALSE(ini.WriteValue("A", "K", "2\n[B]\nX=3", f));
    EXPECT_FALSE(ini.WriteValue("A", "K=2", "3", f));
    EXPECT_FALSE(ini.WriteValue("A]x", "K", "3", f));
    EXPECT_FALSE(ini.WriteValue("A", "", "3", f));
    EXPECT_EQ(ReadFile(f), before);
}

TEST_F(IniManager, ListingsAreInFileOrder) {
    auto f = UseFile("[Zulu]\nB=1\nA=2\n; not a key\n[alpha]\nX=1\n[ZULU]\nC=3\n");
    EXPECT_EQ(ini.GetAllSections(f), (Strings{"Zulu", "alpha"}));
    EXPECT_EQ(ini.GetAllKeys("zulu", f), (Strings{"B", "A"}));
    EXPECT_EQ(ini.GetAllKeys("Missing", f), Strings{});
    EXPECT_EQ(ini.GetAllSections(PathOf("absent.ini")), Strings{});
    auto empty = UseFile("");
    EXPECT_EQ(ini.GetAllSections(empty), Strings{});
}

TEST_F(IniManager, ListingsAreCutAtTheListBuffer) {
    // 300 names of 7 characters, each with its separator: 2400 characters.
    std::string text = "[S]\n";
    Strings names;
    for (int i = 0; i < 300; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "KEY-%03d", i);
        names.push_back(name);
        text += std::string(name) + "=1\n";
    }
    std::string sections;
    for (const auto& n : names) sections += "[" + n + "]\n";

    auto f = UseFile(text);
    Strings keys = ini.GetAllKeys("S", f);
    // 2046 characters come back: 255 whole names, then "KEY-25" of which
    // the last character is dropped as if it were the final separator.
    ASSERT_EQ(keys.size(), 256u);
    EXPECT_EQ(Strings(keys.begin(), keys.begin() + 255),
              Strings(names.begin(), names.begin() + 255));
    EXPECT_EQ(keys.back(), "KEY-2");

    auto g = UseFile(sections);
    Strings listed = ini.GetAllSections(g);
    EXPECT_EQ(listed, Strings(names.begin(), names.begin() + 255));  // the cut name is dropped
}

TEST_F(IniManager, ListingsRaiseWhenTheFileCannotBeRead) {
    const std::string folder = Root().string();  // a folder where a file is expected
    EXPECT_THROW(ini.GetAllSections(folder), std::system_error);
    EXPECT_THROW(ini.GetAllKeys("A", folder), std::system_error);
}

TEST_F(IniManager, DeleteSectionRemovesTheHeaderAndEveryKey) {
    auto f = UseFile("[Keep]\nA=1\n[Contest]\nOP-MODE=True\nMESSAGE-1-DELAY=3\n\n[Other]\nB=2\n");
    EXPECT_TRUE(ini.DeleteSection("CONTEST", f));
    EXPECT_EQ(ini.GetAllKeys("Contest", f), Strings{});
    EXPECT_EQ(ini.GetAllSections(f), (Strings{"Keep", "Other"}));
    EXPECT_EQ(ReadFile(f), "[Keep]\nA=1\n[Other]\nB=2\n");
    EXPECT_TRUE(ini.DeleteSection("Contest", f));  // nothing left to delete
}

TEST_F(IniManager, DeleteKeyRemovesOnlyThatLine) {
    auto f = UseFile("[A]\nK=1\nL=2\n[B]\nK=3\n");
    EXPECT_TRUE(ini.DeleteKey("a", "k", f));
    EXPECT_EQ(ReadFile(f), "[A]\nL=2\n[B]\nK=3\n");
    EXPECT_EQ(ini.GetValue("A", "K", "gone", f), "gone");
    EXPECT_TRUE(ini.DeleteKey("A", "K", f));
}

TEST_F(IniManager, CreateSectionLeavesAnEmptySection) {
    auto f = UseFile("[A]\nK=1\n[B]\nL=2\n");
    EXPECT_TRUE(ini.CreateSection("A", f));
    EXPECT_TRUE(ini.CreateSection("C", f));
    EXPECT_EQ(ReadFile(f), "[A]\n[B]\nL=2\n[C]\n");
    EXPECT_EQ(ini.GetAllSections(f), (Strings{"A", "B", "C"}));
    EXPECT_EQ(ini.GetAllKeys("A", f), Strings{});
}

TEST_F(IniManager, AValueWrittenThroughOneObjectIsReadByTheNext) {
    auto f = UseFile("");
    EXPECT_TRUE(ini.WriteValue("A", "K", "first", f));
    clsINIManager other;
    other.FileName(f);
    EXPECT_EQ(other.GetValue("A", "K", "", f), "first");
    EXPECT_TRUE(other.WriteValue("A", "K", "second", f));
    EXPECT_EQ(ini.GetValue("A", "K", "", f), "second");
}

TEST_F(IniManager, WriteValueCreatesAFileThatDoesNotExistYet) {
    const std::string f = PathOf("new.ini");  // FileName never set to it
    EXPECT_TRUE(ini.WriteValue("A", "K", "1", f));
    EXPECT_EQ(ReadFile(f), "[A]\nK=1\n");
}

TEST_F(IniManager, WriteValuesLandsTogetherAndSkipsOnlyWhatItRefuses) {
    auto f = UseFile("[A]\r\nK=1\r\n; note\r\n");
    EXPECT_TRUE(ini.WriteValues({{"A", "K", "2"}, {"B", "L", "3"}, {"a", "M", "4"}}, f));
    EXPECT_EQ(ReadFile(f), "[A]\r\nK=2\r\n; note\r\nM=4\r\n[B]\r\nL=3\r\n");
    EXPECT_FALSE(ini.WriteValues({{"A", "K", "5"}, {"A]", "X", "1"}, {"A", "N", "6\n"}}, f));
    EXPECT_EQ(ReadFile(f), "[A]\r\nK=5\r\n; note\r\nM=4\r\n[B]\r\nL=3\r\n");
    EXPECT_TRUE(ini.WriteValues({}, f));
}

TEST_F(IniManager, WritesFailAndReportFalseWhenTheFolderIsMissing) {
    const std::string f = PathOf("gone/test.ini");
    EXPECT_FALSE(ini.WriteValue("A", "K", "1", f));
    EXPECT_FALSE(ini.CreateSection("A", f));
    EXPECT_FALSE(std::filesystem::exists(f));
}

}  // namespace
}  // namespace vesk::test
