// Draws the keyer's face: the four skin pictures (one per view), the three
// hover faces and the program's icon.
#pragma once

#include <QImage>
#include <QString>

namespace VeskSkins {

// The skin of a view style (1 Normal, 2 Extended, 3 Horizontal toolbar,
// 4 Vertical toolbar) at a device pixel ratio of 1 or 2. Everything outside
// the view's shape has the colour of the bottom-left pixel.
QImage DrawSkin(int viewStyle, int scale);
// The skin's size in logical pixels.
QSize SkinSize(int viewStyle);
// The hover face 101, 102 or 103 (53 x 21, 92 x 29, 118 x 30 logical pixels).
QImage DrawHoverFace(int number, int scale);
// The task-bar icon, size x size pixels.
QImage DrawIcon(int size);
// The same icon as an SVG document (64 x 64 user units), for the desktop's
// scalable icon theme folder.
QString IconSvg();

}  // namespace VeskSkins
