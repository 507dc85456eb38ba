// Writes the keyer's pictures: make-skins SKINFOLDER FACEFOLDER [ICONFOLDER]
//   SKINFOLDER: Zelvo.skn, Zelvo-Wide.skn, Zelvo-HToolBar.skn,
//               Zelvo-VToolBar.skn (PNG content) and their @2x versions;
//   FACEFOLDER: the hover faces 101.png to 103.png (and @2x), icon.png;
//   ICONFOLDER: the desktop's icons, icon-48.png, icon-128.png and icon.svg.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "SkinPainter.h"

namespace {

// The format is passed explicitly because Qt would otherwise pick it from the file suffix, and
// .skn names no image format.
bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make-skins: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool SaveText(const QString& text, const QString& path) {
    QFile file(path);
    // Writes are buffered, so a full disk may only show at the flush; without it the path could be
    // reported as written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "make-skins: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-skins SKINFOLDER FACEFOLDER [ICONFOLDER]\n");
        return 2;
    }
    // Must be set before the application object is built, which picks its platform then; offscreen
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts
    const QDir skins(QString::fromLocal8Bit(argv[1]));
    const QDir faces(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(skins.path());
    QDir().mkpath(faces.path());
    // Indexed by view style, which starts at 1, so slot 0 is a filler that the loop skips.
    const char* names[5] = {nullptr, "Zelvo", "Zelvo-Wide", "Zelvo-HToolBar", "Zelvo-VToolBar"};
    bool ok = true;
    for (int view = 1; view <= 4; ++view) {
        // &= still calls Save after an earlier failure, so one bad path doesn't stop the other
        // pictures; && would skip them.
        ok &= Save(VeskSkins::DrawSkin(view, 1), skins.filePath(QString(names[view]) + ".skn"));
        // Scale 2 doubles the pixels, not the layout: the 520 x 346 Normal view becomes 1040 x
        // 692.
        ok &= Save(VeskSkins::DrawSkin(view, 2), skins.filePath(QString(names[view]) + "@2x.skn"));
    }
    for (int face : {101, 102, 103}) {
        ok &= Save(VeskSkins::DrawHoverFace(face, 1), faces.filePath(QString::number(face) + ".png"));
        ok &= Save(VeskSkins::DrawHoverFace(face, 2),
                   faces.filePath(QString::number(face) + "@2x.png"));
    }
    ok &= Save(VeskSkins::DrawIcon(64), faces.filePath("icon.png"));
    if (argc > 3) {
        const QDir icons(QString::fromLocal8Bit(argv[3]));
        QDir().mkpath(icons.path());
        // Each size is drawn afresh from the 64-unit grid: at 48 the factor is 0.75, so the 2-unit
        // tile edge is 1.5 pixels wide.
        for (int size : {48, 128})
            ok &= Save(VeskSkins::DrawIcon(size), icons.filePath(QString("icon-%1.png").arg(size)));
        ok &= SaveText(VeskSkins::IconSvg(), icons.filePath("icon.svg"));
    }
    return ok ? 0 : 1;
}
