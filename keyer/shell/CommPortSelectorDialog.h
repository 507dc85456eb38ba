#pragma once
// The program settings dialog on screen: a fixed dialog in dark teal with
// white frame and label texts that shows the CommPortSelector model and
// hands the operator's clicks, list choices, bar moves and Escape to it.
// The model decides every state: a click on an option or a box shows what
// the model made of it.

#include <QDialog>
#include <map>
#include <string>

#include "core/CommPortSelector.h"

namespace vesk {

class CommPortSelectorDialog : public QDialog {
public:
    // Builds the widgets, binds the model's view hooks and loads the model.
    CommPortSelectorDialog(QWidget* owner, CommPortSelector& dialog);
    ~CommPortSelectorDialog() override;

    // The widget of a control (null for an unknown name).
    QWidget* WidgetOf(const std::string& control) const;
    // Shows the dialog centred on the screen: modal (returns once the model
    // has closed it) or modeless (returns at once).
    void Run();
    bool Attached() const { return dialog_ != nullptr; }

protected:
    void reject() override;  // Escape: Cancel. The title bar has no close.

private:
    QWidget* Make(const Control& c);
    void Show(const Control& c);
    void Detach();

    CommPortSelector* dialog_;
    std::map<std::string, QWidget*> widgets_;
    int observer_ = 0;
    bool applying_ = false;
    bool busy_ = false;
};

}  // namespace vesk
