// Hamlib's dummy rig (model 1) keyed and released through the keyer's
// switch, and read back with Hamlib's own reading of the transmitter.
#include <gtest/gtest.h>

#include "KeyingFixture.h"
#include "LibraryLoaded.h"
#include "rig/HamlibLibrary.h"
#include "rig/HamlibPtt.h"
#include "rig/RigModels.h"

namespace vesk::testing_support {
namespace {

bool HamlibLoaded() {
    return LibraryLoaded(VESK_HAMLIB_SONAME);
}

// A keyer that keys through the serial port never loads Hamlib, which costs
// a start-up more than a third of the window toolkit's loading; the rig
// model list or a rig link loads it. Run in a fresh process of its own.
TEST_F(KeyingTest, HamlibIsLoadedOnlyWhenARigLinkOrTheModelListNeedsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HamlibPtt hamlib;
            rigLink = &hamlib;
            ZelvoControl& k = Start("IO-PTT-METHOD=SERIAL\n");
            SwitchTxRx(k, "TX");
            SwitchTxRx(k, "RX");
            const bool serialLoaded = HamlibLoaded();
            const bool listed = !hamlib.Models().empty();
            std::fprintf(stderr, "serial %d listed %d loaded %d\n", serialLoaded, listed,
                         HamlibLoaded());
            std::exit(!serialLoaded && listed && HamlibLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "serial 0 listed 1 loaded 1");
}

// A Hamlib that cannot be loaded, or a library that is not Hamlib, is told
// with its reason (the keying's box carries it).
TEST(HamlibLibrary, ALibraryThatCannotServeIsToldWithItsReason) {
    HamlibFunctions functions{};
    std::string why;
    EXPECT_FALSE(LoadHamlib("libvesk-no-such-hamlib.so.4", functions, why));
    EXPECT_EQ(why.rfind("Hamlib cannot be loaded: libvesk-no-such-hamlib.so.4", 0), 0u) << why;
    EXPECT_FALSE(LoadHamlib("libm.so.6", functions, why));
    EXPECT_EQ(why, "Hamlib has no function rig_set_debug");
    EXPECT_TRUE(LoadHamlib(VESK_HAMLIB_SONAME, functions, why)) << why;
    EXPECT_NE(functions.get_caps(RIG_MODEL_DUMMY), nullptr);
}

TEST_F(KeyingTest, HamlibsDummyRigFollowsTheSwitch) {
    HamlibPtt hamlib;
    rigLink = &hamlib;
    ZelvoControl& k = Start("IO-PTT-METHOD=CAT\nIO-RIG-MODEL=1\nIO-RIG-DEVICE=/dev/null\n");
    // Opened at start-up, released.
    EXPECT_FALSE(hamlib.ReadPtt());
    EXPECT_TRUE(SwitchTxRx(k, "TX"));
    EXPECT_TRUE(hamlib.ReadPtt());
    EXPECT_FALSE(SwitchTxRx(k, "RX"));
    EXPECT_FALSE(hamlib.ReadPtt());
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(port.OpenCount(), 0) << "the serial port stays alone";
    // Closing the keyer closes the link (it is not open for reading any more).
    SwitchTxRx(k, "TX");
    k.CloseMainWindow();
    EXPECT_FALSE(hamlib.IsOpen());
    EXPECT_THROW(hamlib.ReadPtt(), CommPortError);
}

TEST_F(KeyingTest, AModelHamlibDoesNotKnowIsReportedAtTheFirstKeying) {
    HamlibPtt hamlib;
    rigLink = &hamlib;
    ZelvoControl& k = Start("IO-PTT-METHOD=CAT\nIO-RIG-MODEL=99999\n");
    EXPECT_TRUE(prompts.boxes.empty());
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "TX"));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text,
              "Port error: Hamlib knows no rig model 99999, 10, Hamlib, "
              "Please verify com port settings.");
}

TEST_F(KeyingTest, ACm108DeviceThatIsMissingFailsTheKeying) {
    HamlibPtt hamlib;
    rigLink = &hamlib;
    ZelvoControl& k = Start("IO-PTT-METHOD=CM108\nIO-CM108-DEVICE=" +
                            (folder / "no-hidraw").string() + "\n");
    prompts.QueueAnswer(BoxResult::Cancel);
    EXPECT_FALSE(SwitchTxRx(k, "TX"));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].title, "Comm Port Error");
    EXPECT_NE(prompts.boxes[0].text.find(", Hamlib, "), std::string::npos) << prompts.boxes[0].text;
}

TEST(RigModels, HamlibsListHoldsTheDummyAndTheNetworkRig) {
    const std::vector<RigModel> models = HamlibRigModels();
    auto find = [&models](int number) {
        for (const RigModel& m : models)
            if (m.number == number) return m;
        return RigModel{};
    };
    EXPECT_EQ(find(1).name, "Dummy");
    EXPECT_EQ(find(2).name, "NET rigctl");
    EXPECT_EQ(RigModelText(find(2)), "Hamlib NET rigctl (2)");
    EXPECT_GT(models.size(), 100u);
}

}  // namespace
}  // namespace vesk::testing_support
