#pragma once
// A window is described once, as data: each control with its kind, name, caption, items,
// limits and place in its parent's grid. The control model (src/forms) and the Qt pages
// (src/gui) are both built from these descriptions, so no control is written down twice.

#include <cstdint>
#include <string>
#include <vector>

namespace tessaline::forms {

enum class ControlKind {
    TabSheet,     // a page of a page control; parent is the page control's name
    GroupBox,     // a captioned frame that holds other controls
    RadioGroup,   // captioned frame with exclusive items; value = item index
    RadioButton,  // a single radio button (exclusive among its parent's radio buttons)
    Edit,         // one-line text field
    UpDown,       // arrows attached to an edit (name of the edit in `buddy`)
    Label,
    Button,
    ComboBox,  // drop-down list
    CheckBox,
    TimePicker,   // format in `format`, e.g. "HH:mm" or "HH:mm:ss"
    DatePicker,   // format in `format`, e.g. "yyyy-MM-dd"
    Memo,         // multi-line text
    ScrollBox,    // a scrolled area holding other controls
    PageControl,  // holds the tab sheets whose parent it is, in order
    StatusBar,    // a row of text panels (`panels`)
    Panel,        // a plain frame that holds other controls, e.g. a tool bar
};

enum class Alignment { Left, Center, Right };

struct PanelDesc {
    std::string text;
    int width = 50;
    Alignment alignment = Alignment::Left;
    bool ownerDrawn = false;  // painted by the view (e.g. a status light), text not shown
};

struct GridPlace {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    std::string name;                // as in the form, e.g. "TotalUnitGroup"
    std::string parent;              // the tab sheet, group box or scroll box holding it
    std::string caption;             // caption, or the initial text of an edit or combo box
    std::vector<std::string> items;  // radio group and combo box items, in order
    int maxLength = 0;               // edits: 0 = no limit
    bool digitsOnly = false;         // edits: the digit key filter (digits and backspace)
    bool readOnly = false;
    bool visible = true;
    bool enabled = true;
    int columns = 1;               // radio groups: item columns
    int minimum = 0, maximum = 0;  // up-downs: range
    std::string buddy;             // up-downs: the edit they drive; labels: the control
                                   // their mnemonic ("&Length") focuses
    std::string format;            // time and date pickers
    std::string hint;
    GridPlace place;                // place in the parent's grid
    std::int64_t tag = 0;           // the control's initial tag
    bool checked = false;           // radio buttons and check boxes
    int itemIndex = -1;             // radio groups and combo boxes: initial item (-1 none)
    std::vector<PanelDesc> panels;  // status bars
};

}  // namespace tessaline::forms
