#include "files/UnsavedEdits.h"

#include "files/FileMessages.h"
#include "files/SaveChoice.h"
#include "files/SaveConfigCommands.h"

namespace tessaline::files {

bool ConfirmDiscardEdits(forms::TDorvelForm& form, FilesContext& files) {
    if (!form.ShowPopups || !form.ConfigurationModified()) return true;
    switch (form.ui().messageBox(kUnsavedEditsQuestion, kProgramTitle, MsgIcon::Warning,
                                 MsgButtons::SaveDiscardCancel)) {
        case MsgResult::Yes:
            files.SaveDialog1 = saveDialogFor(SaveChoice::Cvc);
            saveConfigurationChosen(form, files);
            return !form.ConfigurationModified();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace tessaline::files
