/*
 * Holds a filtered copy of the monitor's log, already formatted as text, and announces each change
 * to the views through the model's begin and end calls. rowOf() turns an event into cells once and
 * numbers it, counting also the events that the filter then hides. Those numbers let add() tell
 * whether the row the log dropped is one that is held here. The constructor and reset() rebuild
 * everything from the log, after which add() keeps up with it.
 */
#include "gui/TrafficTable.h"

#include <QColor>
#include <QFontDatabase>

#include "app/TTrafficMonitorForm.h"
#include "device/TrafficLog.h"
#include "gui/QtConvert.h"

namespace tessaline::gui {

namespace {

constexpr int kFirstBytesColumn = 8;  // request and reply are the last two columns

}  // namespace

TrafficTable::TrafficTable(app::TTrafficMonitorForm& monitor, QObject* parent)
    : QAbstractTableModel(parent), monitor_(monitor), columns_(device::trafficColumns()) {
    reset();
}

int TrafficTable::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent must yield zero rows, as Qt expects of a flat
    // table.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TrafficTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TrafficTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return toQt(row.cells[static_cast<std::size_t>(index.column())]);
        case Qt::ForegroundRole:
            return row.error ? QVariant(QColor(Qt::red)) : QVariant();
        case Qt::FontRole:
            return index.column() >= kFirstBytesColumn
                       ? QVariant(QFontDatabase::systemFont(QFontDatabase::FixedFont))
                       : QVariant();
        default:
            return {};
    }
}

QVariant TrafficTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return toQt(columns_.at(static_cast<std::size_t>(section)));
}

TrafficTable::Row TrafficTable::rowOf(const modbus::TransactionEvent& event) {
    return {listed_++, device::isError(event), device::trafficCells(event)};
}

void TrafficTable::add(const modbus::TransactionEvent& event, bool droppedOldest) {
    if (droppedOldest && !rows_.empty()) {
        // The log dropped the row listed `capacity` rows before this one.
        const std::size_t dropped = listed_ - monitor_.Log().capacity();
        // With the filter on, the dropped event may never have been stored. Take capacity 3 and
        // events 0, 1 and 2, of which only 1 failed: the next event drops number 0, but the front
        // row is number 1 and stays. The event after that gives 4 - 3 = 1, and the row goes.
        if (rows_.front().number == dropped) {
            beginRemoveRows({}, 0, 0);
            rows_.pop_front();
            endRemoveRows();
        }
    }
    // Numbering comes before the filter, so hidden events count too, and after the removal above,
    // which needs the count without this event.
    Row row = rowOf(event);
    if (monitor_.ErrorsOnly() && !row.error) return;
    const int at = rowCount();
    beginInsertRows({}, at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
}

void TrafficTable::reset() {
    beginResetModel();
    rows_.clear();
    // The oldest row still in the log becomes number 0. For a full log the count ends at its
    // capacity, so the subtraction in add() again gives 0 for the next drop.
    listed_ = 0;
    const bool errorsOnly = monitor_.ErrorsOnly();
    for (const modbus::TransactionEvent& event : monitor_.Log().rows()) {
        Row row = rowOf(event);
        if (!errorsOnly || row.error) rows_.push_back(std::move(row));
    }
    endResetModel();
}

}  // namespace tessaline::gui
