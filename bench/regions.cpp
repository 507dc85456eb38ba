// How long building the four skins' window regions takes (they are built
// once at start-up): bench-regions [SKINFOLDER]
#include <QGuiApplication>
#include <QImageReader>
#include <chrono>
#include <cstdio>

#include "core/Skins.h"
#include "shell/ZelvoWindow.h"

int main(int argc, char** argv) {
    // Set before the QGuiApplication is constructed, because Qt picks its platform plugin there;
    // with offscreen the run needs no display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(VESK_SOURCE_DIR "/keyer/resources/skins");
    QImage skins[4];
    for (int slot = 0; slot < 4; ++slot) {
        QImageReader reader(folder + "/" + vesk::kSkinFiles[slot]);
        // The format is taken from the picture's bytes, so a skin whose file name extension does
        // not match its content still loads.
        reader.setDecideFormatFromContent(true);
        skins[slot] = reader.read();
        if (skins[slot].isNull()) {
            std::fprintf(stderr, "bench-regions: cannot read %s\n", vesk::kSkinFiles[slot]);
            return 1;
        }
    }
    constexpr int kRounds = 50;
    double best = 1e9;
    int rects = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        // Reset each round, so the printed figure counts the rectangles of one set of four skins,
        // not of all 50 rounds.
        rects = 0;
        for (const QImage& skin : skins) rects += vesk::RegionOfSkin(skin).rectCount();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // The minimum leaves out rounds slowed by other work on the machine.
        best = std::min(best, ms);
    }
    std::printf("four regions (%d rectangles): best of %d rounds %.2f ms (budget 10 ms)\n", rects,
                kRounds, best);
    return 0;
}
