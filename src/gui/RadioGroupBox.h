#pragma once
// A captioned frame of exclusive items laid out in columns, filled column by column. Only
// the user's clicks are reported; showing an item as selected reports nothing.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace tessaline::gui {

class RadioGroupBox : public QGroupBox {
    Q_OBJECT
public:
    RadioGroupBox(int columns, QWidget* parent);

    void setItems(const QStringList& items);
    // -1: no item shown as selected.
    void setSelected(int index);
    int selected() const;
    int count() const;

signals:
    void userSelected(int index);

private:
    int columns_;
    QButtonGroup* group_;
    QGridLayout* grid_;
};

}  // namespace tessaline::gui
