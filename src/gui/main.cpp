// The configuration tool's window program: the application's model shown in Qt windows.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/MainWindowModel.h"
#include "gui/AppWindows.h"
#include "gui/FormWindow.h"
#include "gui/GuardedApplication.h"
#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "pdf/ReportPdf.h"

namespace {

// Qt ends the program when it finds no display; say why instead.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int run(tessaline::gui::GuardedApplication& application) {
    using namespace tessaline;
    gui::QtUi ui;
    app::MainWindowOptions options;
    options.programFile = QCoreApplication::applicationFilePath().toStdString();
    options.pdfReports = pdf::writeReportPdf;
    app::MainWindowModel model(ui, options);
    gui::MainWindow window(model);
    ui.setMainWindow(&window);
    ui.setWindowFactory([&window](forms::Form& form) { return gui::makeAppWindow(form, &window); });

    model.FormCreate();
    window.show();
    model.FormShow();
    const int result = application.exec();

    // The windows let go of the models before the models go.
    ui.closeAllForms();
    window.release();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "tessaline: no display: run it on a desktop or under xvfb-run\n");
        return 2;
    }
    tessaline::gui::GuardedApplication application(argc, argv);
    QApplication::setApplicationName("Tessaline");
    try {
        return run(application);
    } catch (const std::exception& error) {
        tessaline::gui::showErrorBox(error.what());
    } catch (...) {
        tessaline::gui::showErrorBox("Unknown error.");
    }
    return 1;
}
