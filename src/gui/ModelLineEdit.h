#pragma once
// A line edit whose typed keys pass the model's key filter first (the digit filter and the
// edit's own key handler): a key the model drops never reaches the field, a key it changes
// is typed as changed. Pasting and deleting are not typed keys and bypass the filter.

#include <QLineEdit>
#include <functional>

namespace tessaline::forms {
class Edit;
}

namespace tessaline::gui {

class ModelLineEdit : public QLineEdit {
public:
    ModelLineEdit(forms::Edit& edit, QWidget* parent);

    // Run when the user clicks into the field.
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    forms::Edit& edit_;
    std::function<void()> onClick_;
};

}  // namespace tessaline::gui
