/*
 * Sets up the generic form window and then adjusts the text box of the list; a form without that
 * box keeps the generic look.
 */
#include "gui/ChangeListWindow.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/ChangeListForm.h"

namespace tessaline::gui {

ChangeListWindow::ChangeListWindow(app::ChangeListForm& list, QWidget* mainWindow)
    : FormWindow(list, mainWindow) {
    auto* text = binder().widgetAs<QPlainTextEdit>(app::ChangeListForm::kListMemo);
    if (text == nullptr) return;
    text->setMinimumSize(640, 420);
    text->moveCursor(QTextCursor::Start);
    text->ensureCursorVisible();
}

}  // namespace tessaline::gui
