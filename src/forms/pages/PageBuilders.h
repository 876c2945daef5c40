#pragma once
// Small builders for the page descriptions, so that each page reads as a list of its
// group boxes and controls rather than as rows of designated initialisers. They also hold
// the item lists that several pages share and the unit buttons with their tag codes.

#include <string>
#include <vector>

#include "forms/ControlDesc.h"

namespace tessaline::forms {

using PageDesc = std::vector<ControlDesc>;

GridPlace at(int row, int column, int rowSpan = 1, int columnSpan = 1);

ControlDesc tabSheet(std::string name, std::string caption);
ControlDesc groupBox(std::string name, std::string parent, std::string caption, GridPlace place);
ControlDesc radioGroup(std::string name, std::string parent, std::string caption,
                       std::vector<std::string> items, int columns, GridPlace place);
ControlDesc label(std::string name, std::string parent, std::string caption, GridPlace place);
ControlDesc button(std::string name, std::string parent, std::string caption, GridPlace place);
// An edit with the digit key filter.
ControlDesc numberEdit(std::string name, std::string parent, std::string text, int maxLength,
                       GridPlace place);
// An edit without a key filter; maxLength 0 means no limit.
ControlDesc textEdit(std::string name, std::string parent, std::string text, int maxLength,
                     GridPlace place);
ControlDesc timePicker(std::string name, std::string parent, std::string format,
                       std::string caption, GridPlace place);
ControlDesc datePicker(std::string name, std::string parent, std::string format, GridPlace place);
ControlDesc checkBox(std::string name, std::string parent, std::string caption, GridPlace place);
ControlDesc radioButton(std::string name, std::string parent, std::string caption, std::string hint,
                        bool checked, GridPlace place);
// Arrows that step the number in `buddy` between `minimum` and `maximum`.
ControlDesc upDown(std::string name, std::string parent, std::string buddy, int minimum,
                   int maximum, GridPlace place);

ControlDesc hidden(ControlDesc control);
ControlDesc disabled(ControlDesc control);
ControlDesc readOnly(ControlDesc control);

// A number entered as a plain integer, shown beside its edit as "Value =" with the scaled
// value and, where the quantity has one, its unit.
struct ValueBox {
    std::string box{};
    std::string caption{};
    std::string edit{};
    std::string text{};
    int maxLength = 0;
    std::string valueLabel{};  // empty: the box has no value label
    std::string valueText{};
    std::string unitLabel{};  // empty: the box has no unit label
    std::string unitText{};
    bool readOnly = false;
};
// Adds the group box and its children in columns 0 to 3 of the box's first row: the edit
// (with the digit key filter), the "Value =" caption (named after the edit: <stem>ValueCaption
// for <stem>Edit), the value label and the unit label.
void addValueBox(PageDesc& page, const std::string& parent, const ValueBox& box, GridPlace place);

// The fifteen points of a linearisation table in a scroll box: a heading row, then one row
// per point "1" .. "9", "A" .. "F" with its number, position edit, position label, factor
// edit and M-factor label. Controls are named prefix + point suffix ("FrequencyEditA").
struct PointTable {
    std::string scrollBox{};
    std::string rowLabel{};
    std::string positionHeading{};
    std::string positionHeadingText{};
    std::string positionEdit{};
    int positionMaxLength = 0;
    std::string positionLabel{};
    std::string factorHeading{};
    std::string factorEdit{};
    std::string factorLabel{};
};
void addPointTable(PageDesc& page, const std::string& parent, const PointTable& table,
                   GridPlace place);

// A visible unit button: its caption and its tag code (default flag x 10000 + unit type
// x 100 + index in the hidden unit group).
struct UnitButton {
    std::string caption;
    int tag;
};
// Buttons of the Total, Flow Rate and Flowmeter unit boxes, in screen order.
const std::vector<UnitButton>& totalUnitButtons();
const std::vector<UnitButton>& flowrateUnitButtons();
const std::vector<UnitButton>& flowmeterUnitButtons();
// Adds a unit box: a group box with one radio button per unit, each tagged with its code,
// filled column by column with `rows` buttons to a column. A button is named after the box
// and its caption: "TotalUnitGroupBox" and "US GAL" give "TotalUnitRadioUSGAL", "m³" gives
// "...RadioM3".
void addUnitBox(PageDesc& page, const std::string& parent, const std::string& box,
                const std::vector<UnitButton>& buttons, int rows, GridPlace place);

// The hidden radio group that carries a unit box's choice as the device's unit index.
ControlDesc internalUnitGroup(std::string name, std::string parent, std::vector<std::string> items,
                              GridPlace place);

// Item lists shared by several pages.
std::vector<std::string> displayDecimalsItems();  // "0", "0.1", "0.02", "0.003"
std::vector<std::string> kFactorDecimalsItems();  // "0" .. "6"
std::vector<std::string> multiplyItems();         // "x 1" .. "x 1000"
std::vector<std::string> intervalItems();         // "/ Sec" .. "/ Day"
std::vector<std::string> enableItems();           // "Disabled", "Enabled"
std::vector<std::string> totalUnitItems(bool analogInput);
std::vector<std::string> flowrateUnitItems(bool analogInput);

// Page navigation at the foot of a sheet: "Previous page" in the first column, "Next page"
// (or "Finish" for the last page) in the last. Buttons are named btnPrev<base> and
// btnNext<base>; the last page's forward button is btnLastPage.
enum class Navigation { NextOnly, PreviousAndNext, PreviousAndFinish };
void addNavigation(PageDesc& page, const std::string& sheet, const std::string& base,
                   Navigation kind, int row, int lastColumn);

}  // namespace tessaline::forms
