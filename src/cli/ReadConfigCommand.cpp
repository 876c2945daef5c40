#include "cli/ReadConfigCommand.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "app/VersionText.h"
#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "device/ApplyModel.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/Identification.h"
#include "device/RegisterEncoding.h"
#include "files/ConfigurationWriter.h"
#include "forms/TDorvelForm.h"
#include "link/TModThread.h"

namespace tessaline::cli {

namespace {

// The COM number under which a --device path is opened.
constexpr int kDevicePort = ComPortTable::kMaxPort;

const std::map<std::string, std::string_view>& separators() {
    static const std::map<std::string, std::string_view> formats = {
        {"cvc", files::kConfigurationSeparator},
        {"txt", files::kTextSeparator},
        {"csv", files::kCsvSeparator},
    };
    return formats;
}

struct ReadConfigOptions {
    CliOptions link;
    std::string outFile;
    std::string separator{files::kConfigurationSeparator};
};

struct Parsed {
    std::optional<ReadConfigOptions> options;
    std::string error;
};

// Takes --out and --format off the arguments; the link options that remain are the ones
// of a register read, and are checked as such.
Parsed parse(const std::vector<std::string>& args) {
    ReadConfigOptions options;
    std::string format = "cvc";
    std::vector<std::string> rest{"read"};
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--register" || name == "--bytes" || name == "--value" || name == "--trace") {
            return {std::nullopt, "read-config takes no " + name};
        }
        if (name != "--out" && name != "--format") {
            rest.push_back(args[i]);
            continue;
        }
        if (!value && i + 1 >= args.size()) return {std::nullopt, "option " + name + " needs a value"};
        (name == "--out" ? options.outFile : format) = value ? *value : args[++i];
    }
    if (options.outFile.empty()) return {std::nullopt, "missing --out"};
    const auto found = separators().find(format);
    if (found == separators().end()) return {std::nullopt, "invalid value for --format: " + format};
    options.separator = found->second;
    for (const char* fixed : {"--register", "0", "--bytes", "1"}) rest.emplace_back(fixed);
    const CliParse link = parseCliArguments(rest);
    if (!link.options) return {std::nullopt, link.error};
    options.link = *link.options;
    return {options, ""};
}

// The user-interaction service of a run without windows: boxes are printed and their
// questions answered No, windows are not shown (a dialog counts as cancelled).
class ConsoleUi : public Ui {
public:
    ConsoleUi(std::ostream& err, std::mutex& errMutex) : err_(err), errMutex_(errMutex) {}

    MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon,
                         MsgButtons buttons) override {
        std::lock_guard lock(errMutex_);
        err_ << "tessaline-cli: " << title << ": " << withoutCarriageReturns(text) << '\n';
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::No
                                                                                 : MsgResult::Ok;
    }
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogOptions&) override { return {}; }
    void pump() override {}
    void runOnUiThread(std::function<void()> job) override { job(); }
    std::chrono::system_clock::time_point now() override { return std::chrono::system_clock::now(); }
    char decimalSeparator() override { return '.'; }

private:
    static std::string withoutCarriageReturns(std::string text) {
        std::erase(text, '\r');
        return text;
    }
    std::ostream& err_;
    std::mutex& errMutex_;
};

bool openLink(TModThread& thread, const CliOptions& o, std::ostream& err) {
    thread.SetProtocol(o.protocol);
    thread.SetTries(o.tries);
    thread.SetQV7Mode(o.qv7);
    thread.ApplyResponseTimeout(o.responseTimeout);
    thread.ApplyRtuTimeout(o.rtuTimeout);
    const int port = o.device.empty() ? o.port : kDevicePort;
    if (!o.device.empty()) thread.Ports().setPortPath(kDevicePort, o.device);
    if (thread.OpenPort(port, o.speedIndex, o.stopBitsIndex, o.parityIndex, o.dataBitsIndex)) {
        return true;
    }
    err << "tessaline-cli: cannot open " << thread.Ports().pathFor(port) << ": "
        << thread.LastOpenError() << '\n';
    return false;
}

std::string identityLine() {
    const device::Device& d = device::CurrentDevice;
    return "Device: serial number " +
           device::sevenDigitText(static_cast<std::uint64_t>(d.serialNumber())) + ", model " +
           d.model() + ", version " +
           device::versionText(static_cast<std::uint64_t>(std::max(d.revision(), 0)));
}

void printSummary(const device::ReadReport& report, const std::string& outFile,
                  std::ostream& out) {
    out << "Configuration written to " << outFile << '\n'
        << "Parameters read: " << report.parametersRead << '\n'
        << "Parameters failed: " << report.parametersFailed << '\n';
    if (!report.succeeded) out << "Runtime values: not read\n";
    out << "Log file: "
        << (report.parametersFailed > 0 ? std::filesystem::absolute(report.logFileName).string()
                                        : std::string("none"))
        << '\n';
}

int readAndWrite(const ReadConfigOptions& o, TModThread& thread, std::ostream& out,
                 std::ostream& err, std::mutex& errMutex) {
    ConsoleUi ui(err, errMutex);
    forms::TDorvelForm form(ui);
    form.ShowPopups = false;
    form.VersionText = app::MakeVersionText(app::ReadVersionNumbers());
    device::CurrentDevice = device::Device{};
    device::CurrentDevice.setSerialNumber(device::kNoDevice);
    device::ApplyModel(form, "", 0);
    const auto slave = static_cast<std::uint8_t>(o.link.slave);
    device::DeviceLink link{thread, [slave] { return slave; }};

    device::ReadReport report;
    device::ConnectButtonClick(form, link, &report);
    std::unique_lock lock(errMutex);
    if (!form.DeviceIdentified || !report.started) {
        err << "tessaline-cli: " << (form.DeviceIdentified ? "the read could not run" : "no device identified")
            << '\n';
        return kExitConfigNotRead;
    }
    out << identityLine() << '\n';
    const files::WriteRequest request{device::CurrentDevice.modelId(), o.separator, false, "", ""};
    std::string error;
    if (!files::WriteToConfigurationFile(form, o.outFile, request, &error)) {
        err << "tessaline-cli: cannot write " << o.outFile << ": " << error << '\n';
        return kExitConfigNotRead;
    }
    printSummary(report, o.outFile, out);
    return report.succeeded && report.parametersFailed == 0 ? kExitConfigRead
                                                            : kExitConfigIncomplete;
}

}  // namespace

int runReadConfig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << readConfigUsage();
        return kExitConfigRead;
    }
    const Parsed parsed = parse(args);
    if (!parsed.options) {
        err << "tessaline-cli: " << parsed.error << "\n\n" << readConfigUsage();
        return kExitUsage;
    }
    TModThread thread(nullptr);
    std::mutex errMutex;  // system errors may come from the link's worker thread
    thread.SetSystemErrorHandler([&](const std::string& text, const std::string& caption) {
        std::lock_guard lock(errMutex);
        err << "tessaline-cli: " << caption << ": " << text << '\n';
    });
    if (!openLink(thread, parsed.options->link, err)) return kExitConfigNotRead;
    return readAndWrite(*parsed.options, thread, out, err, errMutex);
}

std::string readConfigUsage() {
    return "usage:\n"
           "  tessaline-cli read-config (--port COMn | --device PATH) [link options] --out FILE\n"
           "                            [--format cvc|txt|csv]\n"
           "Identifies the device, reads its whole configuration and writes it to FILE: a\n"
           "configuration file (cvc, the default), or a text (TAB) or CSV (;) export.\n"
           "Parameters that cannot be read are logged to ReadLog<date>-<time>.txt in the\n"
           "current directory and the read goes on. Link options are those of read.\n"
           "Exit status: 0 everything read, 3 file written but some values not read,\n"
           "2 no file (no port, no device identified, read or file failed), 64 usage error.\n";
}

}  // namespace tessaline::cli
