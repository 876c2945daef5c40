#pragma once
// The "Port Setup" dialog's window. It appears to the left of the window it was opened
// from (moving that window right when the screen has no room), stays above other windows
// while "Always on top" is ticked, and gives the focus to "Close" whenever it is left.

#include "gui/FormWindow.h"

namespace tessaline {
class TModConfigForm;
}

namespace tessaline::gui {

class ModConfigDialog : public FormWindow {
public:
    ModConfigDialog(TModConfigForm& dialog, QWidget* mainWindow);

protected:
    void placeWindow() override;
    void changeEvent(QEvent* event) override;

private:
    void applyStaysOnTop();

    TModConfigForm& dialog_;
    QWidget* mainWindow_;
};

}  // namespace tessaline::gui
