// How long the "mp3" device takes to open an MP3 file (the delay before a
// bulletin starts): bench-mp3-open FILE...
// Prints, per file, its length as the device gives it and the best and the
// median open time of five rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/MediaInterpreter.h"
#include "audio/VirtualAudioBackend.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-mp3-open FILE...\n");
        return 2;
    }
    vesk::MediaInterpreter media(std::make_unique<vesk::VirtualAudioBackend>(44100, 2));
    for (int i = 1; i < argc; ++i) {
        const std::string open = "open \"" + std::string(argv[i]) + "\" type MPEGVideo alias mp3";
        std::vector<double> ms;
        std::string answer, length;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const int rc = media.SendString(open, answer, 0);
            ms.push_back(std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - start)
                             .count());
            if (rc != 0) {
                std::fprintf(stderr, "bench-mp3-open: %s: code %d\n", argv[i], rc);
                return 1;
            }
            media.SendString("status mp3 length", length, 260);
            media.SendString("close mp3", answer, 0);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%s: length %s ms, open best %.2f ms, median %.2f ms\n", argv[i],
                    length.c_str(), ms.front(), ms[ms.size() / 2]);
    }
    return 0;
}
