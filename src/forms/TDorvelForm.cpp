#include "forms/TDorvelForm.h"

#include "forms/pages/MainWindowPages.h"

namespace tessaline::forms {

TDorvelForm::TDorvelForm(Ui& ui) : Form(describeMainWindow()), ui_(ui) { setCaption("Tessaline"); }

}  // namespace tessaline::forms
