// make-two-tone OUTPUT [LENGTH-MS]: writes the two-tone test file the keyer
// ships as Tune/TTP.wav (700 Hz and 1900 Hz of equal level, 11025 Hz mono
// 16 bit, 5 seconds unless a length is given).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "resources/TwoToneSignal.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make-two-tone OUTPUT [LENGTH-MS]\n";
        return 2;
    }
    vesk::TwoToneParams params;
    if (argc == 3) {
        char* end = nullptr;
        const long ms = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || ms < 1 || ms > 600000) {
            std::cerr << "make-two-tone: bad length \"" << argv[2] << "\"\n";
            return 2;
        }
        params.lengthMs = static_cast<int>(ms);
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::string error;
    if (!vesk::WriteTwoToneWave(out.string(), params, &error)) {
        std::cerr << "make-two-tone: " << error << "\n";
        return 1;
    }
    return 0;
}
