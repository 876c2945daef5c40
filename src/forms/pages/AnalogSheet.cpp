/*
 * Describes the analog output page as data: a flat list that starts with the tab sheet and
 * continues with groups, value boxes, buttons and navigation. Entries name their parent, and at()
 * places them within it. The names also serve as keys for finding controls later, as TDorvelForm
 * does with StatusBar1, so renaming one affects the code that looks it up.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// The analog output: the rates at its ends, its cut-off and filter, and the trim of the
// output stage (Tune Min/Max), which is written to the device at once from here.
std::vector<ControlDesc> describeAnalogSheet() {
    const std::string sheet = "AnalogSheet";
    PageDesc page{tabSheet(sheet, "Analog Output")};
    // A radio group holds the index of the chosen item, so the order of enableItems, which the
    // display page uses as well, carries meaning.
    page.push_back(
        radioGroup("AnalogEnableGroup", sheet, " Analog Output ", enableItems(), 2, at(0, 0)));
    // The edit takes whole digits, at most two, while the value label shows one decimal: 0 reads
    // 0.0.
    addValueBox(page, sheet,
                {.box = "AnalogCutoffBox",
                 .caption = " Cut-Off ",
                 .edit = "AnalogCutoffEdit",
                 .text = "0",
                 .maxLength = 2,
                 .valueLabel = "AnalogCutoffValueLabel",
                 .valueText = "0.0"},
                at(0, 1));
    addValueBox(page, sheet,
                {.box = "AnalogMinBox",
                 .caption = " Flowrate Min ",
                 .edit = "AnalogMinEdit",
                 .text = "0",
                 .maxLength = 7,
                 .valueLabel = "AnalogMinValueLabel",
                 .valueText = "0",
                 .unitLabel = "AnalogMinUnitLabel",
                 .unitText = "L / Min"},
                at(1, 0));
    // Seven characters may be typed here, so the initial 99999 is not the upper bound of the
    // field.
    addValueBox(page, sheet,
                {.box = "AnalogMaxBox",
                 .caption = " Flowrate Max ",
                 .edit = "AnalogMaxEdit",
                 .text = "99999",
                 .maxLength = 7,
                 .valueLabel = "AnalogMaxValueLabel",
                 .valueText = "99999",
                 .unitLabel = "AnalogMaxUnitLabel",
                 .unitText = "L / Min"},
                at(1, 1));
    // The tune values are entered through "Set calibration value" only; the buttons are
    // enabled while a device is identified.
    addValueBox(page, sheet,
                {.box = "AnalogTuneMinBox",
                 .caption = " Tune Min ",
                 .edit = "AnalogTuneMinEdit",
                 .text = "0",
                 .maxLength = 4,
                 .valueLabel = "AnalogTuneMinValueLabel",
                 .valueText = "0",
                 .readOnly = true},
                at(2, 0));
    // Names the tune box added just above as its parent, so its position counts inside that box,
    // not on the sheet.
    page.push_back(
        disabled(button("CalTuneMin", "AnalogTuneMinBox", "Set calibration value", at(0, 3))));
    addValueBox(page, sheet,
                {.box = "AnalogTuneMaxBox",
                 .caption = " Tune Max ",
                 .edit = "AnalogTuneMaxEdit",
                 .text = "9999",
                 .maxLength = 4,
                 .valueLabel = "AnalogTuneMaxValueLabel",
                 .valueText = "9999",
                 .readOnly = true},
                at(2, 1));
    page.push_back(
        disabled(button("CalTuneMax", "AnalogTuneMaxBox", "Set calibration value", at(0, 3))));
    addValueBox(page, sheet,
                {.box = "AnalogFilterBox",
                 .caption = " Filter ",
                 .edit = "AnalogFilterEdit",
                 .text = "1",
                 .maxLength = 2,
                 .valueLabel = "AnalogFilterValueLabel",
                 .valueText = "1"},
                at(3, 0));
    // Sits one row past the filter box at (3, 0); a further row of boxes means moving the
    // navigation down as well.
    addNavigation(page, sheet, "Analog", Navigation::PreviousAndNext, 4, 1);
    return page;
}

}  // namespace tessaline::forms
