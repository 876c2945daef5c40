// The port setup dialog's settings in the section "Modbus" of a settings file. Every value
// read goes through the guarded setters, so a value out of range leaves the current one.
// "Connection", "Host" and "TcpPort" say whether the link goes to a gateway and where; a
// file without them is a serial port's. The section "Ports" maps COM numbers to device paths
// (COM99=/dev/pts/4) for ports the fixed table does not know; it is read here and left as it is
// when the file is saved.

#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/UpDown.h"
#include "ini/IniFile.h"
#include "link/ComPortTable.h"
#include "link/SettingRules.h"
#include "link/TModThread.h"
#include "linkui/ModConfigDescription.h"
#include "linkui/TModConfigForm.h"

namespace tessaline {

namespace {

constexpr const char* kSection = "Modbus";
constexpr const char* kPortsSection = "Ports";
// 1: the link ends a reply as soon as it is complete; 0: when the line falls silent.
constexpr const char* kEndOnLengthKey = "EndOnLength";
// "Serial" (also when missing) or "Network": then the link goes to Host and TcpPort.
constexpr const char* kConnectionKey = "Connection";
constexpr const char* kNetworkValue = "Network";

modbus::Framing framingSetting(const std::string& text) {
    if (modbus::isRtuSetting(text)) return modbus::Framing::Rtu;
    return text == modbus::framingName(modbus::Framing::Tcp) ? modbus::Framing::Tcp
                                                             : modbus::Framing::Ascii;
}

}  // namespace

void TModConfigForm::applyPortPaths(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    if (thread_ == nullptr || entries.empty()) return;
    for (const auto& [name, path] : entries) {
        const auto number = ComPortTable::parseComName(name);
        if (number && !path.empty()) thread_->Ports().setPortPath(*number, path);
    }
    RefreshPortList();
}

void TModConfigForm::LoadSettings(const std::filesystem::path& fileName) {
    const ini::IniFile file = ini::IniFile::load(fileName).value_or(ini::IniFile());
    const auto read = [&](const char* key, const std::string& current) {
        return file.valueOr(kSection, key, current);
    };
    const auto number = [&](const char* key, const char* field, int fallback) {
        const std::string shown = edit(field).text();
        return modbus::numberSetting(read(key, shown), modbus::numberSetting(shown, fallback));
    };

    applyPortPaths(file.entries(kPortsSection));
    SetFraming(framingSetting(read("Protocol", modbus::framingName(GetFraming()))));
    const std::string port = selectedPortName();
    if (read(kConnectionKey, IsNetwork() ? kNetworkValue : "Serial") == kNetworkValue) {
        const NetworkEndpoint shown = GetEndpoint();
        SetEndpoint(
            {read("Host", shown.host),
             modbus::numberSetting(read("TcpPort", std::to_string(shown.port)), shown.port)});
    } else {
        SetPortNumber(modbus::portNumberSetting(read("Port", port.empty() ? "COM1" : port)));
    }
    SetSpeedIndex(modbus::itemIndexSetting(read("Speed", comboBox("ComSpeedComboBox").text()),
                                           speedItems(), 3));
    SetDataBitsIndex(modbus::itemIndexSetting(
        read("Databits", comboBox("ComDatabitsComboBox").text()), dataBitsItems(), 0));
    SetParityIndex(modbus::itemIndexSetting(read("Parity", comboBox("ComParityComboBox").text()),
                                            parityItems(), 0));
    SetStopBitsIndex(modbus::itemIndexSetting(
        read("Stopbits", comboBox("ComStopbitsComboBox").text()), stopBitsItems(), 0));
    SetRetries(number("Retries", "RetriesEdit", 3));
    SetResponseTimeout(number("TimeOut", "ResponseEdit", 500));
    SetRtuTimeout(number("RTUTimeOut", "RTUEdit", 0));
    SetEndOnLength(modbus::numberSetting(read(kEndOnLengthKey, EndsOnLength() ? "1" : "0"),
                                         EndsOnLength()) != 0);
    loadBlockReads(file);
    for (const char* stem : {"Retries", "Response", "RTU"})
        edit(std::string(stem) + "Edit")
            .setText(std::to_string(upDown(std::string(stem) + "UpDown").position()));
    RefreshFromThread();
}

// A serial port's file stays as it was before gateways were known: the network keys are
// written once a host has been entered, and removed otherwise.
void TModConfigForm::saveNetwork(ini::IniFile& file) const {
    const NetworkEndpoint endpoint = GetEndpoint();
    if (!IsNetwork() && endpoint.host.empty()) {
        for (const char* key : {kConnectionKey, "Host", "TcpPort"}) file.removeKey(kSection, key);
        return;
    }
    file.setValue(kSection, kConnectionKey, IsNetwork() ? kNetworkValue : "Serial");
    file.setValue(kSection, "Host", endpoint.host);
    file.setValue(kSection, "TcpPort", std::to_string(endpoint.port));
}

bool TModConfigForm::SaveSettings(const std::filesystem::path& fileName) const {
    const std::string port = selectedPortName();
    return ini::IniFile::update(fileName, [&](ini::IniFile& file) {
        file.setValue(kSection, "Port", port.empty() ? "COM1" : port);
        file.setValue(kSection, "Protocol", modbus::framingName(GetFraming()));
        saveNetwork(file);
        file.setValue(kSection, "Speed", comboBox("ComSpeedComboBox").text());
        file.setValue(kSection, "Databits", comboBox("ComDatabitsComboBox").text());
        file.setValue(kSection, "Parity", comboBox("ComParityComboBox").text());
        file.setValue(kSection, "Stopbits", comboBox("ComStopbitsComboBox").text());
        file.setValue(kSection, "Retries", edit("RetriesEdit").text());
        file.setValue(kSection, "TimeOut", edit("ResponseEdit").text());
        file.setValue(kSection, "RTUTimeOut", edit("RTUEdit").text());
        file.setValue(kSection, kEndOnLengthKey, EndsOnLength() ? "1" : "0");
        saveBlockReads(file);
    });
}

}  // namespace tessaline
