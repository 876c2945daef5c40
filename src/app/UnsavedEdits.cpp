/*
 * Asks what to do with unsaved editor changes and tells the caller whether it may go on.
 */
#include "app/UnsavedEdits.h"

#include "app/FileMessages.h"
#include "app/SaveChoice.h"
#include "app/SaveConfigCommands.h"

namespace tessaline::app {

bool ConfirmDiscardEdits(forms::TDorvelForm& form, FilesContext& files) {
    if (!form.ShowPopups || !form.ConfigurationModified()) return true;
    switch (form.ui().messageBox(kUnsavedEditsQuestion, kProgramTitle, MsgIcon::Warning,
                                 MsgButtons::SaveDiscardCancel)) {
        case MsgResult::Yes:
            files.SaveDialog1 = saveDialogFor(SaveChoice::Cvc);
            saveConfigurationChosen(form, files);
            // The editor's modified state decides, not the answer: if changes remain after the
            // save routine, the caller must not replace them.
            return !form.ConfigurationModified();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace tessaline::app
