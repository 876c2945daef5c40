/*
 * Runs the main window's model in this process and serves it to a browser until an interrupt or a
 * stop of the page's own. check() must come before run(), which relies on its finding whether a
 * link target was given. In run() the calling thread stays in ui.run() while a second thread turns
 * the interrupt into ui.stop(). The board, the ui, the model, the chart and the server are built
 * in that order and destroyed in reverse, so each goes before the objects it was given.
 */
#include "cli/ServeCommand.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <thread>

#include "app/MainWindowModel.h"
#include "cli/InterruptWait.h"
#include "cli/OpenBrowser.h"
#include "cli/ReportOutput.h"
#include "web/AccessGuard.h"
#include "web/MonitorChart.h"
#include "web/StateBoard.h"
#include "web/WebServer.h"
#include "web/WebUi.h"

namespace tessaline::cli {

namespace {

constexpr int kExitServed = 0;
constexpr int kExitNoServer = 2;

// The link's menu of the window's status bar and tool bar, as commands of the page.
void addLinkMenu(web::WebUi& ui, app::MainWindowModel& model) {
    // The commands hold the model by reference, so none may run once the model is gone; run()
    // leaves ui.run() before it destroys the model.
    ui.addCommand("modbusSetup", TModbus::kSetupMenuCaption,
                  [&model] { model.Modbus1().showPortSetup(); });
    ui.addCommand("findDevice", app::MainWindowModel::kFindDeviceMenuCaption,
                  [&model] { model.FindDeviceClick(); });
    ui.addCommand("trafficMonitor", app::MainWindowModel::kTrafficMenuCaption,
                  [&model] { model.TrafficMonitorClick(); });
    ui.addCommand("registerReader", app::MainWindowModel::kRegisterReaderMenuCaption,
                  [&model] { model.RegisterReaderClick(); });
}

// The run's own scratch folder for downloads and uploads, gone when the run ends.
std::filesystem::path scratchFolder() {
    // The error_code form does not throw: without a usable temporary folder the current one
    // serves. Twelve characters of a random token keep the folders of two runs apart. Only the
    // path is made here, not the folder.
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = std::filesystem::current_path();
    return base / ("tessaline-web-" + web::AccessGuard::randomToken().substr(0, 12));
}

}  // namespace

std::string ServeCommand::synopsis() const {
    return "  tessaline-cli serve [" + std::string(kLinkTargetSynopsis) +
           " [link options]]\n                     [--http-port N] [--no-browser]\n";
}

std::string ServeCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "--http-port N: the port of the page's server on 127.0.0.1 (default: any free one)\n"
           "--no-browser: only print the address, do not open a browser\n"
           "Shows the configuration tool's main window in the browser: the address printed\n"
           "carries the access token. Without a link target the window's stored link\n"
           "settings apply. Runs until Ctrl-C.\n"
           "Exit status: 0 served until stopped, 2 the server could not start, 64 usage "
           "error.\n";
}

void ServeCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    // The range starts at 1, so 0 cannot be typed and stays the mark for any free port.
    command.add_option("--http-port", httpPort_)->check(CLI::Range(1, 65535));
    command.add_flag("--no-browser", [this](std::int64_t) { openBrowser_ = false; });
}

std::optional<std::string> ServeCommand::check(const CLI::App& command) {
    // One target is enough: with --tcp alone the sum is 0 + 0 + 1, and the link options get their
    // full check.
    linkGiven_ = command.count("--port") + command.count("--device") + command.count("--tcp") > 0;
    if (linkGiven_) return checkLinkOptions(command, link_);
    // Link options without a target would be dropped unseen: the stored settings apply.
    for (const CLI::Option* option : command.get_options()) {
        // The three names let through do not concern the link: --http-port alone passes, while a
        // link option alone is refused by its name.
        const std::string name = option->get_name();
        if (option->count() > 0 && name != "--http-port" && name != "--no-browser" &&
            name != "--help")
            return name + " needs --port, --device or --tcp";
    }
    return std::nullopt;
}

int ServeCommand::run(std::ostream& out, std::ostream& err) {
    // Before any thread starts: the interrupt then reaches only the wait below.
    InterruptWait interrupt;
    // Named outside the block below, so that the folder can be removed after everything that may
    // use it has been destroyed.
    const std::filesystem::path scratch = scratchFolder();
    web::StateBoard board;
    int status = kExitServed;
    {
        web::WebUi ui(board, scratch);
        app::MainWindowOptions options;
        options.programFile = programFolder_ / "tessaline-cli";
        options.pdfReports = pdfReportWriter();
        app::MainWindowModel model(ui, options);
        // The model needs the ui to be built, so the ui learns of the model's form only now.
        ui.bindMainForm(model.Form());
        web::MonitorChart chart(model.Monitor(), model.Form(), board);
        addLinkMenu(ui, model);
        web::WebServer server(ui, board);
        // The port is bound before the window starts up, so a port already taken ends the run
        // before any link is opened.
        if (!server.bind(httpPort_)) {
            err << "tessaline-cli: cannot serve on 127.0.0.1"
                << (httpPort_ > 0 ? ":" + std::to_string(httpPort_) : std::string()) << '\n';
            status = kExitNoServer;
        } else {
            model.FormCreate();
            model.FormShow();
            // The command line's link is applied after the form is created and shown, so that its
            // settings come last. Serving goes on however openLink() went.
            if (linkGiven_) {
                TModConfigForm& setup = *model.Modbus1().ConfigForm();
                setup.ApplySettings(link_.settings);
                setup.SetSlaveAddress(link_.slave);
                setup.SetBlockReads(link_.blocks);
                openLink(*model.Modbus1().ModThread(), link_, err);
            }
            server.start();
            // The flush of std::endl puts the address out before ui.run() blocks this thread.
            out << "Tessaline is served at " << server.address() << '\n'
                << "Open it in a browser; Ctrl-C ends." << std::endl;
            if (openBrowser_) openBrowser(server.address());
            std::thread watch([&] {
                // The wait returns true while no interrupt has come. Looking at ui.stopping()
                // again after at most 200 ms lets a stop from elsewhere end this thread too;
                // otherwise the join below would not return.
                while (!ui.stopping() && interrupt.wait(std::chrono::milliseconds(200))) {
                }
                ui.stop();
            });
            ui.run();
            // The thread uses the ui and the interrupt by reference and must be joined before they
            // go. The server stops next, before the form it shows is closed.
            watch.join();
            server.stop();
            model.FormClose();
            ui.closeAllForms();
        }
    }
    // A folder that cannot be removed does not change the exit status, and one that was never made
    // is no error.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}

}  // namespace tessaline::cli
