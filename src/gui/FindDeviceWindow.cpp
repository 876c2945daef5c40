/*
 * Shows the progress of the model's search in a bar placed in one of the form's panels.
 */
#include "gui/FindDeviceWindow.h"

#include <QPlainTextEdit>
#include <QProgressBar>

#include "app/TFindDeviceForm.h"

namespace tessaline::gui {

FindDeviceWindow::FindDeviceWindow(app::TFindDeviceForm& assistant, QWidget* mainWindow)
    : FormWindow(assistant, mainWindow), assistant_(assistant), bar_(new QProgressBar(this)) {
    // With 0 to 0 Qt would show a busy animation; this range keeps the bar empty.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    fillPanel(app::kSearchProgressPanel, bar_);
    if (auto* results = binder().widgetAs<QPlainTextEdit>(app::kResultMemo))
        results->setMinimumSize(560, 150);
    assistant_.OnProgress = [this](app::TFindDeviceForm::Progress progress) {
        bar_->setRange(0, progress.total);
        bar_->setValue(progress.done);
    };
}

FindDeviceWindow::~FindDeviceWindow() {
    // The handler uses this window, so a form still alive must not keep it.
    if (binder().watching()) assistant_.OnProgress = nullptr;
}

void FindDeviceWindow::closeModel() { assistant_.FormClose(); }

}  // namespace tessaline::gui
