// Writes the keyer's pictures: make-skins SKINFOLDER FACEFOLDER
//   SKINFOLDER: Zelvo.skn, Zelvo-Wide.skn, Zelvo-HToolBar.skn,
//               Zelvo-VToolBar.skn (PNG content) and their @2x versions;
//   FACEFOLDER: the hover faces 101.png to 103.png (and @2x), icon.png.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "SkinPainter.h"

namespace {

bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make-skins: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-skins SKINFOLDER FACEFOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts
    const QDir skins(QString::fromLocal8Bit(argv[1]));
    const QDir faces(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(skins.path());
    QDir().mkpath(faces.path());
    const char* names[5] = {nullptr, "Zelvo", "Zelvo-Wide", "Zelvo-HToolBar", "Zelvo-VToolBar"};
    bool ok = true;
    for (int view = 1; view <= 4; ++view) {
        ok &= Save(VeskSkins::DrawSkin(view, 1), skins.filePath(QString(names[view]) + ".skn"));
        ok &= Save(VeskSkins::DrawSkin(view, 2), skins.filePath(QString(names[view]) + "@2x.skn"));
    }
    for (int face : {101, 102, 103}) {
        ok &= Save(VeskSkins::DrawHoverFace(face, 1), faces.filePath(QString::number(face) + ".png"));
        ok &= Save(VeskSkins::DrawHoverFace(face, 2),
                   faces.filePath(QString::number(face) + "@2x.png"));
    }
    ok &= Save(VeskSkins::DrawIcon(64), faces.filePath("icon.png"));
    return ok ? 0 : 1;
}
