/*
 * Runs the main window on its real model and Qt user interface and checks that each follows the
 * other. The fixture brings the program up in order: model, window, the interface's links to the
 * window, then FormCreate, show and FormShow. Tests then call the model or click widgets and read
 * the result, including dialogs opened through the interface and the settings file written on
 * closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/MainWindowModel.h"
#include "forms/StatusBar.h"
#include "gui/AppWindows.h"
#include "gui/MainWindow.h"
#include "gui/ModConfigDialog.h"
#include "gui/QtUi.h"
#include "gui/StartUpWindow.h"
#include "gui/StatusBarWidget.h"
#include "support/ScratchFolder.h"

namespace tessaline::gui::testing {
namespace {

// The program in a folder of the test's own, without serial ports, its splash running on a
// clock that does not wait.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        app::MainWindowOptions options;
        options.programFile = dir_ / "tessaline";
        options.ports = ComPortTable((dir_ / "root").string());
        options.clock.now = [this] { return clock_; };
        // Sleeping just moves clock_ forward, so now sees the time pass and timed waits end
        // without a real delay.
        options.clock.sleep = [this](std::chrono::milliseconds step) { clock_ += step; };
        model_ = std::make_unique<app::MainWindowModel>(ui_, options);
        window_ = std::make_unique<MainWindow>(*model_);
        // The interface learns the main window and how to make the others before the model's start
        // steps run.
        ui_.setMainWindow(window_.get());
        ui_.setWindowFactory(
            [this](forms::Form& form) { return makeAppWindow(form, window_.get()); });
        model_->FormCreate();
        window_->show();
        model_->FormShow();
    }
    ~MainWindowTest() override {
        // Forms still open are closed while the main window and the model exist. The window then
        // goes before the model it refers to, and the model before ui_.
        ui_.closeAllForms();
        window_.reset();
        model_.reset();
    }

    StatusBarWidget& bar(const char* name) {
        return *window_->binder().widgetAs<StatusBarWidget>(name);
    }

    // Clicks the status line at x; an About box that opens is closed by a key press.
    bool clickStatusLine(int x) {
        bool aboutShown = false;
        // The About box keeps mouseClick from returning until it is closed, so the key press has
        // to come from a timer, which still fires in the box's event loop.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* about = dynamic_cast<StartUpWindow*>(QApplication::activeModalWidget());
            // No About box is up at this tick, so the timer tries again at the next one.
            if (about == nullptr) return;
            aboutShown = true;
            EXPECT_EQ(about->size(), QSize(319, 283));
            EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
            QTest::keyClick(about, Qt::Key_Space);
        });
        user.start(20);
        QTest::mouseClick(&bar("StatusBar1"), Qt::LeftButton, {}, QPoint(x, 5));
        return aboutShown;
    }

    // dir_ refers to the path held by scratch_, and the model uses ui_ and the clock, so this
    // order of declaration matters.
    tessaline::test::ScratchFolder scratch_{"tessaline-gui"};
    const std::filesystem::path& dir_ = scratch_.path();
    app::TStartUpForm::Clock::time_point clock_{};
    QtUi ui_;
    std::unique_ptr<app::MainWindowModel> model_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, TheWindowHasItsFixedClientSizeAndTitle) {
    EXPECT_EQ(window_->size(), QSize(782, 563));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_EQ(window_->windowTitle(), "Tessaline");
    EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(MainWindowTest, TheAboutPanelOpensTheAboutBoxFromItsLeftEdgeOn) {
    // The last pixel before the panel is x = 669 and its first is 670, so the pair pins the edge
    // exactly.
    EXPECT_FALSE(clickStatusLine(669));
    EXPECT_TRUE(clickStatusLine(670));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // closed by the key
}

TEST_F(MainWindowTest, TheLinkLightIsDarkWithoutAPortAndAnEllipseWithoutPictures) {
    auto centreOfLight = [this] {
        StatusBarWidget& link = bar("Modbus1");
        const QImage shot = link.grab().toImage();
        return shot.pixelColor(link.panelRect(0).center());
    };
    const QColor picture = centreOfLight();
    // The value of a colour is its largest channel, from 0 to 255, so below 140 none of red, green
    // and blue is bright.
    EXPECT_LT(picture.value(), 140) << picture.name().toStdString();

    // Without pictures the light is drawn as a shape, whose centre can be compared with an exact
    // colour.
    model_->Modbus1().SetImageCount(0);
    EXPECT_EQ(centreOfLight(), QColor(Qt::black));
}

TEST_F(MainWindowTest, TheKeypadPasswordIsMasked) {
    auto* password = window_->binder().widgetAs<QLineEdit>("OthersPasswordEdit");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST_F(MainWindowTest, ADisabledWindowStillLetsItsMessageBoxesBeAnswered) {
    // Disabling the form reaches the binder's root and stops there; the window around it stays
    // enabled.
    model_->Form().setEnabled(false);
    EXPECT_FALSE(window_->binder().root().isEnabled());
    EXPECT_TRUE(window_->isEnabled());
    model_->Form().setEnabled(true);
    EXPECT_TRUE(window_->binder().root().isEnabled());
}

TEST_F(MainWindowTest, PortSetupShowsItsDialogBesideTheWindowUntilClosed) {
    model_->ModbusButtonClick();
    TModConfigForm& dialog = *model_->Modbus1().ConfigForm();
    auto* shown = dynamic_cast<ModConfigDialog*>(ui_.windowOf(dialog));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->windowTitle(), "Port Setup");
    // Offered although the miscellaneous box is hidden; on until the user chooses silence,
    // and the line beside it says which is in force.
    auto* byLength = shown->binder().widgetAs<QCheckBox>("EndOnLengthCheckBox");
    auto* replyEnd = shown->binder().widgetAs<QLabel>("ReplyEndLabel");
    ASSERT_NE(byLength, nullptr);
    ASSERT_NE(replyEnd, nullptr);
    EXPECT_TRUE(byLength->isVisible());
    EXPECT_TRUE(byLength->isChecked());
    EXPECT_TRUE(replyEnd->text().contains("length mode"));
    // The click switches the box off, and both the thread's setting and the text beside the box
    // must follow at once.
    byLength->click();
    EXPECT_FALSE(model_->Modbus1().ModThread()->EndOnLength());
    EXPECT_TRUE(replyEnd->text().contains("silence mode"));
    shown->binder().widgetAs<QPushButton>("CloseButton")->click();
    EXPECT_FALSE(dialog.visible());
    // Closing drops the window from ui_, while the form itself stays with the link and can still
    // be asked for its state.
    EXPECT_EQ(ui_.windowOf(dialog), nullptr);
}

TEST_F(MainWindowTest, ClosingTheWindowStoresTheLinkSettings) {
    // No setting is changed here, so the file beside programFile holds the values the model
    // started with.
    window_->close();
    std::ifstream file(dir_ / "tessaline.ini");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[Modbus]"), std::string::npos);
    EXPECT_NE(text.str().find("RTUTimeOut=20"), std::string::npos);
    EXPECT_NE(text.str().find("EndOnLength=1"), std::string::npos);
}

}  // namespace
}  // namespace tessaline::gui::testing
