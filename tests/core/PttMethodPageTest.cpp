// The settings dialog's "Push-to-talk" page, run through the scenario
// runner with the stand-in port and rig link: the method and its fields
// chosen, searched and stored, and "Test PTT", which keys for one second
// with what the page shows and always releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.h"
#include "RunnerFixture.h"
#include "core/CommPortSelector.h"
#include "store/UserSettings.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;

using testing_support::ReadAll;

class PttMethodPageTest : public testing_support::RunnerTest {
protected:
    void SetUp() override {
        MakeRoot("pttpage");
        Settings("");
    }
    void Settings(const std::string& system) {
        std::ofstream(SettingsFilePath(root))
            << "[USER-SECTION]\nLAST-GROUP=CQ\n[SYSTEM-SECTION]\nIO-ENABLED=True\n" << system;
    }
    // The dialog opened on its third page, then the lines.
    Lines Run(const std::string& lines, const std::string& before = {}) {
        return RunTrace(before, "dialog settings\nwait 100\nsettings click cmdPage(3)\n" + lines,
                        {"rig ", "port ", "box"});
    }
    const FormModel& Dialog() { return K().SettingsDialog()->Model(); }
    std::string Status() { return Dialog()["lblPttTestStatus"].Text(); }
};

TEST_F(PttMethodPageTest, EachMethodAndItsFieldsAreStoredAndKeyWithAfterApply) {
    struct Case {
        const char* lines;
        std::vector<std::string> stored;
        const char* open;
    } cases[] = {
        {"settings click optPttMethod(1)\nsettings type txtRigSearch  icom IC-73\n"
         "settings select cboRigModel 0\nsettings type txtRigDevice /dev/ttyACM1 \n"
         "settings select cboRigSpeed 5\n",
         {"IO-PTT-METHOD=CAT", "IO-RIG-MODEL=3073", "IO-RIG-DEVICE=/dev/ttyACM1",
          "IO-RIG-SPEED=19200"},
         "rig open cat 3073 /dev/ttyACM1 19200"},
        {"settings click optPttMethod(2)\nsettings type txtRigctldAddress shack:4533\n",
         {"IO-PTT-METHOD=RIGCTLD", "IO-RIGCTLD-ADDRESS=shack:4533"},
         "rig open rigctld shack:4533"},
        {"settings click optPttMethod(3)\nsettings type txtCM108Device /dev/hidraw2\n",
         {"IO-PTT-METHOD=CM108", "IO-CM108-DEVICE=/dev/hidraw2"}, "rig open cm108 /dev/hidraw2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Settings("");
        const Lines trace = Run(std::string(c.lines) + "settings click cmdPttApply\nwait 100\n");
        const std::string file = ReadAll(SettingsFilePath(root));
        for (const std::string& line : c.stored)
            EXPECT_NE(file.find(line + "\n"), std::string::npos) << line << "\n" << file;
        // Nothing reached the link before Apply; then it opened unkeyed.
        Lines rig;
        for (const std::string& l : trace)
            if (l.find(" rig ") != std::string::npos) rig.push_back(l.substr(l.find(' ') + 1));
        EXPECT_EQ(rig, (Lines{c.open}));
    }
    // Back to the serial lines: the method is stored as such, the link closed.
    const Lines trace =
        Run("settings click optPttMethod(0)\nsettings click cmdPttApply\nwait 100\n");
    EXPECT_NE(ReadAll(SettingsFilePath(root)).find("IO-PTT-METHOD=SERIAL"), std::string::npos);
    EXPECT_EQ(K().Settings().Port.Method, PttMethod::Serial);
}

TEST_F(PttMethodPageTest, TheSearchNarrowsTheModelListAndOnlyTheChosenMethodsFieldsTakeInput) {
    Settings("IO-PTT-METHOD=CAT\nIO-RIG-MODEL=3073\n");
    Run("settings type txtRigSearch KENWOOD\n");
    PttMethodPage& page = K().SettingsDialog()->Page3();
    ASSERT_EQ(page.ShownModels().size(), 1u);
    EXPECT_EQ(Dialog()["cboRigModel"].Items(), (std::vector<std::string>{"Kenwood TS-590S (2031)"}));
    // The chosen model is not among the matches: nothing is selected and the
    // choice stands.
    EXPECT_EQ(Dialog()["cboRigModel"].Selected(), -1);
    EXPECT_EQ(page.Working().RigModel, 3073);
    EXPECT_TRUE(Dialog()["FrameRig"].Enabled());
    EXPECT_FALSE(Dialog()["FrameRigctld"].Enabled());
    EXPECT_FALSE(Dialog()["FrameCM108"].Enabled());

    // A search that matches nothing, and a model the rig library does not
    // know, kept and listed first.
    Settings("IO-PTT-METHOD=CAT\nIO-RIG-MODEL=99999\nIO-RIG-SPEED=14400\n");
    Run("settings type txtRigSearch zzz\n");
    EXPECT_EQ(Dialog()["cboRigModel"].Items(), (std::vector<std::string>{"Model not known (99999)"}));
    EXPECT_EQ(Dialog()["cboRigModel"].Selected(), 0);
    EXPECT_EQ(Dialog()["cboRigSpeed"].Items().back(), "14400");
    EXPECT_EQ(Dialog()["cboRigSpeed"].Selected(),
              static_cast<int>(std::size(PttMethodPage::kSpeeds)));
    // A field of another method takes no typing.
    Run("settings type txtCM108Device /dev/hidraw9\nsettings click cmdPttApply\nwait 100\n");
    EXPECT_EQ(K().Settings().Port.CM108Device, "/dev/hidraw0");
    EXPECT_EQ(K().Settings().Port.RigSpeed, 14400);
}

TEST_F(PttMethodPageTest, TestPttKeysTheShownMethodForOneSecondAndGoesBackToTheAppliedOne) {
    Settings("IO-PTT-METHOD=RIGCTLD\nIO-RIGCTLD-ADDRESS=localhost:4532\n");
    const Lines trace =
        Run("settings click optPttMethod(1)\nsettings type txtRigDevice /dev/ttyUSB3\n"
            "settings click cmdTestPtt\nwait 400\n"
            "settings click cmdTestPtt\nwait 1000\nsettings click cmdPttCancel\nwait 100\n");
    // t = 100 the page, 100 the click; the release on the timer's tick at
    // one second, then the applied rigctld link again; Cancel reopens it.
    EXPECT_EQ(trace, (Lines{"100 rig close", "100 rig open cat 1 /dev/ttyUSB3 0", "100 rig ptt 1",
                            "1100 rig ptt 0", "1100 rig close", "1100 rig open rigctld localhost:4532",
                            "1500 rig close", "1500 rig open rigctld localhost:4532"}));
    EXPECT_EQ(K().Settings().Port.Method, PttMethod::Rigctld);
    EXPECT_NE(ReadAll(SettingsFilePath(root)).find("IO-PTT-METHOD=RIGCTLD"), std::string::npos);
}

TEST_F(PttMethodPageTest, TestPttOnTheSerialMethodRaisesThePagesLinesAndDropsThem) {
    const Lines trace = Run("settings click cmdPage(1)\nsettings click optFlow(1)\n"
                            "settings click cmdPage(3)\nsettings click cmdTestPtt\nwait 1500\n");
    // The dialog's load closes the keying port (0); the test opens it on the
    // first page's port with only the chosen line raised.
    EXPECT_EQ(trace, (Lines{"0 port close", "100 port open 1", "100 port rts 1", "1100 port rts 0",
                            "1100 port close"}));
    EXPECT_EQ(Status(), "Released after one second.");
}

TEST_F(PttMethodPageTest, ATestThatFailsSaysSoOnThePageAndTheRadioIsReleased) {
    struct Case {
        const char* outcomes;
        const char* status;
        size_t releases;
    } cases[] = {
        // The keying refused: one more release goes out, as for a send.
        {"rig ok once\nrig fail once\n",
         "Test PTT failed: Command rejected by the rig (10).", 1},
        // Both releases at the end time out; closing the link releases once
        // more.
        {"rig ok once\nrig ok once\nrig timeout once\nrig timeout once\n",
         "The release failed: The rig did not answer within 1 second (11).", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Settings("IO-PTT-METHOD=CAT\n");
        const Lines trace =
            Run(std::string(c.outcomes) + "settings click cmdTestPtt\nwait 1500\n");
        EXPECT_EQ(Status(), c.status);
        size_t releases = 0;
        for (const std::string& l : trace) {
            releases += l.find("rig ptt 0") != std::string::npos;
            EXPECT_EQ(l.find(" box"), std::string::npos) << l;  // no box, the page says it
        }
        EXPECT_EQ(releases, c.releases);
    }
}

TEST_F(PttMethodPageTest, TestPttNeverOutlivesItsPageOrKeysOverATransmission) {
    Settings("IO-PTT-METHOD=CAT\n");
    // Turning to another page mid-test releases at once.
    Lines trace = Run("settings click cmdTestPtt\nwait 300\nsettings click cmdPage(2)\nwait 1500\n");
    EXPECT_EQ(trace.back().substr(0, 3), "400");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "400 rig ptt 0"), trace.end());
    EXPECT_FALSE(runner->Rig().Keyed());

    // While the keyer transmits, the test keys nothing.
    Run("");
    K().C().shpXmit->SetLit(true);
    K().SettingsDialog()->MouseUp("cmdTestPtt", kLeftButton);
    EXPECT_EQ(Status(), "The keyer is transmitting; test again once it has stopped.");
    EXPECT_FALSE(runner->Rig().Keyed());
    K().C().shpXmit->SetLit(false);
}

}  // namespace
}  // namespace vesk
