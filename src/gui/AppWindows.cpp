#include "gui/AppWindows.h"

#include "app/TStartUpForm.h"
#include "gui/LogdataWindow.h"
#include "gui/ModConfigDialog.h"
#include "gui/StartUpWindow.h"
#include "link/TModConfigForm.h"
#include "logreader/TLogdataForm.h"

namespace tessaline::gui {

std::unique_ptr<FormWindow> makeAppWindow(forms::Form& form, QWidget* mainWindow) {
    if (auto* dialog = dynamic_cast<TModConfigForm*>(&form))
        return std::make_unique<ModConfigDialog>(*dialog, mainWindow);
    if (auto* startUp = dynamic_cast<app::TStartUpForm*>(&form))
        return std::make_unique<StartUpWindow>(*startUp, mainWindow);
    if (auto* log = dynamic_cast<logreader::TLogdataForm*>(&form))
        return std::make_unique<LogdataWindow>(*log, mainWindow);
    return nullptr;
}

}  // namespace tessaline::gui
