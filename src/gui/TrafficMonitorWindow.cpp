/*
 * Places a table view in the form's traffic panel and hooks three callbacks of the monitor: a new
 * row, a reset of all rows, and text for the clipboard. Rows go from the monitor to the
 * TrafficTable, which tells the view what changed. The table and view belong to the window as Qt
 * children, while the monitor is only referenced. Two of the callbacks capture the window, so they
 * must not outlast it.
 */
#include "gui/TrafficMonitorWindow.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "app/TTrafficMonitorForm.h"
#include "gui/QtConvert.h"
#include "gui/TrafficTable.h"

namespace tessaline::gui {

TrafficMonitorWindow::TrafficMonitorWindow(app::TTrafficMonitorForm& monitor, QWidget* mainWindow)
    : FormWindow(monitor, mainWindow),
      monitor_(monitor),
      table_(new TrafficTable(monitor, this)),
      view_(new QTableView(this)) {
    // The size grip is of use only if the layout does not pin the window to one size, hence the
    // default constraint.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setSizeGripEnabled(true);
    view_->setModel(table_);
    view_->setMinimumSize(1180, 420);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setWordWrap(false);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    // Widths from the widest text each column shows, so that they do not jump as rows come.
    const char* const widest[] = {"00:00:00.000",
                                  "Slave",
                                  "Function",
                                  "Register",
                                  "Count",
                                  "Attempt",
                                  "Wrong Number Of Bytes Response",
                                  "Duration (ms)",
                                  "00 00 00 00 00 00 00 00 00 00 00"};
    // A text's place in the list is its column number, so the list must keep the order of the
    // table's columns.
    int column = 0;
    for (const char* text : widest)
        view_->setColumnWidth(column++, view_->fontMetrics().horizontalAdvance(text) + 16);
    if (fillPanel(app::kTrafficPanel, view_))
        binder()
            .widget(app::kTrafficPanel)
            ->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    monitor_.OnRowAdded = [this](const modbus::TransactionEvent& event, bool dropped) {
        // The position is read before the row goes in, because a longer table raises the maximum
        // and a view that was at the end would no longer look so. A user who has scrolled up to
        // read older rows is left where he is.
        QScrollBar* bar = view_->verticalScrollBar();
        const bool atEnd = bar->value() == bar->maximum();
        table_->add(event, dropped);
        if (atEnd) view_->scrollToBottom();
    };
    monitor_.OnRowsReset = [this] { table_->reset(); };
    monitor_.OnCopy = [](const std::string& text) {
        QGuiApplication::clipboard()->setText(toQt(text));
    };
}

TrafficMonitorWindow::~TrafficMonitorWindow() {
    // The monitor is touched only while the binder still watches it; otherwise the reference is
    // left alone.
    if (!binder().watching()) return;
    monitor_.OnRowAdded = nullptr;
    monitor_.OnRowsReset = nullptr;
    monitor_.OnCopy = nullptr;
}

void TrafficMonitorWindow::closeModel() { monitor_.FormClose(); }

}  // namespace tessaline::gui
