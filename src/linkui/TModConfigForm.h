#pragma once
// The "Port Setup" dialog of the Modbus link: the serial port or a gateway's network
// address, the line settings, the framing, the slave address, the number of tries and the two
// time-outs, kept in the section "Modbus" of a settings file.
//
// The program changes the settings through the guarded setters: they do nothing while
// "Lock settings" is ticked, for a value out of range, or for the value already set. The
// user's choices in the dialog apply to the link at once.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "forms/Form.h"
#include "link/Framing.h"
#include "link/LinkSettings.h"
#include "link/NetworkEndpoint.h"
#include "linkui/BlockReadSettings.h"

namespace tessaline::ini {
class IniFile;
}

namespace tessaline {

class TModThread;

class TModConfigForm : public forms::Form {
public:
    // The title is the application's; the dialog's caption becomes title + " - Port Setup".
    explicit TModConfigForm(TModThread* thread, const std::string& applicationTitle = "Tessaline");

    // All settings at once, through the guarded setters: while the settings are locked
    // nothing changes, and a value out of range leaves the current one.
    void ApplySettings(const modbus::LinkSettings& settings);
    // The line settings and framing only (a search's find, a factory reset).
    void ApplyLine(const modbus::LineIndexes& line, modbus::Framing framing);
    // The settings the dialog shows (and the link runs with).
    modbus::LinkSettings Settings() const;

    // Guarded setters.
    void SetSpeedIndex(int index);     // 0..8; any other index re-applies the current speed
    void SetDataBitsIndex(int index);  // 0 "8 bits", 1 "7 bits"
    void SetParityIndex(int index);    // 0 "None", 1 "Even", 2 "Odd"
    void SetStopBitsIndex(int index);  // 0 "1 bit", 1 "2 bits"
    void SetFraming(modbus::Framing framing);
    // Selects COMn (0: no port) and opens it; a number the list does not offer re-opens
    // the current selection.
    void SetPortNumber(int number);
    void SetResponseTimeout(int ms);  // 1..9999
    void SetRtuTimeout(int ms);       // 0..9999
    void SetRetries(int tries);       // 1..10
    // "End a reply when it is complete" (the link's EndOnLength).
    void SetEndOnLength(bool on);

    // The selected port's number; with no port (or an item that names none) selected,
    // item 0 is selected and 0 returned.
    int GetPortNumber();
    int GetRetries() const;
    int GetSpeedIndex() const;  // 3 when no speed is selected
    int GetDataBitsIndex() const;
    int GetParityIndex() const;
    int GetStopBitsIndex() const;
    bool IsRtu() const;
    modbus::Framing GetFraming() const;
    // "Network" is chosen: the link goes to a gateway's host and TCP port.
    bool IsNetwork() const;
    NetworkEndpoint GetEndpoint() const;
    // Chooses "Network" with this host and port and connects.
    void SetEndpoint(const NetworkEndpoint& endpoint);
    bool EndsOnLength() const;
    // Block reads: the check box says whether they are made; the gap and the most
    // registers come from the settings file (or the command line). A gap below 0 or a
    // size outside 1..125 leaves the current value.
    BlockReadSettings BlockReads() const;
    void SetBlockReads(const BlockReadSettings& blocks);
    int GetSlaveAddress() const;
    // 0 is ignored; otherwise the arrows take the address (within 1..255).
    void SetSlaveAddress(int address);
    void ShowBusAddress(bool show);

    // Reads the section "Modbus" (and the port paths of "[Ports]") and applies it through
    // the setters; a missing or unreadable file leaves the current settings.
    void LoadSettings(const std::filesystem::path& fileName);
    // Writes the keys of "Modbus", keeping the file's other sections. False when the
    // file cannot be read or written (it is then left as it was).
    bool SaveSettings(const std::filesystem::path& fileName) const;

    void RefreshFromThread();
    void RefreshPortList();
    void UpdatePortStatus();
    // Serve another thread (or none) and take its settings.
    void AttachThread(TModThread* thread);
    TModThread* Thread() const { return thread_; }

    // The ports that existed at the last refresh, as "COMn", by number.
    const std::vector<std::string>& KnownPorts() const { return knownPorts_; }
    // Their device paths, in the same order.
    const std::vector<std::string>& KnownPaths() const { return knownPaths_; }

    bool Locked() const;
    // "Always on top" is ticked: the view keeps the dialog above other windows.
    bool StaysOnTop() const;

private:
    void wireEvents();
    void wireNumberField(const std::string& stem, void (TModConfigForm::*apply)());
    bool selectIndex(const char* combo, int index);
    bool setGuardedArrows(const std::string& stem, int position);
    void setArrows(const std::string& stem, int position);
    std::string selectedPortName() const;
    void clearPortListChange();

    // Handlers: the user's choices, also run by the setters.
    void connectPort();
    void releasePort();
    void applySpeed();
    void applyDataBits();
    void applyParity();
    void applyStopBits();
    void applyProtocol();
    void applyRetries();
    void applyResponseTimeout();
    void applyRtuTimeout();
    void applyQV7Mode();
    void applyEndOnLength();

    // Settings file (TModConfigFormSettings.cpp).
    void applyPortPaths(const std::vector<std::pair<std::string, std::string>>& entries);
    void saveNetwork(ini::IniFile& file) const;
    // Block reads (TModConfigFormBlocks.cpp).
    void loadBlockReads(const ini::IniFile& file);
    void saveBlockReads(ini::IniFile& file) const;

    TModThread* thread_ = nullptr;
    std::vector<std::string> knownPorts_;
    std::vector<std::string> knownPaths_;
    BlockReadSettings blocks_;
};

}  // namespace tessaline
