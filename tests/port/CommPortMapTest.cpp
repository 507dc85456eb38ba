/*
 * Checks how COM numbers 1 to 16 become device paths, first from the fixed table and then with
 * overrides laid over it. Overrides reach the map in three ways here: as a ready map of numbers,
 * as key and value texts turned into such a map, and from a section of a settings file. In each
 * case an entry that cannot be used is dropped without an error, and its number keeps the path of
 * the table.
 */
#include "port/CommPortMap.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace vesk {
namespace {

TEST(CommPortMap, FixedTableNamesUsbAcmAndBuiltInPorts) {
    // The rows sit on the edges of the three ranges: 1 to 8 give ttyUSB, 9 to 12 ttyACM and 13 to
    // 16 ttyS, each counted from 0. So 12 gives ttyACM3, as 12 - 9 = 3. Numbers outside 1 to 16
    // give an empty path.
    const std::pair<int, const char*> rows[] = {
        {1, "/dev/ttyUSB0"},
        {2, "/dev/ttyUSB1"},
        {8, "/dev/ttyUSB7"},
        {9, "/dev/ttyACM0"},
        {12, "/dev/ttyACM3"},
        {13, "/dev/ttyS0"},
        {16, "/dev/ttyS3"},
        {0, ""},
        {17, ""},
        {-1, ""},
    };
    CommPortMap map;
    for (const auto& [number, path] : rows) {
        EXPECT_EQ(map.DevicePath(number), path) << "COM" << number;
        EXPECT_EQ(CommPortMap::DefaultDevicePath(number), path) << "COM" << number;
    }
    // Two numbers sharing one device would leave fewer than 16 entries in the set.
    std::set<std::string> distinct;
    for (int n = kFirstCommPort; n <= kLastCommPort; ++n) distinct.insert(map.DevicePath(n));
    EXPECT_EQ(distinct.size(), 16u);
}

TEST(CommPortMap, OverridesReplaceOnlyTheirNumbersAndUnusableOnesAreLeftOut) {
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0";
    // Only the entry for 1 is usable: 5 is no absolute path, 6 is empty, and 17 and 0 are outside
    // the range.
    CommPortMap map({{1, byId}, {5, "ttyUSB9"}, {6, ""}, {17, "/dev/ttyS9"}, {0, "/dev/ttyS8"}});
    EXPECT_EQ(map.DevicePath(1), byId);
    EXPECT_TRUE(map.IsOverridden(1));
    EXPECT_EQ(map.DevicePath(2), "/dev/ttyUSB1");
    EXPECT_EQ(map.DevicePath(5), "/dev/ttyUSB4");
    EXPECT_FALSE(map.IsOverridden(5));
    EXPECT_EQ(map.DevicePath(6), "/dev/ttyUSB5");
    EXPECT_EQ(map.DevicePath(17), "");
    EXPECT_EQ(map.DevicePath(0), "");
    EXPECT_EQ(map.Overrides().size(), 1u);
}

TEST(CommPortMap, OverrideKeysAreComNumbersInAnyCase) {
    // Blanks around key and value are trimmed, so " Com3 " counts as 3. "COM01" is refused for its
    // leading zero and does not replace COM1; the value of COM6 is refused for the line break
    // inside it.
    auto overrides = CommPortMap::OverridesFromKeys({
        {"COM1", "/dev/a"},
        {"com16", "  /dev/b  "},
        {" Com3 ", "/dev/c"},
        {"COM0", "/dev/zero-port"},
        {"COM17", "/dev/d"},
        {"COM01", "/dev/e"},
        {"COMX", "/dev/f"},
        {"COM", "/dev/g"},
        {"PORT2", "/dev/h"},
        {"COM4", ""},
        {"COM5", "dev/relative"},
        {"COM6", "/dev/new\nline"},
    });
    std::map<int, std::string> expected{{1, "/dev/a"}, {3, "/dev/c"}, {16, "/dev/b"}};
    EXPECT_EQ(overrides, expected);
}

TEST(CommPortMap, DescriptionNamesNumberAndDevice) {
    EXPECT_EQ(DescribeCommPort(3, "/dev/ttyUSB2"), "COM3 (/dev/ttyUSB2)");
    EXPECT_EQ(DescribeCommPort(0, ""), "COM0");
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

class CommPortMapFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vesk-portmap-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(CommPortMapFileTest, ReadsTheOverridesOfItsOwnSection) {
    std::string file = folder + "/VESK-2.VESK";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(file) << "[SYSTEM-SECTION]\nIO-PORT=2\nCOM3=/dev/not-from-here\n"
                        << "[port-map-section]\ncom2 = /dev/serial/by-id/usb-radio-if00\n"
                        << "COM5=ttyUSB9\nNOTE=/dev/x\n"
                        << "[USER-SECTION]\nCOM4=/dev/not-from-here-either\n";
    CommPortMap map = CommPortMap::FromSettingsFile(file);
    EXPECT_EQ(map.Overrides(),
              (std::map<int, std::string>{{2, "/dev/serial/by-id/usb-radio-if00"}}));
    EXPECT_EQ(map.DevicePath(3), "/dev/ttyUSB2");
    EXPECT_EQ(map.DevicePath(5), "/dev/ttyUSB4");
}

TEST_F(CommPortMapFileTest, AMissingFileGivesTheTableAndIsNotCreated) {
    std::string file = folder + "/VESK-2.VESK";
    CommPortMap map = CommPortMap::FromSettingsFile(file);
    EXPECT_TRUE(map.Overrides().empty());
    EXPECT_EQ(map.DevicePath(1), "/dev/ttyUSB0");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vesk
