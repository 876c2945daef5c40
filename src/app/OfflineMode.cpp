/*
 * One click handler switches between the offline state and no device, choosing by the serial
 * number in the session's device record. Both directions then run the same closing steps: forget
 * the loaded file, refresh the command states, request default values if a model is set, and
 * redraw unit labels and values. These steps also run when entering was refused.
 */
#include "app/OfflineMode.h"

#include "app/CommandStates.h"
#include "device/ApplyModel.h"
#include "editor/Presentation.h"
#include "forms/ComboBox.h"
#include "model/Device.h"
#include "model/ModelCatalogue.h"

namespace tessaline::app {

namespace {

void enterOffline(forms::TDorvelForm& form) {
    const forms::ComboBox& models = form.comboBox("ModelBox");
    if (models.itemIndex() < 0) {
        form.ui().messageBox("You have not selected a device for offline configuration.",
                             "Please select device", MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const std::string model = models.text();
    // A name the catalogue has no pages for ("T054-U") leaves the state as it was.
    if (!device::applyModel(form, model, 0)) return;
    // Recorded after the pages were applied, so a refused model leaves the serial number, and with
    // it the direction of the next click, unchanged.
    form.session().CurrentDevice.setSerialNumber(model::kOfflineDevice);
    form.session().CurrentDevice.setModel(model);
    form.session().CurrentDevice.setVariant(model::variantOfModelName(model));
}

void leaveOffline(forms::TDorvelForm& form) {
    form.session().CurrentDevice.setSerialNumber(model::kNoDevice);
    device::applyModel(form, "", 0);
}

}  // namespace

void OfflineButtonClick(forms::TDorvelForm& form) {
    if (form.session().CurrentDevice.serialNumber() != model::kOfflineDevice)
        enterOffline(form);
    else
        leaveOffline(form);
    form.LoadedConfigurationFile.clear();
    UpdateCommandStates(form);
    if (!form.session().CurrentDevice.model().empty())
        form.DefaultConfigurationWanted.fire(form.session().CurrentDevice.modelId());
    editor::UpdateUnitLabels(form);
    editor::UpdateValues(form);
    // Comes last, so that changes made by the defaults and refreshes above do not leave the
    // configuration marked as edited.
    form.markConfigurationClean();
}

}  // namespace tessaline::app
