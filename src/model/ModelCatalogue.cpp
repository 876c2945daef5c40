/*
 * Turns a model code, variant letter and data-log flag into a model name, and a name into the set
 * of tab sheets to show. pageSetForModel() works on a copy of the current set in three steps:
 * common sheets on, twins switched by variant, then sheets taken away by exact name. Later steps
 * override earlier ones, so their order matters.
 */
#include "model/ModelCatalogue.h"

#include "model/RegisterEncoding.h"

namespace tessaline::model {

namespace {

constexpr Sheet kCommonSheets[] = {Sheet::Runtime, Sheet::Analog,        Sheet::Pulse,
                                   Sheet::Display, Sheet::Communication, Sheet::LogParam,
                                   Sheet::Others};
constexpr Sheet kPlainTwins[] = {Sheet::Total, Sheet::Flowrate, Sheet::Flowmeter,
                                 Sheet::Linearisation};
constexpr Sheet kAnalogTwins[] = {Sheet::TotalA, Sheet::FlowrateA, Sheet::FlowmeterA,
                                  Sheet::LinearisationA};

void showTwins(SheetVisibility& sheets, const std::string& variantText) {
    const bool analog = variantText == "A" || variantText == "U";
    // Any other letter returns before the loops, so the eight twin sheets keep the state the
    // caller passed in.
    if (!analog && variantText != "P") return;
    for (Sheet sheet : kPlainTwins) sheets.set(sheet, !analog);
    for (Sheet sheet : kAnalogTwins) sheets.set(sheet, analog);
}

// Hides what the model lacks; false for a name that is no known model.
bool hideWhatTheModelLacks(SheetVisibility& sheets, std::string_view model, bool hasDatalog) {
    if (model == "T052-P") {
        sheets.hide(Sheet::Linearisation);
        sheets.hide(Sheet::LogParam);
    } else if (model == "T052-A" || model == "T052-U") {
        // Hiding the "A" page is enough, as showTwins() has already hidden the plain one when the
        // variant is A or U.
        sheets.hide(Sheet::LinearisationA);
        sheets.hide(Sheet::LogParam);
    } else if (model == "T052-P-QD") {
        sheets.hide(Sheet::Linearisation);
        if (!hasDatalog) sheets.hide(Sheet::LogParam);
    } else if (model == "T054-A" || model == "T054-P") {
        sheets.hide(Sheet::LogParam);
    } else if (model == "T054-P-QD") {
        if (!hasDatalog) sheets.hide(Sheet::LogParam);
    } else {
        sheets = SheetVisibility{};
        return false;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& modelBoxNames() {
    static const std::vector<std::string> names = {"T052-A", "T052-U", "T052-P", "T052-P-QD",
                                                   "T054-A", "T054-U", "T054-P", "T054-P-QD"};
    return names;
}

const std::vector<std::string>& deviceTypeNames() {
    static const std::vector<std::string> names = {"T052-A", "T052-P", "T052-P-QD",
                                                   "T054-A", "T054-P", "T054-P-QD"};
    return names;
}

std::string modelFamily(unsigned modelCode) {
    // Code 52 is padded to "T052". A code of four digits must bypass the padding, which would cut
    // 1234 to "234".
    return "T" + (modelCode > 999 ? std::to_string(modelCode) : fixedWidthDecimal(modelCode, 3));
}

std::string composeModelName(unsigned modelCode, char variant, bool hasDatalog) {
    const bool printable = variant > ' ' && variant <= '~';
    return modelFamily(modelCode) + "-" + (printable ? variant : '?') + (hasDatalog ? "-QD" : "");
}

char variantOfModelName(std::string_view model) { return model.size() > 5 ? model[5] : 0; }

ModelPages pageSetForModel(std::string_view model, char variant, bool hasDatalog,
                           const SheetVisibility& current) {
    ModelPages pages{current, "", false};
    // A given variant wins over the name: "T052-A" with 'P' shows the plain twins, and the name
    // then only decides what is hidden.
    const char letter = variant != 0 ? variant : variantOfModelName(model);
    if (letter != 0) pages.variantText.assign(1, letter);
    // Showing has to come before hiding, or a LogParam sheet the model lacks would be switched on
    // again.
    for (Sheet sheet : kCommonSheets) pages.sheets.show(sheet);
    showTwins(pages.sheets, pages.variantText);
    pages.recognised = hideWhatTheModelLacks(pages.sheets, model, hasDatalog);
    return pages;
}

}  // namespace tessaline::model
