/*
 * Assembles the main window around an existing model. The constructor has a FormBinder build the
 * widgets, then looks some of them up by name to add what the binder does not supply: margins,
 * mouse handling, a popup menu, password masking and a chart. User actions go to the model as
 * direct calls, while the runtime monitor reaches the chart through two callbacks installed here.
 * Those callbacks hold plain pointers and references, so release() has to run while model and
 * window both exist. Closing asks the model first and skips it once the binder has stopped
 * watching.
 */
#include "gui/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/MainWindowModel.h"
#include "forms/Label.h"
#include "gui/QtConvert.h"
#include "gui/StatusBarWidget.h"
#include "gui/TrendChart.h"

namespace tessaline::gui {

namespace {

// The tool bar, the status line, the pages and the link's bar, from the top.
constexpr int kPagesRow = 2;

}  // namespace

MainWindow::MainWindow(app::MainWindowModel& model)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      model_(model),
      content_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // Must come before every step below: they find their widgets by name through the binder, and
    // styleFrame() uses the grid it gives content_.
    binder_ = std::make_unique<FormBinder>(model_.Form(), *content_);
    binder_->setOnFormChanged([this](forms::Change change) {
        if (change == forms::Change::Caption) setWindowTitle(toQt(model_.Form().caption()));
    });
    // The handler above runs only on later changes, so the caption the form already has is set
    // here.
    setWindowTitle(toQt(model_.Form().caption()));
    setFixedSize(forms::TDorvelForm::kClientWidth, forms::TDorvelForm::kClientHeight);
    styleFrame();
    if (auto* bar = binder_->widgetAs<StatusBarWidget>("StatusBar1")) wireStatusLine(*bar);
    if (auto* bar = binder_->widgetAs<StatusBarWidget>("Modbus1")) wireLinkBar(*bar);
    if (auto* tools = binder_->widgetAs<QPushButton>("ToolsButton"))
        tools->setMenu(linkMenu(tools));
    maskSecrets();
    installTrendChart();
    // Centres on the screen area left free by task bars. With 1920 x 1040 free at the origin, the
    // centres are (959, 519) and (390, 281) for a 782 x 563 window, so it moves to (569, 238).
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

// The monitor's callbacks go first because they point at the chart, which dies with this window; a
// later sample would otherwise reach a deleted widget. Afterwards closeEvent() accepts without
// calling the model.
void MainWindow::release() {
    app::RuntimeMonitor& monitor = model_.Monitor();
    monitor.OnSample = nullptr;
    monitor.OnHistoryCleared = nullptr;
    binder_->release();
}

// The chart fills the runtime page's panel and follows the monitor's samples.
void MainWindow::installTrendChart() {
    QWidget* panel = binder_->widget("TrendChartPanel");
    // Without the panel trend_ stays null, so callers of trendChart() must allow for that.
    if (panel == nullptr) return;
    trend_ = new TrendChart(panel);
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    if (grid == nullptr) grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(trend_, 0, 0);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panel->setMinimumHeight(260);

    app::RuntimeMonitor& monitor = model_.Monitor();
    forms::TDorvelForm& form = model_.Form();
    TrendChart* chart = trend_;
    monitor.OnSample = [chart, &form](const app::MonitorSample& sample) {
        // A sample that was not read adds no point and leaves the names as they were.
        if (!sample.read) return;
        const std::string flowUnit =
            form.label("FlowrateUnitLabel").caption() + " " + form.label("FlowIntLabel").caption();
        // Names are rebuilt from the labels with each sample, so a changed unit shows from the
        // next one on. Captions "l" and "min" give "Flow rate (l min)".
        chart->setNames(toQt("Flow rate (" + flowUnit + ")"),
                        toQt("Total (" + form.label("TotalUnitLabel").caption() + ")"));
        chart->add({sample.time, sample.flowRate, sample.total});
    };
    monitor.OnHistoryCleared = [chart, &monitor] { chart->reset(monitor.history().points()); };
    // Draws the points the monitor gathered before this window existed.
    chart->reset(monitor.history().points());
}

void MainWindow::styleFrame() {
    auto* grid = qobject_cast<QGridLayout*>(content_->layout());
    grid->setContentsMargins(4, 4, 4, 2);
    grid->setVerticalSpacing(3);
    // Only the pages' row stretches, so spare height goes there and the bars keep theirs.
    grid->setRowStretch(kPagesRow, 1);
    if (QWidget* tools = binder_->widget("ToolBarPanel")) {
        auto* toolGrid = qobject_cast<QGridLayout*>(tools->layout());
        toolGrid->setContentsMargins(2, 2, 2, 2);
        toolGrid->setHorizontalSpacing(6);
    }
}

// The device and status line: the "About..." panel at its right end opens the About box.
void MainWindow::wireStatusLine(StatusBarWidget& bar) {
    // Every capture by value: the handlers outlive this call and its reference parameter.
    StatusBarWidget* line = &bar;
    app::MainWindowModel* model = &model_;
    // Makes a slot for one of the model's mouse handlers. The bar's size is read at each event,
    // and the cursor is set after the call because it depends on the OverAboutPanel the handler
    // leaves behind.
    auto forward = [line, model](void (app::MainWindowModel::*handler)(int, int, int, int)) {
        return [line, model, handler](QPoint at) {
            (model->*handler)(at.x(), at.y(), line->width(), line->height());
            line->setCursor(model->Form().OverAboutPanel ? Qt::PointingHandCursor
                                                         : Qt::ArrowCursor);
        };
    };
    connect(&bar, &StatusBarWidget::mousePressed, this,
            forward(&app::MainWindowModel::StatusBar1MouseDown));
    connect(&bar, &StatusBarWidget::mouseMoved, this,
            forward(&app::MainWindowModel::StatusBar1MouseMove));
    connect(&bar, &StatusBarWidget::mouseReleased, this,
            forward(&app::MainWindowModel::StatusBar1MouseUp));
    connect(&bar, &StatusBarWidget::clicked, this, [this] { model_.StatusBar1Click(); });
}

// The link's bar paints its light and offers the port setup from its popup menu.
void MainWindow::wireLinkBar(StatusBarWidget& bar) {
    bar.setPanelPainter([this](QPainter& painter, const QRect& rect, int panel) {
        if (panel == 0) light_.paint(painter, rect, model_.Modbus1());
    });
    // Qt emits customContextMenuRequested only under this policy.
    bar.setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = linkMenu(&bar);
    // The position arrives in the bar's coordinates, but exec() expects screen coordinates.
    connect(&bar, &QWidget::customContextMenuRequested, this,
            [menu, &bar](QPoint at) { menu->exec(bar.mapToGlobal(at)); });
    auto* traffic = new QShortcut(QKeySequence(app::MainWindowModel::kTrafficShortcut), this);
    connect(traffic, &QShortcut::activated, this, [this] { model_.TrafficMonitorClick(); });
}

// The link's menu, offered by the link's bar and by the tool bar's "Tools" button.
QMenu* MainWindow::linkMenu(QWidget* owner) {
    // Each call builds a separate menu, owned and deleted by the widget it is made for.
    auto* menu = new QMenu(owner);
    menu->addAction(toQt(TModbus::kSetupMenuCaption), [this] { model_.Modbus1().showPortSetup(); });
    menu->addSeparator();
    menu->addAction(toQt(app::MainWindowModel::kFindDeviceMenuCaption),
                    [this] { model_.FindDeviceClick(); });
    menu->addAction(toQt(app::MainWindowModel::kTrafficMenuCaption),
                    [this] { model_.TrafficMonitorClick(); })
        ->setShortcut(QKeySequence(app::MainWindowModel::kTrafficShortcut));
    menu->addAction(toQt(app::MainWindowModel::kRegisterReaderMenuCaption),
                    [this] { model_.RegisterReaderClick(); });
    return menu;
}

// The keypad password is a secret: it is typed and shown masked.
void MainWindow::maskSecrets() {
    // Only the display is masked; text() still returns what was typed.
    if (auto* password = binder_->widgetAs<QLineEdit>("OthersPasswordEdit"))
        password->setEchoMode(QLineEdit::Password);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A refusal must return before FormClose(), so that a window staying open has not run its
    // closing step.
    if (binder_->watching() && !model_.FormCloseQuery()) {
        event->ignore();
        return;
    }
    // A failed save only warns: the event is still accepted and the window closes.
    if (binder_->watching() && !model_.FormClose())
        QMessageBox::warning(
            this, windowTitle(),
            "The link settings could not be saved in\n" + toQt(model_.Form().IniFileName));
    event->accept();
}

}  // namespace tessaline::gui
