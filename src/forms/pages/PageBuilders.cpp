/*
 * Turns short calls into ControlDesc records for the editor pages. Single-control builders return
 * a record made by the local helper, and wrappers such as hidden() change one flag on it. The add
 * functions append a whole group to the caller's page, parent box first, and tie the children to
 * it by name. The unit buttons and the unit item lists belong together: the last two digits of a
 * button's tag are a position in the matching list, so both have to change together.
 */
#include "forms/pages/PageBuilders.h"

#include <cctype>
#include <utility>

namespace tessaline::forms {

GridPlace at(int row, int column, int rowSpan, int columnSpan) {
    return {.row = row, .column = column, .rowSpan = rowSpan, .columnSpan = columnSpan};
}

namespace {

// Sets the fields common to all kinds; whatever a builder does not set afterwards keeps its
// ControlDesc default.
ControlDesc control(ControlKind kind, std::string name, std::string parent, std::string caption,
                    GridPlace place) {
    ControlDesc c;
    c.kind = kind;
    c.name = std::move(name);
    c.parent = std::move(parent);
    c.caption = std::move(caption);
    c.place = place;
    return c;
}

// Builds the name from the box's stem and the caption's letters and digits, with a capital at each
// word start. "TotalUnitGroupBox" loses "GroupBox" and gains "Radio"; "Oil BBL" then gives
// "TotalUnitRadioOilBBL". A box name without "GroupBox" is kept whole, because substr with npos
// takes everything.
std::string unitButtonName(const std::string& box, const std::string& caption) {
    std::string name = box.substr(0, box.rfind("GroupBox")) + "Radio";
    bool wordStart = true;
    for (char c : caption) {
        // std::isalnum and std::toupper need a value in the unsigned char range, and the UTF-8
        // bytes of "³" would be negative where char is signed.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            name += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else if (c == ' ') {
            wordStart = true;
        } else if (u == 0xB3) {  // second byte of "³" in UTF-8
            name += '3';
        }
    }
    return name;
}

}  // namespace

// The parent is fixed, so the frame's page control has to carry this very name. A sheet fills its
// tab, so its place stays at the default.
ControlDesc tabSheet(std::string name, std::string caption) {
    return control(ControlKind::TabSheet, std::move(name), "PageControl1", std::move(caption), {});
}

ControlDesc groupBox(std::string name, std::string parent, std::string caption, GridPlace place) {
    return control(ControlKind::GroupBox, std::move(name), std::move(parent), std::move(caption),
                   place);
}

ControlDesc radioGroup(std::string name, std::string parent, std::string caption,
                       std::vector<std::string> items, int columns, GridPlace place) {
    ControlDesc c = control(ControlKind::RadioGroup, std::move(name), std::move(parent),
                            std::move(caption), place);
    c.items = std::move(items);
    c.columns = columns;
    return c;
}

ControlDesc label(std::string name, std::string parent, std::string caption, GridPlace place) {
    return control(ControlKind::Label, std::move(name), std::move(parent), std::move(caption),
                   place);
}

ControlDesc button(std::string name, std::string parent, std::string caption, GridPlace place) {
    return control(ControlKind::Button, std::move(name), std::move(parent), std::move(caption),
                   place);
}

// Builds on textEdit, so the two kinds of edit differ in the digit filter alone.
ControlDesc numberEdit(std::string name, std::string parent, std::string text, int maxLength,
                       GridPlace place) {
    ControlDesc c = textEdit(std::move(name), std::move(parent), std::move(text), maxLength, place);
    c.digitsOnly = true;
    return c;
}

// The initial text travels in the caption field, as the time picker's initial time does.
ControlDesc textEdit(std::string name, std::string parent, std::string text, int maxLength,
                     GridPlace place) {
    ControlDesc c =
        control(ControlKind::Edit, std::move(name), std::move(parent), std::move(text), place);
    c.maxLength = maxLength;
    return c;
}

ControlDesc timePicker(std::string name, std::string parent, std::string format,
                       std::string caption, GridPlace place) {
    ControlDesc c = control(ControlKind::TimePicker, std::move(name), std::move(parent),
                            std::move(caption), place);
    c.format = std::move(format);
    return c;
}

ControlDesc datePicker(std::string name, std::string parent, std::string format, GridPlace place) {
    ControlDesc c = control(ControlKind::DatePicker, std::move(name), std::move(parent), "", place);
    c.format = std::move(format);
    return c;
}

ControlDesc checkBox(std::string name, std::string parent, std::string caption, GridPlace place) {
    return control(ControlKind::CheckBox, std::move(name), std::move(parent), std::move(caption),
                   place);
}

ControlDesc radioButton(std::string name, std::string parent, std::string caption, std::string hint,
                        bool checked, GridPlace place) {
    ControlDesc c = control(ControlKind::RadioButton, std::move(name), std::move(parent),
                            std::move(caption), place);
    c.hint = std::move(hint);
    c.checked = checked;
    return c;
}

// `buddy` is the name of the edit that the arrows step, not a reference to its record.
ControlDesc upDown(std::string name, std::string parent, std::string buddy, int minimum,
                   int maximum, GridPlace place) {
    ControlDesc c = control(ControlKind::UpDown, std::move(name), std::move(parent), "", place);
    c.minimum = minimum;
    c.maximum = maximum;
    c.buddy = std::move(buddy);
    return c;
}

// This and the next two wrappers take the record by value and return it changed, so they can
// enclose a builder call and be nested.
ControlDesc hidden(ControlDesc control) {
    control.visible = false;
    return control;
}

ControlDesc disabled(ControlDesc control) {
    control.enabled = false;
    return control;
}

ControlDesc readOnly(ControlDesc control) {
    control.readOnly = true;
    return control;
}

void addValueBox(PageDesc& page, const std::string& parent, const ValueBox& box, GridPlace place) {
    page.push_back(groupBox(box.box, parent, box.caption, place));
    ControlDesc edit = numberEdit(box.edit, box.box, box.text, box.maxLength, at(0, 0));
    edit.readOnly = box.readOnly;
    page.push_back(edit);
    if (!box.valueLabel.empty()) {
        // Cuts the edit's name at its last "Edit": "OthersTagEdit" leaves "OthersTag".
        const std::string stem = box.edit.substr(0, box.edit.rfind("Edit"));
        page.push_back(label(stem + "ValueCaption", box.box, "Value =", at(0, 1)));
        page.push_back(label(box.valueLabel, box.box, box.valueText, at(0, 2)));
    }
    // Tested apart from the value label, so a unit can appear without one; it stays in column 3
    // either way.
    if (!box.unitLabel.empty())
        page.push_back(label(box.unitLabel, box.box, box.unitText, at(0, 3)));
}

// The device numbers the points 0 to 14; the editor labels them in hexadecimal from 1.
void addPointTable(PageDesc& page, const std::string& parent, const PointTable& table,
                   GridPlace place) {
    ControlDesc box = control(ControlKind::ScrollBox, table.scrollBox, parent, "", place);
    // Stores a copy, so `box.name` remains usable as the parent of the rows below even when the
    // page reallocates.
    page.push_back(box);
    // Each heading spans two columns, over an edit and the label to its right; column 0 holds the
    // point numbers.
    page.push_back(
        label(table.positionHeading, box.name, table.positionHeadingText, at(0, 1, 1, 2)));
    page.push_back(label(table.factorHeading, box.name, "M-Factors", at(0, 3, 1, 2)));
    // One character per point, so the string's length sets the number of rows. The tenth point is
    // "A" in row 10, which the device numbers 9.
    const std::string suffixes = "123456789ABCDEF";
    for (int row = 1; row <= static_cast<int>(suffixes.size()); ++row) {
        const std::string s(1, suffixes[static_cast<std::size_t>(row - 1)]);
        page.push_back(label(table.rowLabel + s, box.name, s, at(row, 0)));
        page.push_back(
            numberEdit(table.positionEdit + s, box.name, "0", table.positionMaxLength, at(row, 1)));
        page.push_back(label(table.positionLabel + s, box.name, "not used", at(row, 2)));
        // The edit holds the factor as an integer in millionths: 1000000 stands for the 1.000000
        // in the label, and seven digits reach 9.999999.
        page.push_back(numberEdit(table.factorEdit + s, box.name, "1000000", 7, at(row, 3)));
        page.push_back(label(table.factorLabel + s, box.name, "1.000000", at(row, 4)));
    }
}

// Unit type 0 is no physical quantity, 1 volume, 2 mass; 1xxxx marks the unit a forced
// change of unit type falls back to.
const std::vector<UnitButton>& totalUnitButtons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. "kg" has 10207: fallback flag 1, type 2 for mass, index 7 in totalUnitItems.
    static const std::vector<UnitButton> buttons = {
        {"No unit", 0}, {"L", 10101}, {"m³", 102},      {"US GAL", 103},
        {"I GAL", 104}, {"CF", 105},  {"Oil BBL", 106}, {"kg", 10207},
        {"ton", 208},   {"lb", 209},  {"US ton", 210},
    };
    return buttons;
}

// On screen "kg" stands between "mg" and "g"; the tags keep the device's unit order.
const std::vector<UnitButton>& flowrateUnitButtons() {
    // "kg" has index 13 and "g" 12, their positions in flowrateUnitItems. "rev" has 17: no flag,
    // type 0, index 17.
    static const std::vector<UnitButton> buttons = {
        {"No unit", 0}, {"mL", 101},     {"L", 10102},     {"m³", 103}, {"US GAL", 104},
        {"I GAL", 105}, {"CF", 106},     {"Oil BBL", 107}, {"nL", 108}, {"nm³", 109},
        {"SCF", 110},   {"mg", 211},     {"kg", 10213},    {"g", 212},  {"ton", 214},
        {"lb", 215},    {"US ton", 216}, {"rev", 17},      {"P", 18},
    };
    return buttons;
}

// The flowmeter always has a physical unit: index 0 ("No unit") has no button.
const std::vector<UnitButton>& flowmeterUnitButtons() {
    // Tags match those of the total buttons for the same units, so the indices still count the "No
    // unit" entry.
    static const std::vector<UnitButton> buttons = {
        {"L", 10101},     {"m³", 102},   {"US GAL", 103}, {"I GAL", 104}, {"CF", 105},
        {"Oil BBL", 106}, {"kg", 10207}, {"ton", 208},    {"lb", 209},    {"US ton", 210},
    };
    return buttons;
}

void addUnitBox(PageDesc& page, const std::string& parent, const std::string& box,
                const std::vector<UnitButton>& buttons, int rows, GridPlace place) {
    page.push_back(groupBox(box, parent, " Unit ", place));
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const UnitButton& b = buttons[static_cast<std::size_t>(i)];
        // Fills downwards first: with four rows, button 5 (i = 4) lands in row 0 of column 1.
        // `rows` must be above zero because it is a divisor.
        ControlDesc radio = control(ControlKind::RadioButton, unitButtonName(box, b.caption), box,
                                    b.caption, at(i % rows, i / rows));
        radio.tag = b.tag;
        page.push_back(radio);
    }
}

// Item order matters more than looks here: the low two digits of a visible button's tag index into
// `items`.
ControlDesc internalUnitGroup(std::string name, std::string parent, std::vector<std::string> items,
                              GridPlace place) {
    return hidden(radioGroup(std::move(name), std::move(parent), "Internal Unit Box",
                             std::move(items), 1, place));
}

// The position in the list equals the number of decimals: "0.02" is item 2.
std::vector<std::string> displayDecimalsItems() { return {"0", "0.1", "0.02", "0.003"}; }

std::vector<std::string> kFactorDecimalsItems() { return {"0", "1", "2", "3", "4", "5", "6"}; }

// Item n stands for a factor of ten to the power n, so the order carries the meaning.
std::vector<std::string> multiplyItems() { return {"x 1", "x 10", "x 100", "x 1000"}; }

std::vector<std::string> intervalItems() { return {"/ Sec", "/ Min", "/ Hr", "/ Day"}; }

std::vector<std::string> enableItems() { return {"Disabled", "Enabled"}; }

// The analog-input models name cubic feet "ft³" where the pulse models say "CF".
std::vector<std::string> totalUnitItems(bool analogInput) {
    // Just the wording of item 5 depends on the model; the positions stay the same, so tag 105
    // fits both.
    return {"No unit", "L",  "m³",  "US GAL", "I GAL", analogInput ? "ft³" : "CF",
            "Oil BBL", "kg", "ton", "lb",     "US ton"};
}

std::vector<std::string> flowrateUnitItems(bool analogInput) {
    // "g" comes before "kg" here, unlike on the buttons, because these positions are the unit
    // indices in the tags. Item 6 varies in wording only.
    return {"No unit", "mL", "L",      "m³",  "US GAL", "I GAL", analogInput ? "ft³" : "CF",
            "Oil BBL", "nL", "nm³",    "SCF", "mg",     "g",     "kg",
            "ton",     "lb", "US ton", "rev", "P"};
}

// `lastColumn` is the sheet's rightmost column, where the forward button goes. A first page skips
// the back button, leaving column 0 of that row empty.
void addNavigation(PageDesc& page, const std::string& sheet, const std::string& base,
                   Navigation kind, int row, int lastColumn) {
    if (kind != Navigation::NextOnly)
        page.push_back(button("btnPrev" + base, sheet, "Previous page", at(row, 0)));
    if (kind == Navigation::PreviousAndFinish)
        page.push_back(button("btnLastPage", sheet, "Finish", at(row, lastColumn)));
    else
        page.push_back(button("btnNext" + base, sheet, "Next page", at(row, lastColumn)));
}

}  // namespace tessaline::forms
