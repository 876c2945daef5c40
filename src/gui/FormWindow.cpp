/*
 * Keeps a dialog and a form of the control model in step. The constructor lets the binder work
 * over content_ and routes its form changes to formChanged(). A user's close only asks the model
 * to hide, through closeModel(); the window itself goes when the Visible change comes back to
 * formChanged(). Once the binder has stopped watching, no such change is expected, so the window
 * hides or closes directly.
 */
#include "gui/FormWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QScreen>

#include "forms/Control.h"
#include "forms/Form.h"
#include "gui/ControlWidgets.h"
#include "gui/QtConvert.h"

namespace tessaline::gui {

FormWindow::FormWindow(forms::Form& form, QWidget* parent)
    : QDialog(parent), content_(new QWidget(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(content_, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    binder_ = std::make_unique<FormBinder>(form, *content_);
    binder_->setOnFormChanged([this](forms::Change change) { formChanged(change); });
    setWindowTitle(toQt(form.caption()));
}

FormWindow::~FormWindow() = default;

void FormWindow::present(bool modal) {
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // A window already on screen keeps its place. adjustSize() must come before placeWindow(),
    // which centres by the window's current size.
    if (!isVisible()) {
        adjustSize();
        placeWindow();
        show();
    }
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // The control the model gave the focus before showing takes it now.
    if (forms::Control* focused = form().focused())
        if (QWidget* widget = binder_->widget(focused->name())) widget->setFocus();
}

void FormWindow::placeWindow() {
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        anchor ? anchor->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    // An area of 1000 x 800 at the origin and a 400 x 300 window give (499, 399) - (199, 149), so
    // the window moves to (300, 250).
    if (area.isValid()) move(area.center() - rect().center());
}

void FormWindow::formChanged(forms::Change change) {
    if (change == forms::Change::Caption) setWindowTitle(toQt(form().caption()));
    if (change == forms::Change::Visible && !form().visible()) {
        hide();
        emit modelHidden();
    }
}

void FormWindow::reject() {
    if (binder_->watching())
        closeModel();
    else
        hide();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (!binder_->watching()) return;  // the model is gone: just close
    // Ignoring the event keeps the window open until the model agrees to hide.
    event->ignore();
    closeModel();
}

void FormWindow::closeModel() { form().setVisible(false); }

bool FormWindow::fillPanel(const char* name, QWidget* widget) {
    QWidget* panel = binder_->widget(name);
    if (panel == nullptr) return false;
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    if (grid == nullptr) grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(widget, 0, 0);
    return true;
}

}  // namespace tessaline::gui
