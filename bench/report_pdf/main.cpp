// The commissioning report of a T054-P-QD that logs data: every page of its configuration
// (factory values, as a read would leave them in the editor) and a write of 20 changes,
// made RUNS times (default 10). Prints the median wall time of building the report's
// content, of laying it out as a PDF (with its attachments) and the PDF's size.

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchUi.h"
#include "Median.h"
#include "app/CommissioningReport.h"
#include "app/ReadSnapshot.h"
#include "device/ApplyModel.h"
#include "editor/ApplyFactoryConfiguration.h"
#include "editor/EditorBinding.h"
#include "files/ConfigurationSnapshot.h"
#include "pdf/ReportPdf.h"

namespace tessaline::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds, so short rounds are not rounded away.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The model and its variant are applied before the factory values fill the editor, and the
// snapshot comes last, so LastReadConfiguration holds those factory values.
void prepareDevice(forms::TDorvelForm& form) {
    form.ShowPopups = false;
    editor::connectEditorHandlers(form);
    model::Device& device = form.session().CurrentDevice;
    device.setModel("T054-P-QD");
    device.setVariant('P');
    device.setRevision(10203);
    device.setHasDatalog(true);
    device.setSerialNumber(1234567);
    form.session().VariantText = "P";
    device::applyModel(form, "T054-P-QD", 'P');
    editor::ApplyFactoryConfiguration(form, "T054-P-QD");
    form.session().LastReadConfiguration = app::takeSnapshot(form);
}

// All the changes carry the one time taken from ui, and change i goes from 0 to i: index 7 gives
// Parameter 7, old value 0, new value 7. The sixty entries of the write report are
// default-constructed; only their number is set.
app::ReportWrite twentyChanges(Ui& ui) {
    app::ReportWrite write;
    write.at = ui.now();
    for (int i = 0; i < 20; ++i)
        write.changes.push_back({write.at, 1234567, "T054-P-QD_010203",
                                 "Parameter " + std::to_string(i), "0", std::to_string(i),
                                 "verified"});
    write.report.verified = true;
    write.report.parameters.resize(60);
    return write;
}

// runs must be at least 1, because median reads the middle of its values and an empty vector has
// none. The form is prepared once and shared by the rounds; the first failure returns 1 before any
// median is printed.
int run(int runs) {
    BenchUi ui(MsgResult::Ok, true);
    forms::TDorvelForm form(ui);
    prepareDevice(form);
    const app::ReportWrite write = twentyChanges(ui);
    std::vector<double> content, pdf;
    std::size_t bytes = 0;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        const auto report = app::deviceReport(form, "COM1, 9600,N,8,1 RTU, slave 1", write,
                                              {"Technician", "Site", "Tag"});
        content.push_back(millisecondsSince(start));
        if (!report) {
            std::fprintf(stderr, "no report\n");
            return 1;
        }
        // Restarted so that the PDF's time leaves out the report content measured above.
        start = Clock::now();
        std::string error;
        const auto made = pdf::reportPdf(*report, error);
        pdf.push_back(millisecondsSince(start));
        if (!made) {
            std::fprintf(stderr, "no PDF: %s\n", error.c_str());
            return 1;
        }
        bytes = made->size();
    }
    std::printf("runs: %d\nreport content: %.1f ms (median)\nPDF: %.1f ms (median), %zu bytes\n",
                runs, median(content), median(pdf), bytes);
    return 0;
}

}  // namespace
}  // namespace tessaline::bench

int main(int argc, char** argv) {
    // Qt gets arguments of its own, so RUNS never reaches it, and the offscreen platform needs no
    // display. QGuiApplication keeps a reference to the count, so the count and the array must
    // outlive application.
    int qtArgc = 3;
    char name[] = "bench_report_pdf", platform[] = "-platform", offscreen[] = "offscreen";
    char* qtArgv[] = {name, platform, offscreen, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    // Text that is not a number becomes 0 in atoi and is then raised to 1, which keeps median's
    // input from being empty.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    return tessaline::bench::run(runs);
}
