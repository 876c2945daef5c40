/*
 * Carries out the compare commands: editor against device, editor against file, file against file,
 * and a preview of the next write. In the three comparisons each side gets a ScratchEditor of its
 * own, so both are presented alike and the main window's entries stay out of it; the differences
 * then go to a list window. The preview works from the write plan instead. A helper that returns
 * nothing ends the command.
 */
#include "app/CompareCommands.h"

#include "app/ChangeListForm.h"
#include "app/ConfigurationCompare.h"
#include "app/WritePreview.h"
#include "device/ReadDevice.h"
#include "device/WriteChanges.h"
#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

constexpr const char* kTitle = "Compare";

std::string parameters(std::size_t count) {
    return count == 1 ? "1 parameter" : std::to_string(count) + " parameters";
}

// `left` and `right` name the two sides in the order they were compared. One change reads "1
// parameter differs.", and an empty list still opens the window with "0 parameters differ.".
void showList(forms::TDorvelForm& form, const std::vector<ChangedParameter>& changes,
              const std::string& heading, const std::string& left, const std::string& right) {
    const std::string count =
        parameters(changes.size()) + (changes.size() == 1 ? " differs." : " differ.");
    ChangeListForm window(kTitle, heading + (heading.empty() ? "" : " ") + count,
                          changeListText(changes, left, right));
    form.ui().showForm(window, true);
}

// The editor's differences from another configuration, each marked when a write of the
// editor would leave it alone.
std::vector<ChangedParameter> editorChanges(forms::TDorvelForm& form, ScratchEditor& editor,
                                            ScratchEditor& other, bool changedOnly) {
    std::vector<ChangedParameter> changes = compareConfigurations(editor.form(), other.form());
    // The plan is made from the main form and not from the copy, since that form is what a write
    // would send. `changedOnly` has to be the setting the write will use, or the marks describe a
    // different write.
    markNotWritten(changes, device::plannedWrite(form, changedOnly));
    return changes;
}

// The editor's configuration in an editor of its own, presented by the same rules as the
// other side whatever the main window has refreshed.
std::unique_ptr<ScratchEditor> editorCopy(forms::TDorvelForm& form) {
    auto copy = std::make_unique<ScratchEditor>(form.ui(), form);
    if (copy->show(editor::configurationValues(form))) return nullptr;
    return copy;
}

// The scratch editors are built from this form, so a model must be known before one is made.
bool hasModel(forms::TDorvelForm& form) {
    if (!form.session().CurrentDevice.model().empty()) return true;
    form.ui().messageBox("Connect a device or enter an offline configuration first.", kTitle,
                         MsgIcon::Error, MsgButtons::Ok);
    return false;
}

std::optional<std::string> chooseFile(forms::TDorvelForm& form, const std::string& title) {
    return form.ui().openFileDialog(
        {title, "Configuration files (*.cvc)|*.cvc|All files (*.*)|*.*", "cvc", "", ""});
}

// A file in an editor copy of the main window's pages, or nothing after saying why not.
std::unique_ptr<ScratchEditor> fileCopy(forms::TDorvelForm& form, const std::string& file) {
    auto copy = std::make_unique<ScratchEditor>(form.ui(), form);
    // The refusal is reported here, so callers just return on a null result.
    if (const auto refusal = copy->loadFile(file)) {
        form.ui().messageBox("The file cannot be compared: " + *refusal, kTitle, MsgIcon::Error,
                             MsgButtons::Ok);
        return nullptr;
    }
    return copy;
}

}  // namespace

void CompareButtonClick(forms::TDorvelForm& form, device::DeviceLink& link, bool changedOnly) {
    // Stricter than hasModel: a model name is not enough, a serial number above 0 is required
    // before the link is used.
    if (form.session().CurrentDevice.serialNumber() <= 0) {
        form.ui().messageBox("No device found.", kTitle, MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    ScratchEditor device(form.ui(), form);
    // The window is disabled while the read runs, so its controls cannot start another command or
    // change the entries meanwhile. It is enabled again before the result is looked at; otherwise
    // the return for a read that did not start would leave it locked.
    form.setEnabled(false);
    const device::ReadReport read = device::readConfiguration(device.form(), link);
    form.setEnabled(true);
    if (!read.started) return;
    std::string heading;
    // A partly failed read is still compared, so the heading warns that a listed 0 may be a value
    // that was not fetched.
    if (read.parametersFailed > 0)
        heading = "Some values could not be read and show as 0 (see " + read.logFileName + ").";
    const auto editor = editorCopy(form);
    if (!editor) return;
    showList(form, editorChanges(form, *editor, device, changedOnly), heading, "editor", "device");
}

void CompareFileButtonClick(forms::TDorvelForm& form, bool changedOnly) {
    if (!hasModel(form)) return;
    const std::optional<std::string> file = chooseFile(form, "Compare with file");
    if (!file) return;
    const auto other = fileCopy(form, *file);
    if (!other) return;
    const auto editor = editorCopy(form);
    if (!editor) return;
    showList(form, editorChanges(form, *editor, *other, changedOnly), "", "editor", *file);
}

void CompareFilesButtonClick(forms::TDorvelForm& form) {
    if (!hasModel(form)) return;
    const std::optional<std::string> first = chooseFile(form, "Compare files: first file");
    if (!first) return;
    const std::optional<std::string> second = chooseFile(form, "Compare files: second file");
    if (!second) return;
    const auto left = fileCopy(form, *first);
    if (!left) return;
    const auto right = fileCopy(form, *second);
    if (!right) return;
    // No marks for unwritten parameters here: neither side is the editor, so no write is being
    // weighed.
    showList(form, compareConfigurations(left->form(), right->form()), "", *first, *second);
}

void ShowChanges(forms::TDorvelForm& form, bool changedOnly) {
    const device::WritePlan plan = device::plannedWrite(form, changedOnly);
    // A refused plan has no changes to list; the window shows the reason in their place.
    if (plan.refusal) {
        ChangeListForm window(kTitle, "The write would be refused.", *plan.refusal);
        form.ui().showForm(window, true);
        return;
    }
    const std::vector<ChangedParameter> changes = writePreview(form, plan);
    const std::size_t written = static_cast<std::size_t>(writtenCount(changes));
    std::string heading = "The write will change " + parameters(written) + ".";
    // With 12 changes of which 10 are written, the heading goes on with "2 parameters are not
    // written." The subtraction is unsigned, so the written count must not exceed the size of the
    // list.
    if (const std::size_t left = changes.size() - written; left > 0)
        heading += " " + parameters(left) + (left == 1 ? " is" : " are") + " not written.";
    ChangeListForm window(kTitle, heading, changeListText(changes, "device (last read)", "editor"));
    form.ui().showForm(window, true);
}

}  // namespace tessaline::app
