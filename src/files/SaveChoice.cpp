/*
 * Sets up the save dialog for a choice and turns a dialog's extension back into the separator to
 * write with. The extensions set in the first function must match those compared in the second, or
 * an export falls back to "=".
 */
#include "files/SaveChoice.h"

#include "files/ConfigurationWriter.h"

namespace tessaline::files {

FileDialogOptions saveDialogFor(SaveChoice choice) {
    FileDialogOptions options;
    options.title = "Save Unit Values to file...";
    switch (choice) {
        case SaveChoice::Cvc:
            options.filter = "Corvanta Configuration (*.cvc)|*.cvc|Any file (*.*)|*.*";
            options.defaultExt = "cvc";
            break;
        case SaveChoice::Csv:
            options.filter = "Comma separated (*.csv)|*.csv|Any file (*.*)|*.*";
            options.defaultExt = "csv";
            break;
        case SaveChoice::Txt:
            options.filter = "Text files (*.txt)|*.txt|Any file (*.*)|*.*";
            options.defaultExt = "txt";
            break;
    }
    // Built after the switch, since it needs the extension: Csv gives "*.csv".
    options.fileName = "*." + options.defaultExt;
    return options;
}

std::string_view separatorForExtension(std::string_view extension) {
    // "TXT" or ".txt" does not match and ends at "=".
    if (extension == "txt") return kTextSeparator;
    if (extension == "csv") return kCsvSeparator;
    return kConfigurationSeparator;
}

}  // namespace tessaline::files
