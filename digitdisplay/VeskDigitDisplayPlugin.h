// The library's root object: creates its controls by class name.
#pragma once

#include <QObject>

#include "VeskControlHost.h"

namespace VeskDigitDisplay {

class VeskDigitDisplayPlugin : public QObject, public VeskControls::ControlFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VeskControls_ControlFactory_iid FILE "VeskDigitDisplay.json")
    Q_INTERFACES(VeskControls::ControlFactory)

public:
    QStringList ClassNames() const override;
    QWidget* CreateControl(const QString& className, QWidget* parent) override;
};

}  // namespace VeskDigitDisplay
