/*
 * Overrides the call through which Qt delivers events, so an exception from a handler stops there
 * instead of unwinding through Qt's event loop.
 */
#include "gui/GuardedApplication.h"

#include <QMessageBox>
#include <exception>

namespace tessaline::gui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showErrorBox(error.what());
    } catch (...) {
        showErrorBox("Unknown error.");
    }
    // An event whose handler threw is reported to Qt as not handled.
    return false;
}

void showErrorBox(const char* what) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          QString::fromUtf8(what));
}

}  // namespace tessaline::gui
