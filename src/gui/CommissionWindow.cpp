/*
 * Extends the generic form window with a table in a fixed-width font and gives the model a way to
 * open documents in the desktop's own program for them.
 */
#include "gui/CommissionWindow.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QUrl>

#include "app/TCommissionForm.h"
#include "gui/QtConvert.h"

namespace tessaline::gui {

CommissionWindow::CommissionWindow(app::TCommissionForm& batch, QWidget* mainWindow)
    : FormWindow(batch, mainWindow), batch_(batch) {
    if (auto* table = binder().widgetAs<QPlainTextEdit>(app::kCommissionTableMemo)) {
        // The table's columns line up in a fixed-width font.
        table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        table->setMinimumSize(640, 240);
    }
    batch_.OpenDocument = [](const std::string& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
    };
}

CommissionWindow::~CommissionWindow() {
    // Once watching has ended the form may already be destroyed, and writing to batch_ would touch
    // freed memory.
    if (binder().watching()) batch_.OpenDocument = nullptr;
}

void CommissionWindow::closeModel() { batch_.FormClose(); }

}  // namespace tessaline::gui
