/*
 * Checks how Qt windows, message boxes and queued jobs follow the toolkit's own form model, plus
 * two conversions for decimal separators and file filters. A modal call blocks the test that makes
 * it, so the user's click is put on a timer beforehand and runs inside the nested event loop.
 * Where a second thread takes part, its request is carried out on the GUI thread, which has to
 * handle events before the request can finish.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/pages/PageBuilders.h"
#include "gui/FileFilter.h"
#include "gui/FormWindow.h"
#include "gui/QtUi.h"

namespace tessaline::gui::testing {
namespace {

// Handles events until `done` holds; false after ten seconds.
bool processUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so a condition that already holds returns true
    // without handling a single event.
    while (!done()) {
        if (timer.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A dialog of the control model whose "OK" button hides it.
struct SampleDialog : forms::Form {
    SampleDialog()
        : Form({forms::label("Question", "", "Go on?", forms::at(0, 0)),
                forms::button("OkButton", "", "OK", forms::at(1, 0))}) {
        setCaption("Sample");
        button("OkButton").OnClick = [this](forms::Button&) { setVisible(false); };
    }
};

TEST(QtUiTest, AModalWindowReturnsOnceItsModelHidesItself) {
    QtUi ui;
    SampleDialog dialog;
    QString title;
    // Queued before showForm, which does not return while the dialog is modal; the zero delay
    // fires as soon as the modal event loop runs.
    QTimer::singleShot(0, [&] {
        FormWindow* window = ui.windowOf(dialog);
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        EXPECT_TRUE(window->isModal());
        window->binder().widgetAs<QPushButton>("OkButton")->click();
    });
    ui.showForm(dialog, true);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(title, "Sample");
    EXPECT_EQ(ui.windowOf(dialog), nullptr);  // nothing watches the model any more
}

TEST(QtUiTest, ClosingAWindowHidesItsModel) {
    QtUi ui;
    SampleDialog dialog;
    ui.showForm(dialog, false);
    ASSERT_TRUE(dialog.visible());
    ASSERT_NE(ui.windowOf(dialog), nullptr);
    ui.windowOf(dialog)->close();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(ui.windowOf(dialog), nullptr);

    ui.showForm(dialog, false);  // shown again, in a window of its own
    ASSERT_NE(ui.windowOf(dialog), nullptr);
    EXPECT_TRUE(ui.windowOf(dialog)->isVisible());
}

TEST(QtUiTest, AMessageBoxAskedForByAnotherThreadIsShownOnTheGuiThread) {
    QtUi ui;
    std::atomic<bool> answered = false;
    // Starts as a value other than the expected Yes, so the last check cannot pass on a result
    // that was never written.
    MsgResult result = MsgResult::Cancel;
    std::thread asking([&] {
        result =
            ui.messageBox("Write to device?", "Write Device", MsgIcon::Question, MsgButtons::YesNo);
        answered = true;
    });
    // The box runs its own event loop: a timer plays the user inside it.
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onGuiThread = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        onGuiThread = box->thread() == QThread::currentThread();
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Yes)->click();
    });
    user.start(20);
    // Events must be handled before join: the asking thread waits for an answer that is given on
    // this thread, so joining first would leave both waiting for each other.
    const bool done = processUntil([&] { return answered.load(); });
    user.stop();
    if (!done) QApplication::closeAllWindows();
    asking.join();
    ASSERT_TRUE(done);
    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(text, "Write to device?");
    EXPECT_EQ(title, "Write Device");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(result, MsgResult::Yes);
}

TEST(QtUiTest, JobsFromAnotherThreadRunOnTheGuiThread) {
    QtUi ui;
    std::atomic<bool> ran = false;
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        ui.runOnUiThread([&] {
            ranOn = QThread::currentThread();
            ran = true;
        });
    });
    // This thread handles no events while it joins, so the join returns only because runOnUiThread
    // queues the job and does not wait for it to run.
    worker.join();
    EXPECT_FALSE(ran);  // queued until the GUI thread handles its events
    ui.pump();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(QtUiTest, DecimalSeparatorIsTheLocales) {
    QtUi ui;
    // The default locale is shared by the whole process, so it is kept here and put back for the
    // tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ui.decimalSeparator(), ',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ui.decimalSeparator(), '.');
    QLocale::setDefault(before);
}

TEST(FileFilterTest, PairsOfDescriptionAndPatternsBecomeQtFilters) {
    // Description and patterns alternate between the bars; pairs are joined with ";;" and
    // semicolons between patterns become blanks, so "Logs|*.csv;*.txt" gives "Logs (*.csv *.txt)".
    // A description that already ends in its pattern does not get it a second time.
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Configuration files (*.cvc)|*.cvc|All files (*.*)|*.*",
         "Configuration files (*.cvc);;All files (*.*)"},
        {"Text files|*.txt", "Text files (*.txt)"},
        {"Logs|*.csv;*.txt", "Logs (*.csv *.txt)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(toQtFilter(c.filter), c.expected) << c.filter;
}

}  // namespace
}  // namespace tessaline::gui::testing
