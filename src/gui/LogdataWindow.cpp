/*
 * Sets up the bound controls of the log form and answers its chart requests with a LogChartDialog.
 * A user's close is passed to the model's FormClose(), and the window hides only if the model then
 * turns invisible. Controls are looked up by name, and one that is not found is skipped.
 */
#include "gui/LogdataWindow.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "gui/LogChartDialog.h"
#include "logreader/LogWindowControls.h"
#include "logreader/RawRegisterReader.h"
#include "logreader/TLogdataForm.h"

namespace tessaline::gui {

LogdataWindow::LogdataWindow(logreader::TLogdataForm& window, QWidget* mainWindow)
    : FormWindow(window, mainWindow), log_(window) {
    if (auto* readout = binder().widgetAs<QPlainTextEdit>(logreader::kReadoutMemo)) {
        readout->setMinimumSize(760, 420);
        readout->setLineWrapMode(QPlainTextEdit::NoWrap);
        readout->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    if (auto* header = binder().widget(logreader::kHeaderField)) header->setMinimumWidth(760);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const char* name : {logreader::kDecimalEdit, logreader::kHexEdit, logreader::kTextEdit,
                             logreader::kSwappedTextEdit, logreader::kDumpMemo})
        if (QWidget* result = binder().widget(name)) result->setFont(fixed);
    log_.OnShowChart = [this](const logreader::LogChartData& chart) { showChart(chart); };
}

void LogdataWindow::placeWindow() {
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

void LogdataWindow::formChanged(forms::Change change) {
    // The handler captures this window, so it is dropped before the base class hides the window
    // and emits modelHidden().
    if (change == forms::Change::Visible && !log_.visible()) log_.OnShowChart = nullptr;
    FormWindow::formChanged(change);
}

void LogdataWindow::closeModel() { log_.FormClose(); }

void LogdataWindow::showChart(const logreader::LogChartData& chart) {
    auto* dialog = new LogChartDialog(chart, windowTitle(), this);
    // The dialog frees itself when closed, or goes with this window as its parent. It is not modal
    // and keeps its own points, so the chart data need not outlive this call.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

}  // namespace tessaline::gui
