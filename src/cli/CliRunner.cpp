/*
 * Runs one tessaline-cli call from arguments to exit status. runCli() creates the subcommand
 * objects, parseCommandLine() picks one by its first argument and lets CLI11 fill that object's
 * fields, and the same object then runs with what was parsed into it. Help and usage errors end
 * the call before any command runs. Printed usage is put together from the texts of the commands
 * themselves, so a command added to makeCommands() can be called and appears in the overall usage
 * at once.
 */
#include "cli/CliRunner.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "app/SettingsFile.h"
#include "cli/BackupsCommand.h"
#include "cli/CommissionCommand.h"
#include "cli/DiffCommand.h"
#include "cli/LinkOptions.h"
#include "cli/ListLogsCommand.h"
#include "cli/MonitorCommand.h"
#include "cli/ReadConfigCommand.h"
#include "cli/ReadLogCommand.h"
#include "cli/RegisterCommand.h"
#include "cli/ReportCommand.h"
#include "cli/RestartCommand.h"
#include "cli/RuntimeCommand.h"
#include "cli/ScanCommand.h"
#ifdef TESSALINE_SERVE
#include "cli/ServeCommand.h"
#endif
#include "cli/VersionText.h"
#include "cli/WriteConfigCommand.h"

namespace tessaline::cli {
namespace {

// Every subcommand, in the order the usage lists them.
std::vector<std::unique_ptr<CliCommand>> makeCommands(const CliEnvironment& environment) {
    // The commands are found by name(), and named() takes the first match, so two objects of one
    // class, such as the RegisterCommand pair, must return different names.
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<RegisterCommand>(false));
    commands.push_back(std::make_unique<RegisterCommand>(true));
    commands.push_back(std::make_unique<ReadConfigCommand>(environment.files()));
    commands.push_back(std::make_unique<WriteConfigCommand>(environment.files()));
    commands.push_back(std::make_unique<CommissionCommand>(environment.files()));
    commands.push_back(std::make_unique<DiffCommand>(environment.files()));
    commands.push_back(std::make_unique<ReportCommand>(environment.files()));
    commands.push_back(std::make_unique<BackupsCommand>(environment.programFolder));
    commands.push_back(std::make_unique<ListLogsCommand>());
    commands.push_back(std::make_unique<ReadLogCommand>());
    commands.push_back(std::make_unique<RuntimeCommand>(false, environment.files()));
    commands.push_back(std::make_unique<RuntimeCommand>(true, environment.files()));
    commands.push_back(std::make_unique<RestartCommand>(false, environment.files()));
    commands.push_back(std::make_unique<RestartCommand>(true, environment.files()));
    commands.push_back(std::make_unique<MonitorCommand>(environment.files()));
    commands.push_back(std::make_unique<ScanCommand>());
#ifdef TESSALINE_SERVE
    // The include of ServeCommand.h stands under the same condition; the two must change together
    // or the build fails.
    commands.push_back(std::make_unique<ServeCommand>(environment.programFolder));
#endif
    return commands;
}

// The pointers are borrowed: the vector of owners must live as long as the list and any
// ParsedCommandLine made from it.
std::vector<CliCommand*> pointers(const std::vector<std::unique_ptr<CliCommand>>& commands) {
    std::vector<CliCommand*> list;
    for (const auto& command : commands) list.push_back(command.get());
    return list;
}

CliCommand* named(const std::vector<CliCommand*>& commands, const std::vector<std::string>& args) {
    if (args.empty()) return nullptr;
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const CliCommand* c) { return c->name() == args[0]; });
    return it == commands.end() ? nullptr : *it;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<CliCommand*>& commands,
                                   const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    // Set before the help check, so that "NAME --help" can print the usage of NAME; it stays null
    // for an empty or unknown command.
    parsed.command = named(commands, args);
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        parsed.help = true;
        return parsed;
    }
    if (args.empty()) {
        parsed.error = "missing command";
        return parsed;
    }
    if (!parsed.command) {
        parsed.error = "unknown command " + args[0];
        return parsed;
    }
    CLI::App app{"tessaline-cli"};
    // Called without a name, this removes CLI11's own help flag. Help is answered above, with the
    // commands' own usage texts; the subcommands get the same treatment below.
    app.set_help_flag();
    app.require_subcommand(1, 1);
    CLI::App* selected = nullptr;
    for (CliCommand* command : commands) {
        CLI::App* sub = app.add_subcommand(command->name());
        sub->set_help_flag();
        command->addOptions(*sub);
        if (command == parsed.command) selected = sub;
    }
    // CLI11 takes a vector of arguments in reverse order, last one first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Errors thrown by option callbacks also arrive here, such as the CLI::ValidationError for
        // a bad --addresses list, since it derives from ParseError.
        parsed.error = e.what();
        return parsed;
    }
    // Runs only after a successful parse, when the fields of the command hold their final values.
    // The selected subcommand is passed so that check() can ask it which options were given.
    if (auto error = parsed.command->check(*selected)) parsed.error = *error;
    return parsed;
}

CliEnvironment CliEnvironment::ofThisProgram() {
    const app::FileLocations files =
        app::locateFiles(app::ProgramFilePath(), app::systemFolderProbe());
    // The order follows the fields of CliEnvironment, folder before kind; files() builds
    // FileLocations with kind first.
    return {files.folder, files.kind, files.logFolder};
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return runCli(args, out, err, CliEnvironment::ofThisProgram());
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment) {
    // Accepted only as the sole argument; with anything after it, "--version" is treated as an
    // unknown command.
    if (args.size() == 1 && args[0] == "--version") {
        out << versionText(environment.files());
        return kExitSuccess;
    }
    // Must stay alive until run() returns, because parsed.command points into it.
    const auto commands = makeCommands(environment);
    const ParsedCommandLine parsed = parseCommandLine(pointers(commands), args);
    const std::string usage = parsed.command ? parsed.command->usage() : cliUsage();
    if (parsed.help) {
        out << usage;
        return kExitSuccess;
    }
    if (!parsed.error.empty()) {
        // A usage error goes to the error stream with the usage of the named command, or the
        // overall one when no command was recognised; requested help goes to the normal output.
        err << "tessaline-cli: " << parsed.error << "\n\n" << usage;
        return kExitUsage;
    }
    // The command cannot be null here: without one, parseCommandLine() sets either help or an
    // error.
    return parsed.command->run(out, err);
}

std::string cliUsage() {
    std::string text = "usage:\n";
    // These objects serve only for their synopsis and are never run, so a default environment is
    // enough.
    for (const auto& command : makeCommands(CliEnvironment{})) text += command->synopsis();
    return text + "  tessaline-cli --version\n" + linkOptionsUsage() +
           "--version tells the program's version and where it keeps its settings, backups\n"
           "and change journal (beside the program, or in the user's folders when installed).\n"
           "tessaline-cli COMMAND --help tells what a command does and its exit statuses;\n"
           "64 is a usage error for every command.\n";
}

std::string formatReadValue(const std::vector<std::uint8_t>& value) {
    if (value.size() <= 8) {
        std::uint64_t n = 0;
        // Eight bytes just fill the 64-bit number. Going from the last byte down puts the most
        // significant first: {0x34, 0x12} gives 0x12, then 0x1234, printed as 4660. An empty value
        // prints as 0.
        for (std::size_t i = value.size(); i-- > 0;) n = n << 8 | value[i];
        return std::to_string(n);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = value.size(); i-- > 0;) {
        text += digits[value[i] >> 4];
        text += digits[value[i] & 0x0F];
        if (i > 0) text += ' ';
    }
    return text;
}

}  // namespace tessaline::cli
