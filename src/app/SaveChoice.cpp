/*
 * Sets up the save dialog for each output and gives the separator that belongs to its default
 * extension. That extension is the only link between the two steps, so a new output needs an entry
 * in both.
 */
#include "app/SaveChoice.h"

#include "files/ConfigurationWriter.h"

namespace tessaline::app {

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
    // The proposed name is a pattern made from the extension, such as "*.csv".
    options.fileName = "*." + options.defaultExt;
    return options;
}

std::string_view separatorForExtension(std::string_view extension) {
    if (extension == "txt") return files::kTextSeparator;
    if (extension == "csv") return files::kCsvSeparator;
    // "CSV" in capitals ends here too and gets "=".
    return files::kConfigurationSeparator;
}

}  // namespace tessaline::app
