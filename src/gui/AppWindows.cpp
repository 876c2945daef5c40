/*
 * Chooses the window class for a form by its runtime type. The tests run from top to bottom, the
 * first match gets a typed reference to the form and the owner widget, and a form that matches
 * none yields null, which the caller has to handle.
 */
#include "gui/AppWindows.h"

#include "app/ChangeListForm.h"
#include "app/TCommissionForm.h"
#include "app/TFindDeviceForm.h"
#include "app/TStartUpForm.h"
#include "app/TTrafficMonitorForm.h"
#include "gui/ChangeListWindow.h"
#include "gui/CommissionWindow.h"
#include "gui/FindDeviceWindow.h"
#include "gui/LogdataWindow.h"
#include "gui/ModConfigDialog.h"
#include "gui/StartUpWindow.h"
#include "gui/TrafficMonitorWindow.h"
#include "linkui/TModConfigForm.h"
#include "logreader/TLogdataForm.h"

namespace tessaline::gui {

std::unique_ptr<FormWindow> makeAppWindow(forms::Form& form, QWidget* mainWindow) {
    // dynamic_cast also matches classes derived from the one named, so a form type derived from
    // another in this chain has to be tested before its base.
    if (auto* dialog = dynamic_cast<TModConfigForm*>(&form))
        return std::make_unique<ModConfigDialog>(*dialog, mainWindow);
    if (auto* startUp = dynamic_cast<app::TStartUpForm*>(&form))
        return std::make_unique<StartUpWindow>(*startUp, mainWindow);
    if (auto* log = dynamic_cast<logreader::TLogdataForm*>(&form))
        return std::make_unique<LogdataWindow>(*log, mainWindow);
    if (auto* traffic = dynamic_cast<app::TTrafficMonitorForm*>(&form))
        return std::make_unique<TrafficMonitorWindow>(*traffic, mainWindow);
    if (auto* assistant = dynamic_cast<app::TFindDeviceForm*>(&form))
        return std::make_unique<FindDeviceWindow>(*assistant, mainWindow);
    if (auto* batch = dynamic_cast<app::TCommissionForm*>(&form))
        return std::make_unique<CommissionWindow>(*batch, mainWindow);
    if (auto* changes = dynamic_cast<app::ChangeListForm*>(&form))
        return std::make_unique<ChangeListWindow>(*changes, mainWindow);
    return nullptr;
}

}  // namespace tessaline::gui
