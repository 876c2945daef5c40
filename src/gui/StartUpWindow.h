#pragma once
// The start-up form's window: a borderless dark blue card, centred on the screen and above
// other windows, with the program's name, its version, a picture and a contact line. As the
// About box it closes on a click on its texts or picture, or on any key.

#include "gui/FormWindow.h"

namespace tessaline::app {
class TStartUpForm;
}

namespace tessaline::gui {

class StartUpWindow : public FormWindow {
public:
    StartUpWindow(app::TStartUpForm& startUp, QWidget* parent);

protected:
    void placeWindow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleTexts();

    app::TStartUpForm& startUp_;
};

}  // namespace tessaline::gui
