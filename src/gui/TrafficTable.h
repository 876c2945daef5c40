#pragma once
// The traffic monitor's rows as a Qt table: the rows the monitor shows, appended one at a
// time as the link raises them, the oldest leaving as the monitor's log drops it. Failed
// attempts stand out in red.

#include <QAbstractTableModel>
#include <deque>
#include <string>
#include <vector>

#include "link/TransactionEvent.h"

namespace tessaline::app {
class TTrafficMonitorForm;
}

namespace tessaline::gui {

class TrafficTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TrafficTable(app::TTrafficMonitorForm& monitor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A row the monitor listed; `droppedOldest`: its log let the oldest row go for it.
    void add(const modbus::TransactionEvent& event, bool droppedOldest);
    // Shows the monitor's rows anew.
    void reset();

private:
    struct Row {
        std::size_t number;  // counts the rows listed since the last reset
        bool error;
        std::vector<std::string> cells;
    };
    Row rowOf(const modbus::TransactionEvent& event);

    app::TTrafficMonitorForm& monitor_;
    std::vector<std::string> columns_;
    std::deque<Row> rows_;
    std::size_t listed_ = 0;  // rows the log holds or has dropped since the reset
};

}  // namespace tessaline::gui
