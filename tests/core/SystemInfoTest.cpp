// The description of the operating system: the Windows naming table and this
// platform's os-release.

#include <gtest/gtest.h>

#include <string>

#include "core/SystemInfo.h"

namespace vesk {
namespace {

// The platform picks the family and the minor number the name within it; the major number has no
// say. So 6.1 is named like 5.1, and 4.0 like 5.0. An unknown platform gives an empty name.
TEST(SystemInfo, WindowsNamesComeFromThePlatformAndTheMinorVersionOnly) {
    struct Case {
        int platform;
        unsigned long major, minor;
        const char* name;
    } cases[] = {{2, 5, 1, "Windows XP"},  {2, 5, 0, "Windows NT"}, {2, 5, 2, "Windows NT"},
                 {2, 4, 0, "Windows NT"},  {2, 6, 1, "Windows XP"}, {1, 4, 10, "Windows 98"},
                 {1, 4, 90, "Windows ME"}, {1, 4, 0, "Windows 95"}, {0, 3, 10, "Win32s"},
                 {3, 5, 1, ""}};
    for (const Case& c : cases) {
        const SystemDescription d = DescribeWindows({c.platform, c.major, c.minor, 2600, {}});
        EXPECT_EQ(d.name, c.name) << c.platform << " " << c.major << "." << c.minor;
        // The version is filled in even when the name is empty: the last case still gives 5.1.
        EXPECT_EQ(d.version, std::to_string(c.major) + "." + std::to_string(c.minor));
        EXPECT_EQ(d.platform, c.platform);
    }
}

// The build is printed undivided: 0x040A08AE gives 67766446, where its low 16 bits alone would
// give 2222.
TEST(SystemInfo, WindowsServicePackEndsAtItsFirstZeroAndIsEmptyWithoutOne) {
    std::string field(128, '\0');
    // The text is 14 characters long, so index 14 keeps the zero that ends it.
    field.replace(0, 14, "Service Pack 2");
    field[20] = 'x';  // after the zero: not read
    EXPECT_EQ(DescribeWindows({2, 5, 1, 2600, field}).servicePack, "Service Pack 2");
    EXPECT_EQ(DescribeWindows({2, 5, 1, 2600, std::string(128, '\0')}).servicePack, "");
    EXPECT_EQ(DescribeWindows({2, 5, 1, 2600, std::string(128, 'A')}).servicePack, "");
    // The whole 32-bit build number.
    EXPECT_EQ(DescribeWindows({1, 4, 10, 0x040A08AEul, field}).build, "67766446");
}

TEST(SystemInfo, OsReleaseGivesNameVersionCodenameAndTheKernelAsBuild) {
    SystemDescription d;
    ASSERT_TRUE(DescribeOsRelease("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                  "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
                                  "VERSION_CODENAME=bookworm\nID=debian\n",
                                  "6.1.0-18-amd64", d));
    EXPECT_EQ(d.name, "Debian GNU/Linux");
    EXPECT_EQ(d.version, "12");
    // The codename takes the field that holds the service pack on Windows.
    EXPECT_EQ(d.servicePack, "bookworm");
    EXPECT_EQ(d.build, "6.1.0-18-amd64");
    // A rolling system without a version.
    SystemDescription arch;
    ASSERT_TRUE(DescribeOsRelease("NAME='Arch Linux'\nID=arch\n", "6.9.1-arch1", arch));
    EXPECT_EQ(arch.name, "Arch Linux");
    // A missing version still counts as success.
    EXPECT_EQ(arch.version, "");
    // No name: the record stays as it was.
    SystemDescription none;
    // Filled beforehand, so that an untouched record can be told from a cleared one.
    none.name = "kept";
    EXPECT_FALSE(DescribeOsRelease("ID=x\n", "6", none));
    EXPECT_EQ(none.name, "kept");
}

}  // namespace
}  // namespace vesk
