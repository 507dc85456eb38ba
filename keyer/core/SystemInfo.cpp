/*
 * Builds an operating system description by two separate paths: one turns a Windows version record
 * into text, the other parses os-release text and adds the kernel release. GetSystemDescription
 * takes only the second, reading the files itself and handing their text to DescribeOsRelease.
 * Missing values travel as empty strings, and no state is kept between calls.
 */
#include "core/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace vesk {

// On platform 1, minor 10 gives "Windows 98", as does every minor except 0 and 90.
std::string WindowsSystemName(int platformId, unsigned long minor) {
    switch (platformId) {
        case 0:
            return "Win32s";
        case 2:
            return minor == 1 ? "Windows XP" : "Windows NT";
        case 1:
            return minor == 0 ? "Windows 95" : minor == 90 ? "Windows ME" : "Windows 98";
        default:
            return {};
    }
}

SystemDescription DescribeWindows(const WindowsVersionInfo& info) {
    SystemDescription d;
    d.platform = info.platformId;
    d.name = WindowsSystemName(info.platformId, info.minor);
    d.version = std::to_string(info.major) + "." + std::to_string(info.minor);
    d.build = std::to_string(info.build);
    const std::size_t zero = info.csdVersion.find('\0');
    if (zero != std::string_view::npos) d.servicePack = std::string(info.csdVersion.substr(0, zero));
    return d;
}

namespace {

// A value of os-release: the text after "KEY=", without its quotes.
std::string OsReleaseValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Matching from the line's start with the "=" included keeps "NAME" from picking up a
        // "PRETTY_NAME=" line.
        if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
        std::string v = line.substr(key.size() + 1);
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.pop_back();
        // The size test keeps a lone quote from counting as both the opening and the closing mark.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

std::string ReadWhole(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

bool DescribeOsRelease(const std::string& osRelease, const std::string& kernelRelease,
                       SystemDescription& d) {
    // Checked before the first write to d, so a false return leaves no half-filled record.
    const std::string name = OsReleaseValue(osRelease, "NAME");
    if (name.empty()) return false;
    d.platform = kPlatformPosix;
    d.name = name;
    d.version = OsReleaseValue(osRelease, "VERSION_ID");
    d.servicePack = OsReleaseValue(osRelease, "VERSION_CODENAME");
    d.build = kernelRelease;
    return true;
}

std::string GetSystemDescription(SystemDescription& d) {
    std::string osRelease = ReadWhole("/etc/os-release");
    // An unreadable file and an empty one both arrive as empty text, so either leads to the second
    // path.
    if (osRelease.empty()) osRelease = ReadWhole("/usr/lib/os-release");
    struct utsname u {};
    const std::string kernel = uname(&u) == 0 ? u.release : "";
    DescribeOsRelease(osRelease, kernel, d);
    return {};
}

}  // namespace vesk
