// Writes the digit display's two glyph pictures into a folder (by default the
// current one): make-digit-glyphs [folder]
#include <QDir>
#include <cstdio>

#include "GlyphSheet.h"

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    for (int picture = 0; picture < 2; ++picture) {
        const QString path = QDir(folder).filePath(VeskDigitGlyphs::GlyphSheetFileName(picture));
        if (!VeskDigitGlyphs::DrawGlyphSheet(picture).save(path, "PNG")) {
            std::fprintf(stderr, "make-digit-glyphs: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
