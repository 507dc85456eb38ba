#pragma once
// A file's whole content, for tests that compare settings files before and
// after.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vesk::testing_support {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vesk::testing_support
