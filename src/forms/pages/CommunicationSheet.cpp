#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

// The device's own Modbus settings. RTU framing always uses 8 data bits, so the data-bits
// choice is locked while RTU is chosen.
std::vector<ControlDesc> describeCommunicationSheet() {
    const std::string sheet = "CommunicationSheet";
    PageDesc page{tabSheet(sheet, "Modbus")};
    page.push_back(
        radioGroup("CommunicProtocolGroup", sheet, " Mode ", {"Off", "RTU", "ASCII"}, 3, at(0, 0)));
    page.push_back(radioGroup("CommunicSpeedGroup", sheet, " Speed ",
                              {"1200", "2400", "4800", "9600", "9600 HP", "19200", "38400"}, 4,
                              at(0, 1)));
    page.push_back(groupBox("CommunicAddressBox", sheet, " Bus Address ", at(1, 0)));
    page.push_back(textEdit("CommunicAddressEdit", "CommunicAddressBox", "1", 0, at(0, 0)));
    page.push_back(
        radioGroup("CommunicParityGroup", sheet, " Parity ", {"None", "Even", "Odd"}, 3, at(1, 1)));
    // The device's reply delay in milliseconds.
    page.push_back(groupBox("CommDelayBox", sheet, " Communication Delay ", at(2, 0)));
    page.push_back(textEdit("CommDelayEdit", "CommDelayBox", "15", 0, at(0, 0)));
    page.push_back(label("CommDelayUnitCaption", "CommDelayBox", "ms", at(0, 1)));
    page.push_back(radioGroup("CommunicDatabitsGroup", sheet, " Databits ", {"8 Bits", "7 Bits"}, 2,
                              at(2, 1)));
    addNavigation(page, sheet, "Communication", Navigation::PreviousAndNext, 3, 1);
    return page;
}

}  // namespace tessaline::forms
