// "Connect device" (identify and read the whole configuration) of a T054-P-QD on
// tessaline-sim with wire time at 9600 baud, two ways, a few rounds each:
//   window: the main window's model on a service without windows, the read's own time;
//   page:   the same model served to a page (an HTTP client polling the state board as the
//           page does), from the click sent by the client until the client has the final
//           status of the read.
// The difference is what the page adds. Then the process's resident memory.
//   bench_web [rounds]

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "BenchUi.h"
#include "Median.h"
#include "SimProcess.h"
#include "app/MainWindowModel.h"
#include "forms/Button.h"
#include "web/StateBoard.h"
#include "web/WebServer.h"
#include "web/WebUi.h"

namespace tessaline::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kReadDone = "values were read correctly from the device";

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident memory of this process in MiB (Linux).
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

class Bench {
public:
    explicit Bench(const std::string& devicePath) {
        folder_ = std::filesystem::temp_directory_path() / "tessaline-bench-web";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "tessaline.ini")
            << "[Ports]\r\nCOM200=" << devicePath << "\r\n[Modbus]\r\nPort=COM200\r\n"
            << "[Popups]\r\nShow=0\r\n";
    }
    ~Bench() { std::filesystem::remove_all(folder_); }

    app::MainWindowOptions options() {
        app::MainWindowOptions options;
        options.programFile = folder_ / "tessaline";
        options.ports = ComPortTable((folder_ / "root").string());
        // The splash's second passes at once.
        options.clock.sleep = [this](std::chrono::milliseconds step) { skipped_ += step; };
        options.clock.now = [this] { return app::TStartUpForm::Clock::now() + skipped_; };
        return options;
    }

    double windowRead() {
        BenchUi ui(MsgResult::Ok, true);
        app::MainWindowModel model(ui, options());
        model.FormCreate();
        model.FormShow();
        const auto start = Clock::now();
        model.Form().button("ConnectButton").userClick();
        const double ms = msSince(start);
        model.FormClose();
        return ms;
    }

    double pageRead() {
        web::StateBoard board;
        web::WebUi ui(board, folder_ / "web");
        app::MainWindowModel model(ui, options());
        ui.bindMainForm(model.Form());
        model.FormCreate();
        model.FormShow();
        web::WebServer server(ui, board);
        if (!server.bind(0)) return -1;
        server.start();
        std::atomic<bool> seen{false};
        double ms = -1;
        std::thread page([&] { ms = pollUntilRead(server, seen); });
        ui.runUntil([&] { return seen.load(); }, std::chrono::minutes(2));
        page.join();
        ui.stop();
        server.stop();
        model.FormClose();
        ui.closeAllForms();
        return ms;
    }

private:
    // The page: its first visit, the whole board, the click, then polls until the read's
    // final status arrives.
    static double pollUntilRead(web::WebServer& server, std::atomic<bool>& seen) {
        httplib::Client client("127.0.0.1", server.port());
        const std::string host = "127.0.0.1:" + std::to_string(server.port());
        const auto visit = client.Get(("/?token=" + server.guard().token()).c_str(),
                                      httplib::Headers{{"Host", host}});
        std::string cookies;
        for (std::size_t i = 0; visit && i < visit->get_header_value_count("Set-Cookie"); ++i) {
            const std::string cookie = visit->get_header_value("Set-Cookie", i);
            cookies += (i ? "; " : "") + cookie.substr(0, cookie.find(';'));
        }
        const httplib::Headers headers{{"Host", host}, {"Cookie", cookies}};
        std::string after = "0";
        Clock::time_point start;
        bool clicked = false;
        for (int polls = 0; polls < 10000; ++polls) {
            const auto events = client.Get(("/events?after=" + after).c_str(), headers);
            if (!events || events->status != 200) break;
            const std::size_t seq = events->body.find("\"seq\":");
            after = events->body.substr(seq + 6, events->body.find(',', seq) - seq - 6);
            if (clicked && events->body.find(kReadDone) != std::string::npos) {
                seen = true;
                return msSince(start);
            }
            if (!clicked) {
                start = Clock::now();
                client.Post("/input", headers,
                            httplib::Params{
                                {"form", "1"}, {"control", "ConnectButton"}, {"action", "click"}});
                clicked = true;
            }
        }
        seen = true;
        return -1;
    }

    std::filesystem::path folder_;
    std::chrono::milliseconds skipped_{0};
};

int run(int rounds) {
    SimProcess simulator({"--model", "T054-P-QD", "--speed", "9600", "--wire-time"});
    if (!simulator.ok()) {
        std::fprintf(stderr, "tessaline-sim did not start\n");
        return 1;
    }
    Bench bench(simulator.path());
    std::vector<double> window, page;
    for (int i = 0; i < rounds; ++i) window.push_back(bench.windowRead());
    const double before = residentMiB();
    for (int i = 0; i < rounds; ++i) page.push_back(bench.pageRead());
    const double after = residentMiB();
    std::printf("connect and read, T054-P-QD at 9600 baud (wire time), median of %d rounds\n",
                rounds);
    std::printf("  window model alone      %8.1f ms\n", median(window));
    std::printf("  served, click to page   %8.1f ms\n", median(page));
    std::printf("  the page adds           %8.1f ms\n", median(page) - median(window));
    std::printf("resident memory: %.1f MiB before serving, %.1f MiB after the served reads\n",
                before, after);
    return 0;
}

}  // namespace
}  // namespace tessaline::bench

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    return tessaline::bench::run(rounds);
}
