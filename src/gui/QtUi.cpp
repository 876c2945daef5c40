/*
 * Serves requests for dialogs, form windows, timers and queued jobs. Boxes, the input dialog and
 * file dialogs build their Qt object inside a lambda given to runBlocking, which fills locals of
 * the waiting caller. Forms go through showForm, which gets a window from windowFor and, if modal,
 * spins a local event loop until the window reports modelHidden. The same signal makes forget drop
 * the window from windows_. That map has no lock and is to be used on the GUI thread.
 */
#include "gui/QtUi.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "forms/Form.h"
#include "gui/FileFilter.h"
#include "gui/FormWindow.h"
#include "gui/QtConvert.h"

namespace tessaline::gui {

namespace {

QMessageBox::Icon toQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return QMessageBox::NoIcon;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return QMessageBox::Ok;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::SaveDiscardCancel:
            return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        // There is no standard button for showing changes: showBox adds it by hand, as it does the
        // report button of OkReport.
        case MsgButtons::OkShowChangesCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::OkReport:
            return QMessageBox::Ok;
    }
    return QMessageBox::Ok;
}

// A box closed without one of its buttons counts as its refusing button.
MsgResult fromQt(int button, MsgButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
        case QMessageBox::Save:
            return MsgResult::Yes;
        case QMessageBox::No:
        case QMessageBox::Discard:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            break;
    }
    return refusingAnswer(buttons);
}

QMessageBox::StandardButton toQt(MsgResult button) {
    switch (button) {
        case MsgResult::Ok:
            return QMessageBox::Ok;
        case MsgResult::Yes:
            return QMessageBox::Yes;
        case MsgResult::No:
            return QMessageBox::No;
        case MsgResult::Cancel:
        case MsgResult::ShowChanges:
        case MsgResult::Report:
            break;
    }
    return QMessageBox::Cancel;
}

// With the folder /data and the name a.txt the dialog starts at /data/a.txt; without a name it
// starts in /data. An absolute name, or an empty folder, leaves the name as it stands, even empty.
QString startPath(const FileDialogOptions& options) {
    // The gui:: is needed: the enum overloads of toQt in this unnamed namespace hide the one for
    // strings.
    QString dir = gui::toQt(options.initialDir);
    QString name = gui::toQt(options.fileName);
    if (dir.isEmpty() || QDir::isAbsolutePath(name)) return name;
    return name.isEmpty() ? dir : QDir(dir).filePath(name);
}

}  // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() {
    // Has to come before the members are destroyed, since the windows' own destructors run then
    // and their forms may no longer exist.
    for (auto& [form, window] : windows_) window->abandon();
}

bool QtUi::onUiThread() const { return QThread::currentThread() == thread(); }

// A blocking queued call to one's own thread would deadlock, so there the job runs directly.
// Because the caller waits, jobs may capture its locals by reference. The GUI thread must be
// running an event loop and must not itself be waiting for the caller.
void QtUi::runBlocking(const std::function<void()>& job) {
    if (onUiThread())
        job();
    else
        QMetaObject::invokeMethod(this, job, Qt::BlockingQueuedConnection);
}

QWidget* QtUi::dialogParent() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return mainWindow_.data();
}

MsgResult QtUi::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                           MsgButtons buttons) {
    return showBox(text, title, icon, buttons, std::nullopt);
}

MsgResult QtUi::messageBoxDefault(const std::string& text, const std::string& title, MsgIcon icon,
                                  MsgButtons buttons, MsgResult defaultButton) {
    return showBox(text, title, icon, buttons, defaultButton);
}

MsgResult QtUi::showBox(const std::string& text, const std::string& title, MsgIcon icon,
                        MsgButtons buttons, std::optional<MsgResult> defaultButton) {
    MsgResult result = MsgResult::Cancel;
    runBlocking([&] {
        QMessageBox box(toQt(icon), gui::toQt(title), gui::toQt(text), toQt(buttons),
                        dialogParent());
        if (defaultButton) box.setDefaultButton(toQt(*defaultButton));
        QPushButton* showChanges = nullptr;
        if (buttons == MsgButtons::OkShowChangesCancel)
            showChanges = box.addButton(QStringLiteral("Show changes"), QMessageBox::ActionRole);
        QPushButton* report = nullptr;
        if (buttons == MsgButtons::OkReport)
            report = box.addButton(QStringLiteral("Report…"), QMessageBox::ActionRole);
        // For a button added by hand exec returns no usable standard value, so those two are
        // recognised by clickedButton before the answer is decoded.
        const int answer = box.exec();
        if (showChanges && box.clickedButton() == showChanges)
            result = MsgResult::ShowChanges;
        else if (report && box.clickedButton() == report)
            result = MsgResult::Report;
        else
            result = fromQt(answer, buttons);
    });
    return result;
}

bool QtUi::inputQuery(const std::string& title, const std::string& prompt, std::string& value) {
    bool accepted = false;
    runBlocking([&] {
        QInputDialog dialog(dialogParent());
        dialog.setWindowTitle(gui::toQt(title));
        dialog.setLabelText(gui::toQt(prompt));
        dialog.setTextValue(gui::toQt(value));
        accepted = dialog.exec() == QDialog::Accepted;
        if (accepted) value = gui::fromQt(dialog.textValue());
    });
    return accepted;
}

std::optional<std::string> QtUi::openFileDialog(const FileDialogOptions& options) {
    return fileDialog(false, options);
}

std::optional<std::string> QtUi::saveFileDialog(const FileDialogOptions& options) {
    return fileDialog(true, options);
}

// Saving asks before it replaces an existing file.
std::optional<std::string> QtUi::fileDialog(bool save, const FileDialogOptions& options) {
    std::optional<std::string> chosen;
    runBlocking([&] {
        QFileDialog dialog(dialogParent(), gui::toQt(options.title), startPath(options),
                           toQtFilter(options.filter));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(gui::toQt(options.defaultExt));
        // Wide enough for its whole title, whatever the platform's default size.
        const int titleWidth = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle());
        // A title 500 pixels wide asks for 740; a size hint of 800 would win.
        dialog.resize(std::max(dialog.sizeHint().width(), titleWidth + 240),
                      dialog.sizeHint().height());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = gui::fromQt(dialog.selectedFiles().front());
    });
    return chosen;
}

// Returns the window already kept for the form or makes one, from the factory first and else the
// generic kind. The reference taken before the move into the map stays good, as just the owning
// pointer moves.
FormWindow& QtUi::windowFor(forms::Form& form) {
    auto it = windows_.find(&form);
    if (it != windows_.end()) return *it->second;
    std::unique_ptr<FormWindow> window = factory_ ? factory_(form) : nullptr;
    if (!window) window = std::make_unique<FormWindow>(form, mainWindow_.data());
    FormWindow& shown = *window;
    // A window lives while its model is shown; it is made anew for the next showing, so a
    // model that is destroyed after hiding leaves nothing behind that watches it.
    connect(&shown, &FormWindow::modelHidden, this, [this, &form] { forget(&form); });
    windows_.emplace(&form, std::move(window));
    return shown;
}

// Called from the window's own modelHidden signal, so the window can't be deleted on the spot: it
// leaves the map, is released from its form and is deleted once control is back in the event loop.
// A form without an entry is ignored.
void QtUi::forget(const forms::Form* form) {
    auto it = windows_.find(form);
    if (it == windows_.end()) return;
    std::unique_ptr<FormWindow> window = std::move(it->second);
    windows_.erase(it);
    window->release();
    window.release()->deleteLater();
}

// From another thread the call repeats itself on the GUI thread. A modal showing ends there when
// the form is hidden, so the asking thread waits that long too.
void QtUi::showForm(forms::Form& form, bool modal) {
    if (!onUiThread()) {
        runBlocking([&] { showForm(form, modal); });
        return;
    }
    FormWindow& window = windowFor(form);
    form.setVisible(true);
    window.present(modal);
    // The form may have been hidden again during present; its modelHidden would then be past and
    // the loop below would wait for ever.
    if (!modal || !form.visible()) return;
    QEventLoop loop;
    connect(&window, &FormWindow::modelHidden, &loop, &QEventLoop::quit);
    loop.exec();
}

FormWindow* QtUi::windowOf(const forms::Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

void QtUi::closeAllForms() {
    for (auto& [form, window] : windows_) {
        window->release();
        window->hide();
    }
    windows_.clear();
}

void QtUi::pump() { QCoreApplication::processEvents(); }

// Off the GUI thread the job is queued and the call returns without waiting, so the job must own
// what it captures; on the GUI thread it has run by the time of return.
void QtUi::runOnUiThread(std::function<void()> job) {
    if (onUiThread())
        job();
    else
        QMetaObject::invokeMethod(this, std::move(job), Qt::QueuedConnection);
}

std::chrono::system_clock::time_point QtUi::now() { return std::chrono::system_clock::now(); }

namespace {

// A QTimer that may be let go from within its own tick: it is stopped at once and deleted
// once control is back in the event loop.
class QtTimer : public UiTimer {
public:
    QtTimer(std::chrono::milliseconds interval, std::function<void()> tick) : timer_(new QTimer) {
        timer_->setTimerType(Qt::CoarseTimer);
        QObject::connect(timer_, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
        timer_->start(interval);
    }
    ~QtTimer() override {
        timer_->stop();
        timer_->deleteLater();
    }

private:
    // A plain pointer, because a smart one would delete the timer at once, perhaps in the middle
    // of its own timeout signal.
    QTimer* timer_;
};

}  // namespace

std::unique_ptr<UiTimer> QtUi::startTimer(std::chrono::milliseconds interval,
                                          std::function<void()> tick) {
    return std::make_unique<QtTimer>(interval, std::move(tick));
}

// A mark other than a comma counts as a point, since the result is a single char.
char QtUi::decimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

}  // namespace tessaline::gui
