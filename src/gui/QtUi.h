#pragma once
// The user-interaction service on Qt: message boxes, the one-line input dialog, file
// dialogs, the event pump, jobs for the GUI thread, and windows of the control model.
//
// Create it on the GUI thread after the QApplication. Boxes asked for from another thread
// are shown on the GUI thread while the asking thread waits for the answer.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "ui/Ui.h"

class QWidget;

namespace tessaline::gui {

class FormWindow;

class QtUi : public QObject, public Ui {
public:
    // Makes the window that shows a form; none: the generic window is used.
    using WindowFactory = std::function<std::unique_ptr<FormWindow>(forms::Form&)>;

    QtUi();
    // The models of windows still open may be gone by now: their windows close without
    // touching them.
    ~QtUi() override;

    // The window boxes and dialogs are centred on (none: the active window).
    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    // Consulted for every form shown; returns null for forms it has no window of its own for.
    void setWindowFactory(WindowFactory factory) { factory_ = std::move(factory); }

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    MsgResult messageBoxDefault(const std::string& text, const std::string& title, MsgIcon icon,
                                MsgButtons buttons, MsgResult defaultButton) override;
    bool inputQuery(const std::string& title, const std::string& prompt,
                    std::string& value) override;
    std::optional<std::string> openFileDialog(const FileDialogOptions& options) override;
    std::optional<std::string> saveFileDialog(const FileDialogOptions& options) override;
    void showForm(forms::Form& form, bool modal) override;
    void pump() override;
    void runOnUiThread(std::function<void()> job) override;
    std::chrono::system_clock::time_point now() override;
    char decimalSeparator() override;
    std::unique_ptr<UiTimer> startTimer(std::chrono::milliseconds interval,
                                        std::function<void()> tick) override;

    // The window showing `form`, if it is shown.
    FormWindow* windowOf(const forms::Form& form) const;
    // Closes every form window and stops watching its form. Call it while the forms exist.
    void closeAllForms();

private:
    MsgResult showBox(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons, std::optional<MsgResult> defaultButton);
    bool onUiThread() const;
    // Runs `job` on the GUI thread and waits for it.
    void runBlocking(const std::function<void()>& job);
    QWidget* dialogParent() const;
    std::optional<std::string> fileDialog(bool save, const FileDialogOptions& options);
    FormWindow& windowFor(forms::Form& form);
    void forget(const forms::Form* form);

    QPointer<QWidget> mainWindow_;
    WindowFactory factory_;
    std::map<const forms::Form*, std::unique_ptr<FormWindow>> windows_;
};

}  // namespace tessaline::gui
