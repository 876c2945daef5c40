/*
 * Builds the main window from its page descriptions and routes status texts by control name to
 * StatusBar1, which rejects missing panels.
 */
#include "forms/TDorvelForm.h"

#include "forms/StatusBar.h"
#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

TDorvelForm::TDorvelForm(Ui& ui) : Form(describeMainWindow()), ui_(ui) { setCaption("Tessaline"); }

void TDorvelForm::setStatusPanel(int panel, const std::string& text) {
    statusBar("StatusBar1").setPanelText(panel, text);
}

}  // namespace tessaline::forms
