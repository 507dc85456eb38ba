/*
 * Offers the digit box as the library's one control class; a request under another name yields
 * nullptr, which CreateControl reports to the host.
 */
#include "VeskDigitDisplayPlugin.h"

#include "VeskDigitBox.h"

namespace VeskDigitDisplay {

QStringList VeskDigitDisplayPlugin::ClassNames() const {
    return {QString::fromLatin1(kClassName)};
}

QWidget* VeskDigitDisplayPlugin::CreateControl(const QString& className, QWidget* parent) {
    if (className != QLatin1String(kClassName)) return nullptr;
    return new VeskDigitBox(parent);
}

}  // namespace VeskDigitDisplay
