/*
 * Restyles the window that FormWindow provides for the start-up form: the constructor fixes its
 * size and frame, then reaches into the bound controls by name to centre them, add the picture and
 * set the fonts. Names not found are skipped. Keys and mouse releases are passed to the form as
 * KeyPress and Click while the binder is watching.
 */
#include "gui/StartUpWindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "app/TStartUpForm.h"
#include "gui/LogoPicture.h"

namespace tessaline::gui {

namespace {

constexpr int kFrame = 5;  // the light frame around the dark blue card

}  // namespace

StartUpWindow::StartUpWindow(app::TStartUpForm& startUp, QWidget* parent)
    : FormWindow(startUp, parent), startUp_(startUp) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    layout()->setContentsMargins(kFrame, kFrame, kFrame, kFrame);
    // The layout is not to size the window; setFixedSize does.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setFixedSize(app::TStartUpForm::kWidth, app::TStartUpForm::kHeight);
    setStyleSheet(QStringLiteral("StartUpWindow { background: #B4BEDC; }"));

    if (QWidget* frame = binder().widget("FramePanel")) {
        // The texts and the picture in one centred column, spread over the card's height.
        auto* grid = qobject_cast<QGridLayout*>(frame->layout());
        grid->setContentsMargins(16, 18, 16, 14);
        grid->setColumnStretch(0, 1);
        for (int column = 1; column < grid->columnCount(); ++column)
            grid->setColumnStretch(column, 0);
        for (int row = 0; row < grid->rowCount(); ++row) grid->setRowStretch(row, 1);
    }
    if (QWidget* logo = binder().widget("LogoImage")) {
        auto* picture = new LogoPicture(logo);
        logo->layout()->addWidget(picture);
        // The picture is a new child inside the logo, so its mouse events have to be routed here
        // by hand.
        picture->installEventFilter(this);
    }
    styleTexts();
}

void StartUpWindow::styleTexts() {
    const struct {
        const char* name;
        int points;
        bool bold;
    } texts[] = {{"TitleLabel", 20, true},
                 {"VersionLabel", 10, false},
                 {"ContactLabel", 8, false},
                 {"FilesLabel", 7, false}};
    for (const auto& t : texts) {
        auto* label = binder().widgetAs<QLabel>(t.name);
        if (label == nullptr) continue;
        QFont font = label->font();
        font.setPointSize(t.points);
        font.setBold(t.bold);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
}

void StartUpWindow::placeWindow() {
    // With the screen's centre at (960, 540) and the card's own at (200, 150), the corner goes to
    // (760, 390).
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

void StartUpWindow::keyPressEvent(QKeyEvent* event) {
    // Accepted and not handed to FormWindow, so the key goes no further up.
    event->accept();
    if (binder().watching()) startUp_.KeyPress();
}

bool StartUpWindow::eventFilter(QObject* watched, QEvent* event) {
    // A release of any mouse button counts, and the event still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && binder().watching()) startUp_.Click();
    return FormWindow::eventFilter(watched, event);
}

}  // namespace tessaline::gui
