/*
 * Connects the controls of a port setup dialog with the link thread behind them. The controls hold
 * the settings: a handler reads its control and passes the value to the thread, and the setters
 * change a control and then go through the same handlers. RefreshFromThread() works the other way
 * and fills the controls from the thread. While the lock box is ticked the setters for line, port
 * and time-outs do nothing. The thread pointer may be null; the dialog then still works, but
 * nothing reaches a link.
 */
#include "linkui/TModConfigForm.h"

#include <algorithm>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/RadioButton.h"
#include "forms/StatusBar.h"
#include "forms/UpDown.h"
#include "link/ComPortTable.h"
#include "link/PortItems.h"
#include "link/SettingRules.h"
#include "link/TModThread.h"
#include "linkui/ModConfigDescription.h"

namespace tessaline {

namespace {

// Controls are looked up by these names, so they must match the names that describeModConfigForm()
// gives them.
constexpr const char* kPortCombo = "ComPortComboBox";
constexpr const char* kSpeedCombo = "ComSpeedComboBox";
constexpr const char* kDataBitsCombo = "ComDatabitsComboBox";
constexpr const char* kParityCombo = "ComParityComboBox";
constexpr const char* kStopBitsCombo = "ComStopbitsComboBox";
constexpr const char* kEndOnLengthBox = "EndOnLengthCheckBox";
constexpr const char* kTcpRadio = "ProtocolTCPRadio";
constexpr const char* kSerialRadio = "SerialRadio";
constexpr const char* kNetworkRadio = "NetworkRadio";

// GetFraming() is the reverse of this: whatever is neither RTU nor TCP counts as ASCII in both.
const char* framingRadio(modbus::Framing framing) {
    switch (framing) {
        case modbus::Framing::Rtu:
            return "ProtocolRTURadio";
        case modbus::Framing::Tcp:
            return kTcpRadio;
        default:
            return "ProtocolASCIIRadio";
    }
}

}  // namespace

TModConfigForm::TModConfigForm(TModThread* thread, const std::string& applicationTitle)
    : Form(describeModConfigForm()), thread_(thread) {
    setCaption(applicationTitle + " - Port Setup");
    // The handlers must be in place before the first refresh, because SetEndpoint() and
    // SetFraming() reach the link through the click handlers of the radio buttons they check.
    wireEvents();
    RefreshFromThread();
}

void TModConfigForm::wireEvents() {
    // Choosing a port, the Connect button and both connection radio buttons all end in
    // connectPort(), which decides between serial and network by the radio button checked at that
    // moment.
    comboBox(kPortCombo).OnChange = [this](forms::ComboBox&) { connectPort(); };
    comboBox(kPortCombo).OnDropDown = [this](forms::ComboBox&) { RefreshPortList(); };
    checkBox("AllPortsCheckBox").OnClick = [this](forms::CheckBox&) { RefreshPortList(); };
    button("ConnectButton").OnClick = [this](forms::Button&) { connectPort(); };
    button("ReleaseButton").OnClick = [this](forms::Button&) { releasePort(); };
    comboBox(kSpeedCombo).OnChange = [this](forms::ComboBox&) { applySpeed(); };
    comboBox(kDataBitsCombo).OnChange = [this](forms::ComboBox&) { applyDataBits(); };
    comboBox(kParityCombo).OnChange = [this](forms::ComboBox&) { applyParity(); };
    comboBox(kStopBitsCombo).OnChange = [this](forms::ComboBox&) { applyStopBits(); };
    radioButton("ProtocolRTURadio").OnClick = [this](forms::RadioButton&) { applyProtocol(); };
    radioButton("ProtocolASCIIRadio").OnClick = [this](forms::RadioButton&) { applyProtocol(); };
    radioButton(kTcpRadio).OnClick = [this](forms::RadioButton&) { applyProtocol(); };
    radioButton(kSerialRadio).OnClick = [this](forms::RadioButton&) { connectPort(); };
    radioButton(kNetworkRadio).OnClick = [this](forms::RadioButton&) { connectPort(); };
    // The host is used when the field is left, not at each key, so that no connection is tried to
    // a half-typed name.
    edit("HostEdit").OnExit = [this](forms::Control&) {
        if (IsNetwork()) connectPort();
    };
    // With no apply function a new TCP port number only moves the arrows; the next connectPort()
    // picks it up from there.
    wireNumberField("TcpPort", nullptr);
    checkBox("QV7ProtocolCheckBox").OnClick = [this](forms::CheckBox&) { applyQV7Mode(); };
    checkBox(kEndOnLengthBox).OnClick = [this](forms::CheckBox&) { applyEndOnLength(); };
    // Closing only hides the dialog; the port stays open and the controls keep their values.
    button("CloseButton").OnClick = [this](forms::Button&) { setVisible(false); };
    wireNumberField("BusAddress", nullptr);
    wireNumberField("Retries", &TModConfigForm::applyRetries);
    wireNumberField("Response", &TModConfigForm::applyResponseTimeout);
    wireNumberField("RTU", &TModConfigForm::applyRtuTimeout);
}

// A number field with arrows: the arrows pass their position on at once; typing moves the
// arrows to the typed number (text that is no number leaves them), and leaving the field
// rewrites it with the arrows' position.
void TModConfigForm::wireNumberField(const std::string& stem, void (TModConfigForm::*apply)()) {
    // The handlers below keep a reference to the arrows, so both controls have to exist for as
    // long as the handlers can run.
    forms::Edit& field = edit(stem + "Edit");
    forms::UpDown& arrows = upDown(stem + "UpDown");
    arrows.OnClick = [this, apply](forms::UpDown&) {
        if (apply) (this->*apply)();
    };
    field.OnChange = [this, apply, &arrows](forms::Edit& sender) {
        const int typed = modbus::numberSetting(sender.text(), arrows.position());
        // Text equal to the present position applies nothing, so the rewrite on leaving the field
        // does not send the same value to the link again.
        if (typed == arrows.position()) return;
        arrows.setPosition(typed);
        if (apply) (this->*apply)();
    };
    field.OnExit = [&arrows](forms::Control& sender) {
        static_cast<forms::Edit&>(sender).setText(std::to_string(arrows.position()));
    };
}

// ---- guarded setters ----

bool TModConfigForm::selectIndex(const char* combo, int index) {
    forms::ComboBox& box = comboBox(combo);
    const int count = static_cast<int>(box.items().size());
    // True only when the selection really moved, which is the callers' sign to apply it. With two
    // items and item 0 shown, index 1 gives true, while 0, 2 and -1 give false and change nothing.
    if (Locked() || index < 0 || index >= count || index == box.itemIndex()) return false;
    box.setItemIndex(index);
    return true;
}

// Each setter called here checks the lock for itself. The QV7 box is set directly and therefore
// needs its own check; its click handler passes the value on.
void TModConfigForm::ApplySettings(const modbus::LinkSettings& settings) {
    ApplyLine(settings.line, settings.framing);
    SetRetries(settings.tries);
    SetResponseTimeout(settings.responseTimeout);
    SetRtuTimeout(settings.rtuTimeout);
    SetEndOnLength(settings.endOnLength);
    if (!Locked()) checkBox("QV7ProtocolCheckBox").setChecked(settings.qv7);
}

void TModConfigForm::ApplyLine(const modbus::LineIndexes& line, modbus::Framing framing) {
    SetFraming(framing);
    SetSpeedIndex(line.speed);
    SetDataBitsIndex(line.dataBits);
    SetParityIndex(line.parity);
    SetStopBitsIndex(line.stopBits);
}

// The values are matched to the structure by position: first the four line indexes in the order
// speed, data bits, parity, stop bits, then the rest. Several neighbours are plain integers, so
// swapping two would still compile.
modbus::LinkSettings TModConfigForm::Settings() const {
    return {{GetSpeedIndex(), GetDataBitsIndex(), GetParityIndex(), GetStopBitsIndex()},
            GetFraming(),
            GetRetries(),
            upDown("ResponseUpDown").position(),
            upDown("RTUUpDown").position(),
            checkBox("QV7ProtocolCheckBox").checked(),
            EndsOnLength()};
}

void TModConfigForm::SetSpeedIndex(int index) {
    if (Locked() || index == GetSpeedIndex()) return;
    // An index outside the speed table leaves the combo box alone; applySpeed() then hands the
    // link the speed that is shown.
    if (index >= 0 && index < modbus::kSpeedCount) comboBox(kSpeedCombo).setItemIndex(index);
    applySpeed();
}

void TModConfigForm::SetDataBitsIndex(int index) {
    if (selectIndex(kDataBitsCombo, index)) applyDataBits();
}

void TModConfigForm::SetParityIndex(int index) {
    if (selectIndex(kParityCombo, index)) applyParity();
}

void TModConfigForm::SetStopBitsIndex(int index) {
    if (selectIndex(kStopBitsCombo, index)) applyStopBits();
}

void TModConfigForm::SetFraming(modbus::Framing framing) {
    // Returning early for the framing already shown keeps the protocol and the time-outs from
    // being applied again.
    if (Locked() || framing == GetFraming()) return;
    // Checking a radio button runs its click handler, which applies the protocol.
    radioButton(framingRadio(framing)).setChecked(true);
}

void TModConfigForm::SetPortNumber(int number) {
    if (Locked() || number < 0 || number > ComPortTable::kMaxPort || number == GetPortNumber())
        return;
    forms::ComboBox& ports = comboBox(kPortCombo);
    if (number == 0) {
        ports.setItemIndex(0);
    } else {
        const std::vector<std::string>& items = ports.items();
        // The search starts at 1 because item 0 is the "no port selected" line, which number 0
        // chose above.
        for (std::size_t i = 1; i < items.size(); ++i)
            if (ComPortTable::parseComName(portNameOfItem(items[i])) == number)
                ports.setItemIndex(static_cast<int>(i));
    }
    connectPort();
}

bool TModConfigForm::setGuardedArrows(const std::string& stem, int position) {
    forms::UpDown& arrows = upDown(stem + "UpDown");
    // A position outside the limits is refused, not moved to the nearest limit. With limits of 1
    // and 10 and the arrows at 3, a 4 is set and gives true; 11 and 3 give false, and the caller
    // then applies nothing.
    if (Locked() || position < arrows.minimum() || position > arrows.maximum() ||
        position == arrows.position())
        return false;
    arrows.setPosition(position);
    return true;
}

void TModConfigForm::SetResponseTimeout(int ms) {
    if (setGuardedArrows("Response", ms)) applyResponseTimeout();
}

void TModConfigForm::SetRtuTimeout(int ms) {
    if (setGuardedArrows("RTU", ms)) applyRtuTimeout();
}

void TModConfigForm::SetRetries(int tries) {
    if (setGuardedArrows("Retries", tries)) applyRetries();
}

// Ticking the box runs its click handler, which tells the link.
void TModConfigForm::SetEndOnLength(bool on) {
    if (!Locked()) checkBox(kEndOnLengthBox).setChecked(on);
}

// ---- unguarded ----

int TModConfigForm::GetPortNumber() {
    forms::ComboBox& ports = comboBox(kPortCombo);
    // This getter can change the dialog: when nothing is selected (-1), or the chosen item does
    // not name a COM number, the list goes back to item 0 and the result is 0.
    if (ports.itemIndex() > 0)
        if (auto number = ComPortTable::parseComName(selectedPortName())) return *number;
    ports.setItemIndex(0);
    return 0;
}

std::string TModConfigForm::selectedPortName() const {
    const forms::ComboBox& ports = comboBox(kPortCombo);
    // Item 0 is no port, so it gives an empty name just as a missing selection does.
    return ports.itemIndex() > 0 ? portNameOfItem(ports.text()) : std::string();
}

int TModConfigForm::GetRetries() const { return upDown("RetriesUpDown").position(); }

int TModConfigForm::GetSpeedIndex() const {
    const int index = comboBox(kSpeedCombo).itemIndex();
    // A combo box without a selection reports -1; index 3 stands in for it, so that callers get an
    // index inside the speed table.
    return index >= 0 && index < modbus::kSpeedCount ? index : 3;
}

int TModConfigForm::GetDataBitsIndex() const {
    // No selection (-1) becomes 0, the first item, "8 bits". Parity and stop bits below do the
    // same and fall back to "None" and "1 bit".
    return std::max(comboBox(kDataBitsCombo).itemIndex(), 0);
}

int TModConfigForm::GetParityIndex() const {
    return std::max(comboBox(kParityCombo).itemIndex(), 0);
}

int TModConfigForm::GetStopBitsIndex() const {
    return std::max(comboBox(kStopBitsCombo).itemIndex(), 0);
}

bool TModConfigForm::IsRtu() const { return GetFraming() == modbus::Framing::Rtu; }

modbus::Framing TModConfigForm::GetFraming() const {
    if (radioButton("ProtocolRTURadio").checked()) return modbus::Framing::Rtu;
    return radioButton(kTcpRadio).checked() ? modbus::Framing::Tcp : modbus::Framing::Ascii;
}

bool TModConfigForm::IsNetwork() const { return radioButton(kNetworkRadio).checked(); }

NetworkEndpoint TModConfigForm::GetEndpoint() const {
    // The port is taken from the arrows and not from the text, so text that is no number cannot
    // get into the endpoint.
    return {edit("HostEdit").text(), upDown("TcpPortUpDown").position()};
}

void TModConfigForm::SetEndpoint(const NetworkEndpoint& endpoint) {
    // An equal endpoint is skipped only when the network is already chosen; with the serial port
    // chosen the same endpoint still has to switch the connection over.
    if (Locked() || (IsNetwork() && endpoint == GetEndpoint())) return;
    edit("HostEdit").setText(endpoint.host);
    setArrows("TcpPort", endpoint.port);
    // The text is written from the position the arrows hold after the call, so field and arrows
    // agree.
    edit("TcpPortEdit").setText(std::to_string(upDown("TcpPortUpDown").position()));
    // Checking the radio button runs its click handler, which connects; so does a new host.
    if (IsNetwork())
        connectPort();
    else
        radioButton(kNetworkRadio).setChecked(true);
}

bool TModConfigForm::EndsOnLength() const { return checkBox(kEndOnLengthBox).checked(); }

int TModConfigForm::GetSlaveAddress() const { return upDown("BusAddressUpDown").position(); }

void TModConfigForm::SetSlaveAddress(int address) {
    // Address 0 leaves the present address as it is.
    if (address != 0) upDown("BusAddressUpDown").setPosition(address);
}

void TModConfigForm::ShowBusAddress(bool show) {
    // Hiding the three controls does not touch the address, which GetSlaveAddress() still returns.
    for (const char* name : {"BusAddressLabel", "BusAddressEdit", "BusAddressUpDown"})
        control(name).setVisible(show);
}

bool TModConfigForm::Locked() const { return checkBox("LockCheckBox").checked(); }

bool TModConfigForm::StaysOnTop() const { return checkBox("OnTopCheckBox").checked(); }

void TModConfigForm::UpdatePortStatus() {
    forms::StatusBar& status = statusBar("ComportStatusBar");
    if (thread_ == nullptr) {
        status.setPanelText(0, "Status: No Modbus thread.");
        status.setPanelText(1, "Settings: No Modbus thread.");
        return;
    }
    status.setPanelText(1, "Settings: " + thread_->SettingsText());
    // The first condition that holds decides the text, so an open port shows as connected without
    // the other states being asked.
    status.setPanelText(0, thread_->IsPortOpen()     ? "Status: Connected."
                           : thread_->PortUnopened() ? "Status: " + thread_->PortStatusText() + "."
                           : thread_->PortLost()     ? "Status: Port lost."
                                                     : "Status: Not connected.");
}

void TModConfigForm::setArrows(const std::string& stem, int position) {
    upDown(stem + "UpDown").setPosition(position);
}

// Data bits, parity and stop bits stay as the dialog has them: the thread's own are the
// dialog's anyway once it has been filled.
void TModConfigForm::RefreshFromThread() {
    if (thread_ == nullptr) {
        RefreshPortList();
        clearPortListChange();
        UpdatePortStatus();
        return;
    }
    // All values are read before any control changes, because the setters below write to the
    // thread. If the dialog shows speed 3 and the thread has 5, SetPortNumber() may open the port
    // with 3; the 5 saved here is then restored by SetSpeedIndex().
    const int port = thread_->PortNumber();
    const int speed = thread_->SpeedIndex();
    const modbus::Framing framing = thread_->framing();
    const int tries = thread_->Tries();
    const int response = thread_->ResponseTimeout();
    const int rtu = thread_->RtuTimeout();
    const bool qv7 = thread_->QV7Mode();
    const bool byLength = thread_->EndOnLength();
    // The list has to be filled before SetPortNumber() looks for the port's item in it.
    RefreshPortList();
    if (const std::optional<NetworkEndpoint> endpoint = thread_->Endpoint())
        SetEndpoint(*endpoint);
    else
        SetPortNumber(port);
    clearPortListChange();
    SetSpeedIndex(speed);
    SetFraming(framing);
    // Speed and framing above go through guarded setters and stay put while the dialog is locked;
    // these arrows and boxes are set regardless of the lock.
    setArrows("Retries", tries);
    setArrows("Response", response);
    setArrows("RTU", rtu);
    checkBox("QV7ProtocolCheckBox").setChecked(qv7);
    checkBox(kEndOnLengthBox).setChecked(byLength);
    UpdatePortStatus();
}

void TModConfigForm::AttachThread(TModThread* thread) {
    // The previous thread is neither closed nor deleted here. The handlers use the new pointer
    // directly, so it must stay valid until another thread or nullptr is attached.
    thread_ = thread;
    RefreshFromThread();
}

// ---- handlers ----

void TModConfigForm::connectPort() {
    if (thread_ != nullptr && IsNetwork()) {
        const NetworkEndpoint endpoint = GetEndpoint();
        // Several events lead here without a change, such as leaving the host field untouched. An
        // open connection to the same endpoint is therefore kept, and an empty host is not tried.
        // The serial branch passes its line indexes as stop bits, parity, data bits, unlike the
        // order in Settings().
        const bool connected = thread_->IsPortOpen() && thread_->Endpoint() == endpoint;
        if (!endpoint.host.empty() && !connected) thread_->OpenNetwork(endpoint, Settings());
    } else if (thread_ != nullptr)
        thread_->OpenPort(GetPortNumber(), GetSpeedIndex(), GetStopBitsIndex(), GetParityIndex(),
                          GetDataBitsIndex());
    // The status is refreshed on each path, also when nothing was opened or there is no thread to
    // open it.
    UpdatePortStatus();
}

void TModConfigForm::releasePort() {
    if (thread_ != nullptr) thread_->ClosePort();
    UpdatePortStatus();
}

void TModConfigForm::applySpeed() {
    // The value is read back from the control, so a user's choice and a call of SetSpeedIndex()
    // take the same path. The handlers for the other line settings work alike.
    if (thread_ != nullptr) thread_->ApplySpeed(GetSpeedIndex());
    UpdatePortStatus();
}

void TModConfigForm::applyDataBits() {
    if (thread_ != nullptr) thread_->ApplyDataBits(GetDataBitsIndex());
    UpdatePortStatus();
}

void TModConfigForm::applyParity() {
    if (thread_ != nullptr) thread_->ApplyParity(GetParityIndex());
    UpdatePortStatus();
}

void TModConfigForm::applyStopBits() {
    if (thread_ != nullptr) thread_->ApplyStopBits(GetStopBitsIndex());
    UpdatePortStatus();
}

// The read interval time-out depends on the framing, so the port's time-outs follow.
void TModConfigForm::applyProtocol() {
    if (thread_ == nullptr) return;
    // The framing goes first, since ApplyTimeouts() takes no argument and has to find the new one
    // in the thread.
    thread_->SetFraming(GetFraming());
    thread_->ApplyTimeouts();
}

void TModConfigForm::applyRetries() {
    if (thread_ != nullptr) thread_->SetTries(GetRetries());
}

void TModConfigForm::applyResponseTimeout() {
    // The arrows hold the valid number even while the text field is empty or half typed.
    if (thread_ != nullptr) thread_->ApplyResponseTimeout(upDown("ResponseUpDown").position());
}

void TModConfigForm::applyRtuTimeout() {
    if (thread_ != nullptr) thread_->ApplyRtuTimeout(upDown("RTUUpDown").position());
}

void TModConfigForm::applyQV7Mode() {
    if (thread_ != nullptr) thread_->SetQV7Mode(checkBox("QV7ProtocolCheckBox").checked());
}

void TModConfigForm::applyEndOnLength() {
    // The caption is set before the thread is checked, so it follows the box even without a link.
    label("ReplyEndLabel").setCaption(replyEndText(EndsOnLength()));
    if (thread_ != nullptr) thread_->SetEndOnLength(EndsOnLength());
}

}  // namespace tessaline
