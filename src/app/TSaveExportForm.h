#pragma once
// The save/export dialog: save a configuration file, or export the configuration as text
// or CSV with a company name and a device location on its first lines. "Print" is shown
// but never enabled.

#include <vector>

#include "app/FilesContext.h"
#include "app/SaveChoice.h"
#include "forms/Form.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

class TSaveExportForm : public forms::Form {
public:
    // The dialog works on the main window `owner` and keeps its header texts in `files`.
    TSaveExportForm(forms::TDorvelForm& owner, FilesContext& files);

    static std::vector<forms::ControlDesc> describe();

    SaveChoice choice() const;

    // "Save configuration": sets up the save dialog for the checked choice (an export also
    // takes over the typed company name and location for the run), runs the save routine
    // and closes the dialog.
    void saveChosen();

    // The save routine is running (its file dialog may be open).
    bool busy() const { return busy_; }

private:
    // The header fields are for the exports only.
    void choiceClick();

    forms::TDorvelForm& owner_;
    FilesContext& files_;
    bool busy_ = false;
};

}  // namespace tessaline::app
