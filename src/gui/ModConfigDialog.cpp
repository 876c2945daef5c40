/*
 * Places the dialog beside the window in use and keeps its stay-on-top flag equal to the model's
 * setting. The flag is applied at construction and again when the check box changes; the position
 * is worked out when the window is about to be shown.
 */
#include "gui/ModConfigDialog.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

#include "forms/CheckBox.h"
#include "linkui/DialogPlacement.h"
#include "linkui/TModConfigForm.h"

namespace tessaline::gui {

namespace {

ScreenRect toScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

ModConfigDialog::ModConfigDialog(TModConfigForm& dialog, QWidget* mainWindow)
    : FormWindow(dialog, mainWindow), dialog_(dialog), mainWindow_(mainWindow) {
    binder().setOnControlChanged([this](forms::Control& control, forms::Change change) {
        if (control.name() == "OnTopCheckBox" && change == forms::Change::Checked)
            applyStaysOnTop();
    });
    applyStaysOnTop();
}

void ModConfigDialog::placeWindow() {
    QWidget* active = QApplication::activeWindow();
    // The dialog cannot be placed relative to itself, so the main window then serves as the
    // anchor.
    if (active == this) active = nullptr;
    QWidget* anchor = active ? active : mainWindow_;
    if (anchor == nullptr) {
        FormWindow::placeWindow();
        return;
    }
    const QScreen* shownOn = anchor->screen() ? anchor->screen() : QApplication::primaryScreen();
    const DialogPlacement placement = placeDialog(
        toScreenRect(frameGeometry()),
        active ? std::optional<ScreenRect>(toScreenRect(active->frameGeometry())) : std::nullopt,
        toScreenRect(mainWindow_ ? mainWindow_->frameGeometry() : anchor->frameGeometry()),
        toScreenRect(shownOn->availableGeometry()));
    move(placement.dialog.x, placement.dialog.y);
    // The position may call for shifting the active window too; the main window is never moved as
    // a mere fallback anchor.
    if (active && placement.moveWindow)
        active->move(placement.moveWindow->x, placement.moveWindow->y);
}

void ModConfigDialog::changeEvent(QEvent* event) {
    FormWindow::changeEvent(event);
    // This event comes both on gaining and on losing activation; only the loss counts. The
    // watching() test keeps a released model untouched.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && binder().watching())
        dialog_.control("CloseButton").setFocus();
}

void ModConfigDialog::applyStaysOnTop() {
    const bool onTop = dialog_.StaysOnTop();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Visibility has to be read before the flag changes, since the change hides the window.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) show();  // changing the flags hides a window
}

}  // namespace tessaline::gui
