/*
 * Builds the port setup dialog as a flat list of control descriptions, without creating any
 * window. Each helper appends a group box and then its controls, which name that box as their
 * parent and count their grid rows from 0 inside it. describeModConfigForm() calls the helpers
 * from top to bottom and adds the Close button and status bar. Some steps find controls by their
 * distance from the end of the list, so the order of the appends matters.
 */
#include "linkui/ModConfigDescription.h"

#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"
#include "link/LineTiming.h"
#include "link/NetworkEndpoint.h"

namespace tessaline {

namespace {

using forms::at;
using forms::checkBox;
using forms::ControlDesc;
using forms::radioButton;
using forms::upDown;

// A caption label, a number field and its arrows on one row of `parent`.
void addNumber(std::vector<ControlDesc>& dialog, const std::string& parent, int row,
               const std::string& label, const std::string& caption, const std::string& stem,
               const std::string& text, int maxLength, int minimum, int maximum) {
    // Appends exactly three controls in the order label, field, arrows; addTransaction() relies on
    // both the count and the order when it changes them afterwards.
    dialog.push_back(forms::label(label, parent, caption, at(row, 0)));
    dialog.push_back(forms::numberEdit(stem + "Edit", parent, text, maxLength, at(row, 1)));
    // The arrows find their field by name, so both names are made from one stem: "Retries" gives
    // "RetriesEdit" and "RetriesUpDown". The range is given to the arrows alone; the field gets
    // just a maximum text length.
    dialog.push_back(upDown(stem + "UpDown", parent, stem + "Edit", minimum, maximum, at(row, 2)));
}

// "Serial port" or "Network": a gateway's host name or address and its TCP port.
void addNetwork(std::vector<ControlDesc>& dialog, const std::string& box) {
    // Rows 3 to 5 continue the grid of the Port group, whose rows 0 to 2 are filled by addPort().
    // A row added there has to shift these.
    dialog.push_back(radioButton("SerialRadio", box, "Serial port",
                                 "Reach the device through a serial port of this computer.", true,
                                 at(3, 0)));
    dialog.push_back(radioButton("NetworkRadio", box, "Network",
                                 "Reach the device through an Ethernet gateway or serial device "
                                 "server.",
                                 false, at(3, 1)));
    dialog.push_back(forms::label("HostLabel", box, "Host", at(4, 0)));
    dialog.push_back(forms::textEdit("HostEdit", box, "", 253, at(4, 1, 1, 2)));
    // Five characters are enough for the highest port, 65535.
    addNumber(dialog, box, 5, "TcpPortLabel", "TCP port", "TcpPort",
              std::to_string(kDefaultTcpPort), 5, 1, 65535);
}

void addPort(std::vector<ControlDesc>& dialog) {
    const std::string box = "PortGroup";
    dialog.push_back(forms::groupBox(box, "", " Port ", at(0, 0, 1, 2)));
    // The list starts with the "no port" entry alone, and index 0 selects it. No ports are looked
    // up while the description is built.
    std::vector<std::string> ports{kNoPortSelected};
    dialog.push_back(forms::comboBox("ComPortComboBox", box, ports, 0, at(0, 0, 1, 2)));
    ControlDesc all = checkBox("AllPortsCheckBox", box, "show all", at(0, 2));
    all.hint = "If your port does not show, select this option.";
    dialog.push_back(all);
    dialog.push_back(forms::button("ConnectButton", box, "Connect", at(1, 0)));
    dialog.push_back(forms::button("ReleaseButton", box, "Release", at(1, 1)));
    dialog.push_back(forms::label("PortsChangedLabel", box, "Ports-list changed:", at(2, 0)));
    dialog.push_back(
        forms::readOnly(forms::textEdit("ComportChanged", box, "", 0, at(2, 1, 1, 2))));
    addNetwork(dialog, box);
}

void addLine(std::vector<ControlDesc>& dialog) {
    const std::string box = "LineGroup";
    dialog.push_back(forms::groupBox(box, "", " Line settings ", at(1, 0)));
    // One entry for each label and combo box pair. The last member is a position in `items`, not a
    // value, so reordering a list changes what the dialog starts with: position 0 stands for 8
    // bits, no parity and 1 stop bit, and position 3 for whatever speedAt(3) returns.
    const struct {
        const char* label;
        const char* caption;
        const char* combo;
        std::vector<std::string> items;
        int initial;
    } rows[] = {
        {"SpeedLabel", "Speed", "ComSpeedComboBox", speedItems(), 3},
        {"DataBitsLabel", "Data bits", "ComDatabitsComboBox", dataBitsItems(), 0},
        {"ParityLabel", "Parity", "ComParityComboBox", parityItems(), 0},
        {"StopBitsLabel", "Stop bits", "ComStopbitsComboBox", stopBitsItems(), 0},
    };
    // The row follows the order of the table, so moving an entry there moves it in the dialog too.
    int row = 0;
    for (const auto& r : rows) {
        dialog.push_back(forms::label(r.label, box, r.caption, at(row, 0)));
        dialog.push_back(forms::comboBox(r.combo, box, r.items, r.initial, at(row, 1)));
        ++row;
    }
}

void addProtocol(std::vector<ControlDesc>& dialog) {
    const std::string box = "ProtocolGroup";
    dialog.push_back(forms::groupBox(box, "", " Protocol ", at(1, 1)));
    // RTU is the one protocol that starts chosen, in step with the serial port chosen in
    // addNetwork(); Modbus TCP needs the network choice.
    dialog.push_back(
        radioButton("ProtocolRTURadio", box, "RTU", "RTU (Time-out terminated)", true, at(0, 0)));
    dialog.push_back(radioButton("ProtocolASCIIRadio", box, "ASCII", "ASCII (Character terminated)",
                                 false, at(1, 0)));
    dialog.push_back(radioButton("ProtocolTCPRadio", box, "Modbus TCP",
                                 "Modbus TCP (through a gateway: Network only)", false, at(2, 0)));
}

// The slave address is offered only where the owner asks for it (ShowBusAddress).
void addTransaction(std::vector<ControlDesc>& dialog) {
    const std::string box = "TransactionGroup";
    dialog.push_back(forms::groupBox(box, "", " Transactions ", at(2, 0, 1, 2)));
    addNumber(dialog, box, 0, "BusAddressLabel", "Slave address", "BusAddress", "1", 3, 1, 255);
    // Hides the label, field and arrows that were just appended: with 30 controls in the list,
    // those at 27, 28 and 29. This must stay directly behind its addNumber() call, or other
    // controls would be hidden.
    for (std::size_t i = dialog.size() - 3; i < dialog.size(); ++i) dialog[i].visible = false;
    addNumber(dialog, box, 1, "RetriesLabel", "Number of tries", "Retries", "3", 2, 1, 10);
    // The second from the end is the field, as the arrows come last. It takes no typing, while the
    // arrows keep their range of 1 to 10.
    dialog[dialog.size() - 2].readOnly = true;
    // Named as in the dialog's form: the main window renames it at start.
    addNumber(dialog, box, 2, "Label4", "No response timeout (msec)", "Response", "500", 4, 1,
              9999);
    // The minimum is 0 here, unlike the response time-out's 1, because 0 is a valid entry that
    // asks for the default.
    addNumber(dialog, box, 3, "RTULabel", "RTU time-out (msec, 0 for default)", "RTU", "0", 4, 0,
              9999);
    ControlDesc byLength =
        checkBox("EndOnLengthCheckBox", box, "&End a reply when it is complete", at(4, 0, 1, 3));
    byLength.hint =
        "Stop receiving as soon as the whole reply has arrived, instead of waiting for the "
        "line to fall silent. A pause within a reply (some USB adapters make one) then does "
        "not cut it.";
    dialog.push_back(byLength);
    // Says which way replies end; the dialog keeps it in step with the box.
    dialog.push_back(forms::label("ReplyEndLabel", box, replyEndText(false), at(5, 0, 1, 3)));
}

void addMiscellaneous(std::vector<ControlDesc>& dialog) {
    const std::string box = "MiscellaneousBox";
    dialog.push_back(forms::groupBox(box, "", " Miscellaneous ", at(3, 0, 1, 2)));
    // The letter after '&' is the access key. L, A, Q and R here, E in the Transactions group and
    // C on the Close button all differ, so a new caption needs another letter.
    dialog.push_back(checkBox("LockCheckBox", box, "&Lock settings", at(0, 0)));
    dialog.push_back(checkBox("OnTopCheckBox", box, "&Always on top", at(0, 1)));
    dialog.push_back(checkBox("QV7ProtocolCheckBox", box, "&QV7 Mode", at(0, 2)));
    ControlDesc blocks = checkBox("BlockReadCheckBox", box,
                                  "&Read consecutive parameters in one request", at(1, 0, 1, 3));
    blocks.hint =
        "Read parameters that lie in consecutive registers with one request. A device that "
        "refuses such a request is read parameter by parameter.";
    dialog.push_back(blocks);
}

}  // namespace

std::vector<std::string> speedItems() {
    std::vector<std::string> items;
    // Entry i is the text of speedAt(i), so a chosen position can be turned back into a rate with
    // the same index.
    for (int i = 0; i < modbus::kSpeedCount; ++i)
        items.push_back(std::to_string(modbus::speedAt(i)));
    return items;
}

std::string replyEndText(bool byLength) {
    return byLength ? "Replies end as soon as they are complete (length mode)"
                    : "Replies end when the line falls silent (silence mode)";
}

// The order of these three lists matters, since addLine() picks the starting entries by position.
std::vector<std::string> dataBitsItems() { return {"8 bits", "7 bits"}; }
std::vector<std::string> parityItems() { return {"None", "Even", "Odd"}; }
std::vector<std::string> stopBitsItems() { return {"1 bit", "2 bits"}; }

std::vector<forms::ControlDesc> describeModConfigForm() {
    std::vector<ControlDesc> dialog;
    addPort(dialog);
    addLine(dialog);
    addProtocol(dialog);
    addTransaction(dialog);
    addMiscellaneous(dialog);
    // An empty parent places the button on the dialog itself, as with the group boxes. Rows 0 to 3
    // of that outer grid hold the groups, so the button takes row 4 and the status bar row 5.
    dialog.push_back(forms::button("CloseButton", "", "&Close", at(4, 1)));
    dialog.push_back(
        forms::statusBar("ComportStatusBar",
                         {{.text = "Status: ", .width = 139}, {.text = "Settings: ", .width = 139}},
                         at(5, 0, 1, 2)));
    return dialog;
}

}  // namespace tessaline
