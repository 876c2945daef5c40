/*
 * Describes the last page as a flat list: the device box on the left, the password and keylock
 * groups on the right, the tag number below and the navigation at the foot. Parents are given by
 * name, and each box comes before its children.
 */
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// Identity read from the device (shown, not edited), the keypad password and lock, and
// the user's tag number.
std::vector<ControlDesc> describeOthersSheet() {
    const std::string sheet = "OthersSheet";
    PageDesc page{tabSheet(sheet, "Others")};
    const std::string device = "OthersDeviceBox";
    page.push_back(groupBox(device, sheet, " Device ", at(0, 0, 2)));
    page.push_back(label("OthersModelCaption", device, "Model", at(0, 0)));
    // Length 0 sets no limit, so an identity text of any length fits.
    page.push_back(readOnly(textEdit("OthersModelEdit", device, "", 0, at(0, 1))));
    page.push_back(label("OthersVersionCaption", device, "Software version", at(1, 0)));
    page.push_back(readOnly(textEdit("OthersVersionEdit", device, "", 0, at(1, 1))));
    page.push_back(label("OthersSerialCaption", device, "Serial number", at(2, 0)));
    page.push_back(readOnly(textEdit("OthersSerialEdit", device, "", 0, at(2, 1))));

    page.push_back(groupBox("OthersPasswordBox", sheet, " Password ", at(0, 1)));
    // Takes up to four characters and, being a text edit, has no digit filter.
    page.push_back(textEdit("OthersPasswordEdit", "OthersPasswordBox", "", 4, at(0, 0)));
    page.push_back(
        radioGroup("OthersKeylockGroup", sheet, " Keylock ", enableItems(), 2, at(1, 1)));
    // Gives no unit label, so column 3 of the box stays empty. The "Value =" caption becomes
    // "OthersTagValueCaption".
    addValueBox(page, sheet,
                {.box = "OthersTagBox",
                 .caption = " Tag Number ",
                 .edit = "OthersTagEdit",
                 .text = "0",
                 .maxLength = 7,
                 .valueLabel = "OthersTagLabel",
                 .valueText = "0000000"},
                at(2, 0));
    // The base "Others" names just the back button, btnPrevOthers; the finish button has a fixed
    // name.
    addNavigation(page, sheet, "Others", Navigation::PreviousAndFinish, 3, 1);
    return page;
}

}  // namespace tessaline::forms
