// The main window's digit display dbxIDTimer: the VeskDigitBox control,
// created by its class name from the program's plugin folder with the
// window's saved values for it. When the control library cannot be loaded the
// operator is told once and a plain text display stands in, with the same
// properties, so the countdown still shows.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "VeskControlHost.h"
#include "platform/UserPrompts.h"

namespace vesk {

class DigitDisplayHost {
public:
    // dbxIDTimer's saved values in the main window's description: a blue
    // short-time countdown without outline (57 x 21 pixels), all else default.
    static VeskControls::PropertyBag IdTimerSavedValues();

    // Creates the display on parent. folder: where control libraries live
    // (the program's "plugins" folder by default). prompts: where the
    // operator is told that the library is missing (no message when null).
    static std::unique_ptr<DigitDisplayHost> Create(
        QWidget* parent, UserPrompts* prompts,
        const QString& folder = VeskControls::DefaultControlFolder());

    virtual ~DigitDisplayHost() = default;

    // The widget in the window (the control or its stand-in).
    virtual QWidget* Widget() const = 0;
    // True when the real control is shown.
    virtual bool IsControl() const = 0;

    // The properties the keyer writes and reads.
    virtual void SetDigitDisplay(const QString& text) = 0;
    virtual QString DigitDisplay() const = 0;
    virtual void SetDigitColor(int colour) = 0;
    virtual int DigitColor() const = 0;
    virtual void SetDigitFormat(int format) = 0;
    virtual int DigitFormat() const = 0;

    // Places the display in its window's layout (its size is its own).
    void Move(int x, int y) { Widget()->move(x, y); }
};

// The message shown when the control library cannot be loaded.
std::string DigitDisplayMissingText(const QString& why);

}  // namespace vesk
