#include "gui/ModelLineEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "forms/Edit.h"

namespace tessaline::gui {

namespace {

// The character a key press types, when it is one the model filters: a printable ASCII
// character or backspace. 0 for everything else (shortcuts, cursor keys, other scripts).
char typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) return forms::Edit::kBackspace;
    const QString text = event.text();
    if (text.size() != 1) return 0;
    const char16_t c = text.front().unicode();
    return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : 0;
}

}  // namespace

ModelLineEdit::ModelLineEdit(forms::Edit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {}

void ModelLineEdit::keyPressEvent(QKeyEvent* event) {
    const char typed = typedCharacter(*event);
    if (typed == 0 || isReadOnly()) {
        if (edit_.digitsOnly() && typed == 0 && !event->text().isEmpty() &&
            event->text().front().isPrint()) {
            event->accept();  // a character of another script never passes the digit filter
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char key = edit_.filterKey(typed);
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
    } else if (key == forms::Edit::kBackspace) {
        backspace();
        emit textEdited(text());
    } else if (key != 0) {
        insert(QString(QChar(key)));
        emit textEdited(text());
    }
    event->accept();
}

void ModelLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick_)
        onClick_();
}

}  // namespace tessaline::gui
