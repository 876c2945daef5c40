#pragma once
// The application object: an error raised while an event is handled is shown in an error
// box and the program goes on, instead of ending it.

#include <QApplication>

namespace tessaline::gui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The error box for an error that reached the top.
void showErrorBox(const char* what);

}  // namespace tessaline::gui
