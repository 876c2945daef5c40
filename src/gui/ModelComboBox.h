#pragma once
// A drop-down list that tells its owner before the list opens, so that the model can refill
// the items first (the port list is read anew each time it is dropped down).

#include <QComboBox>
#include <functional>

namespace tessaline::gui {

class ModelComboBox : public QComboBox {
public:
    explicit ModelComboBox(QWidget* parent);

    void setBeforePopup(std::function<void()> beforePopup) {
        beforePopup_ = std::move(beforePopup);
    }
    void showPopup() override;

private:
    std::function<void()> beforePopup_;
};

}  // namespace tessaline::gui
