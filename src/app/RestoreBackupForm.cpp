/*
 * Lists the backups it is given in a combo box and keeps a copy of the one picked when the load
 * button is clicked. It loads nothing itself: the buttons hide the window, and the caller then
 * looks at chosen().
 */
#include "app/RestoreBackupForm.h"

#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::app {

std::vector<forms::ControlDesc> RestoreBackupForm::describe() {
    forms::ControlDesc list;
    list.kind = forms::ControlKind::ComboBox;
    list.name = "BackupBox";
    list.place = forms::at(1, 0, 1, 2);
    return {
        forms::label("BackupLabel", "",
                     "Backups of this device, newest first:", forms::at(0, 0, 1, 2)),
        list,
        forms::button("LoadButton", "", "Load into editor", forms::at(2, 0)),
        forms::button("CancelButton", "", "Cancel", forms::at(2, 1)),
    };
}

RestoreBackupForm::RestoreBackupForm(std::vector<files::BackupFile> backups)
    : Form(describe()), backups_(std::move(backups)) {
    setCaption("Restore backup");
    std::vector<std::string> items;
    // Item i of the box stands for backups_[i], so both must keep the same order. Nothing is
    // sorted here; the caller has to pass the newest first, as the label promises.
    for (const files::BackupFile& b : backups_)
        items.push_back(b.timeText + "  " + b.path.filename().string());
    forms::ComboBox& box = comboBox("BackupBox");
    box.setItems(std::move(items));
    // Preselects the first entry; -1 means no selection when there are no backups.
    box.setItemIndex(backups_.empty() ? -1 : 0);
    button("LoadButton").OnClick = [this](forms::Button&) {
        const int index = comboBox("BackupBox").itemIndex();
        // With nothing selected the window closes just as after Cancel, leaving chosen_ empty.
        if (index >= 0) chosen_ = backups_[static_cast<std::size_t>(index)];
        setVisible(false);
    };
    button("CancelButton").OnClick = [this](forms::Button&) { setVisible(false); };
}

}  // namespace tessaline::app
