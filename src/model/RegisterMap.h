#pragma once
// The configuration parameters of the device: for each, the label that prompts and logs
// show, the editor page and control that hold it, its register, its width and how the
// register value turns into the control's text. The table is in read order: reading a
// whole configuration walks it top to bottom, skipping rows whose page is hidden.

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
};

// All rows, in read order (rows 1..100).
const std::vector<Parameter>& parameterTable();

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
