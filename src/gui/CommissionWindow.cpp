/*
 * Shows a batch's table as a read-only Qt table inside the generic form window. The window puts
 * the view in the form's table panel and hooks itself into the batch: the batch reports a changed
 * table through one handler, which makes the view read it again, and asks for a document to be
 * opened through another. Clicks on the first heading go the other way, to the batch, which does
 * the sorting.
 */
#include "gui/CommissionWindow.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QDesktopServices>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QUrl>

#include "app/TCommissionForm.h"
#include "gui/QtConvert.h"

namespace tessaline::gui {

// The model's CommissionTable as Qt reads a table.
class CommissionTableModel : public QAbstractTableModel {
public:
    // Keeps a reference, not a copy, so the table must outlive this model.
    CommissionTableModel(const app::CommissionTable& table, QObject* parent)
        : QAbstractTableModel(parent), table_(table) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(app::CommissionTable::columns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto row = static_cast<std::size_t>(index.row());
        // An invalid index has row -1, which the cast turns into a huge number; both tests stop it
        // before the table is read.
        if (!index.isValid() || row >= table_.rowCount()) return {};
        if (role == Qt::DisplayRole)
            return toQt(table_.cells(row).at(static_cast<std::size_t>(index.column())));
        if (role == Qt::ForegroundRole && table_.needsAttention(row)) return QBrush(Qt::red);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return toQt(app::CommissionTable::columns().at(static_cast<std::size_t>(section)));
    }
    // Changes no data itself: the reset makes the view ask again for the row count and cells, and
    // drops its selection.
    void refresh() {
        beginResetModel();
        endResetModel();
    }

private:
    const app::CommissionTable& table_;
};

CommissionWindow::CommissionWindow(app::TCommissionForm& batch, QWidget* mainWindow)
    : FormWindow(batch, mainWindow),
      batch_(batch),
      table_(new CommissionTableModel(batch.Table(), this)),
      view_(new QTableView(this)) {
    view_->setModel(table_);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setMinimumSize(720, 240);
    // The memo is hidden only once the view has taken the panel; otherwise it stays visible.
    if (fillPanel(app::kCommissionTablePanel, view_)) {
        if (auto* text = binder().widgetAs<QPlainTextEdit>(app::kCommissionTableMemo)) text->hide();
    }
    // The address heading sorts as the model's "Sort by address" does.
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0) batch_.SortButtonClick();
    });
    batch_.OnTableChanged = [this] {
        table_->refresh();
        // Widths are measured from the cells, so this follows the refresh.
        view_->resizeColumnsToContents();
    };
    batch_.OpenDocument = [](const std::string& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
    };
}

CommissionWindow::~CommissionWindow() {
    // Both handlers capture this window, so they are cleared before it goes; once the binder has
    // stopped watching, the batch is left untouched.
    if (!binder().watching()) return;
    batch_.OpenDocument = nullptr;
    batch_.OnTableChanged = nullptr;
}

void CommissionWindow::closeModel() { batch_.FormClose(); }

}  // namespace tessaline::gui
