#pragma once
// The description of the operating system that the About box shows.

#include <string>
#include <string_view>

namespace vesk {

struct SystemDescription {
    // Windows' platform number (0 Win32s, 1 the 95 family, 2 the NT family);
    // kPlatformPosix elsewhere.
    int platform = 0;
    std::string name;         // "Windows XP", "Debian GNU/Linux"
    std::string version;      // "5.1", "12"
    std::string servicePack;  // "Service Pack 2", "bookworm"
    std::string build;        // "2600", "6.1.0-18-amd64"
};

inline constexpr int kPlatformPosix = -1;

// What a Windows system says of itself (its version record).
struct WindowsVersionInfo {
    int platformId = 0;
    unsigned long major = 0, minor = 0, build = 0;
    // The 128-character service-pack field as it stands, zero included.
    std::string_view csdVersion;
};

// The Windows naming table: the name from the platform and the minor
// version only; empty for another platform.
std::string WindowsSystemName(int platformId, unsigned long minor);
// The whole record of a Windows system: version "major.minor", the build
// number, the service pack up to its first zero (empty when the field has
// none).
SystemDescription DescribeWindows(const WindowsVersionInfo& info);

// The record of this platform from the text of os-release (NAME, VERSION_ID,
// VERSION_CODENAME as the service pack) and the kernel release as the build.
// False (the record untouched) when the text names no system.
bool DescribeOsRelease(const std::string& osRelease, const std::string& kernelRelease,
                       SystemDescription& d);

// Fills the record for the running system and returns an empty text; a
// system that does not describe itself leaves the record untouched.
std::string GetSystemDescription(SystemDescription& d);

}  // namespace vesk
