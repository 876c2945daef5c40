#pragma once
// The configuration parameters of the device, one row each: the label that prompts and logs
// show, the editor page and control that hold it, its register, its width and how the
// register value turns into the control's text, how many choices it offers, where a
// configuration file keeps it, its factory value, whether it is one of the device's own
// Modbus settings and whether a batch keeps the device's own value. The table is in read
// order: reading a whole configuration walks it top to bottom, skipping rows whose page is
// hidden. Every other layer takes a parameter's facts from here; only the page descriptions
// (src/forms/pages) and the editor's rules name its control again.

#include <string>
#include <string_view>
#include <vector>

#include "model/DeviceCommands.h"
#include "model/DeviceRegisters.h"
#include "model/RegisterEncoding.h"

namespace tessaline::model {

enum class Encoding {
    Index,        // zero-based position in the control's item list
    Number,       // unsigned decimal text; decimals and units come from the editor
    Hhmm,         // clock time "hh:mm"
    Hhmmss,       // clock time "hh:mm:ss"
    Yymmdd,       // date "20yy-mm-dd"
    Point,        // linearisation point: factor and position halves of a 48-bit value
    Model,        // one half of the model name: model code or variant letter
    Version,      // "vv:vv:vv"
    SevenDigits,  // seven digits with leading zeros
    FourDigits,   // four digits with leading zeros
};

// How a configuration file stores a control's value.
enum class FileValueKind {
    Index,   // a radio group's item index, -1 for no selection
    Number,  // an edit's text, read back as a signed 32-bit integer
    Text,    // an edit's text, read back as it stands
    Time,    // a time picker's time of day, "hh:mm:ss"
};

// What a default file does with a key: default files carry neither the Modbus settings nor
// the texts that identify one device.
enum class InDefaultFile {
    Stored,     // written and read like any other key
    Defaulted,  // not written; loading a default file sets the reader default
    Emptied,    // not written; loading a default file empties the edit
};

// Where a configuration file keeps a control: section "TOTAL", key "UNIT". No section: the
// file does not keep it.
struct FileEntry {
    std::string section;
    std::string key;
    FileValueKind kind = FileValueKind::Index;
    std::string readerDefault;  // used for a missing or unreadable value
    InDefaultFile inDefaultFile = InDefaultFile::Stored;
};

enum class FactoryValueKind {
    Index,            // a choice control's item index
    Text,             // an edit's text
    Time,             // a time picker's time, as "hh:mm" or "hh:mm:ss"
    CurrentDateTime,  // a date picker set to the PC's current date and time
};

// The factory sets: the pulse-input and the analog-input pages, and the values every model
// takes after its input set.
enum class FactorySet { PulseInput, AnalogInput, Common };

// A control's factory value in one set, and its place among the set's values: the editor
// takes them in that order (a choice's handler may change what follows).
struct FactoryEntry {
    FactorySet set = FactorySet::Common;
    int order = 0;
    FactoryValueKind kind = FactoryValueKind::Text;
    int index = -1;    // Index only
    std::string text;  // Text and Time only
};

// The device's own Modbus settings: the tool's link follows them when they are written.
enum class ModbusSetting { None, Delay, Mode, Speed, Address, Parity, DataBits };

// The choices of "Modbus - Mode" and "Modbus - Databits" as their registers hold them. RTU
// always runs 8 data bits, whatever the data bits register says.
inline constexpr int kModbusModeOff = 0;
inline constexpr int kModbusModeRtu = 1;
inline constexpr int kModbusModeAscii = 2;
inline constexpr int kEightDataBits = 0;

// The device's own settings that a batch writing one file to many devices may keep.
enum class Kept { None, Address, Line, Clock, Password, Tag };

// How a write to the device sends a parameter.
enum class WriteRule {
    Value,          // its control's value, in table order within its page's group
    Leading,        // its control's value, before any page (its page shown)
    NotWritten,     // the device's own (identity), or written as another row: never sent
    ReadOnly,       // never sent; the write says "read only"
    ByCalibration,  // never sent: its calibration button sets it
    IfEntered,      // sent only when its edit holds text (the password)
    OnRequest,      // the device clock: sent only when asked, with the time of sending
    Sequence,       // the Modbus page: written in an order of its own (WritePlan.cpp)
};

struct Parameter {
    int row = 0;        // 1-based place in read order
    std::string label;  // e.g. "Total - Unit"
    std::string page;   // tab sheet, e.g. "TotalSheet"
    int reg = 0;        // start register
    int bytes = 0;      // 1, 2, 3, 4 or 6
    Encoding encoding = Encoding::Number;
    std::string control;  // e.g. "TotalUnitGroup"; empty for the model-code half of the model
    // Linearisation points only: the point index (0..14) written to kPointSelectRegister
    // before reg (kPointValueRegister) is read, and the edit that shows the factor half;
    // `control` shows the position half.
    int point = -1;
    std::string factorControl;
    // Choices only: how many the device accepts (indexes 0 .. choices - 1).
    int choices = 0;
    // What a write calls it, where that differs from `label` ("Modbus - Bus Address").
    std::string writeLabel;
    ModbusSetting modbus = ModbusSetting::None;
    Kept kept = Kept::None;
    // The configuration file's key and the factory values of `control` and, for a
    // linearisation point, of `factorControl`.
    FileEntry file;
    FileEntry factorFile;
    std::vector<FactoryEntry> factory;
    std::vector<FactoryEntry> factorFactory;
    // How a write sends it. `shownBy`: the control (its own, or the box around it) that
    // must be shown for it to be sent; empty: sent whatever the unit mode shows.
    WriteRule write = WriteRule::Value;
    std::string shownBy;
    // The decimals of a K-factor (or span), the next row: the neutral placeholder written
    // to the K-factor's register ahead of them carries this label. Empty for other rows.
    std::string placeholderLabel;
    int writeBytes = 0;          // bytes a write sends, where fewer than a read takes
    bool zeroSentAsOne = false;  // the device takes no 0: it means the shortest, 1

    const std::string& labelWritten() const { return writeLabel.empty() ? label : writeLabel; }
};

// All rows, in read order (rows 1..100).
const std::vector<Parameter>& parameterTable();

// Editor settings without a register of their own that files and the factory values keep
// (the linearisation's calculation factor choice). Not read nor written.
const std::vector<Parameter>& editorSettings();

// The row of one of the device's Modbus settings.
const Parameter& modbusParameter(ModbusSetting setting);

// The first row of a kept setting: the tag number's row, the password's.
const Parameter& keptParameter(Kept kept);

// The row of this register on this page, or nullptr.
const Parameter* findParameterAt(std::string_view page, int reg);

// The first row, in read order, whose control (or factor control) has this name. Row 2
// and row 31 share FlowmeterConversionGroup; this gives row 2. nullptr when unknown.
const Parameter* findParameterByControl(std::string_view control);

// Every row with this label, in read order: the plain and "A" pages share labels, and
// "Others - Model" spans two rows.
std::vector<const Parameter*> findParametersByLabel(std::string_view label);

// The row with this label on this page, or nullptr.
const Parameter* findParameterByLabel(std::string_view label, std::string_view page);

// Linearisation points are counted 1..9, A..F in labels, control names and file keys.
char pointSuffix(int point);

}  // namespace tessaline::model
