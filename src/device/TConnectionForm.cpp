/*
 * Builds a small dialog from control descriptions and lets the user assign a known device type to
 * a device record. Connect carries the chosen name into the record and the main window's model box
 * and then runs applyModel, while Cancel just hides the form. The owner window and the record are
 * held by reference, so both must outlive the dialog.
 */
#include "device/TConnectionForm.h"

#include "device/ApplyModel.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Label.h"
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"
#include "model/ModelCatalogue.h"

namespace tessaline::device {

namespace {

using forms::at;

// A progress bar in the original layout; it never shows and does nothing, so a plain
// frame stands in for it.
forms::ControlDesc detectProgress() {
    return forms::hidden(forms::panel("sbDetectProgress", "", at(3, 0, 1, 3)));
}

std::vector<forms::ControlDesc> describe(const std::string& message, bool showDeviceTypes) {
    // Index -1 starts the list without a choice, which connectAsChosenType recognises by the
    // negative index.
    forms::ControlDesc unitSelect =
        forms::comboBox("cbUnitSelect", "", model::deviceTypeNames(), -1, at(1, 1, 1, 2));
    unitSelect.caption = "<< select device type >>";
    unitSelect.visible = showDeviceTypes;
    forms::ControlDesc retry = forms::button("btnRetryConnect", "", "Retry", at(2, 0));
    forms::ControlDesc progress = detectProgress();
    retry.visible = progress.visible = !showDeviceTypes;
    return {
        forms::label("lblMessage", "", message, at(0, 0, 1, 3)),
        forms::label("Label1", "", "Configure as:", at(1, 0)),
        unitSelect,
        retry,
        forms::button("btnConnectUnitAs", "", "Connect", at(2, 1)),
        forms::button("btnCancel", "", "Cancel", at(2, 2)),
        progress,
        forms::statusBar("StatusBar1", {}, at(4, 0, 1, 3)),
    };
}

}  // namespace

TConnectionForm::TConnectionForm(forms::TDorvelForm& owner, model::Device& device,
                                 const std::string& message, bool showDeviceTypes)
    : Form(describe(message, showDeviceTypes)), owner_(owner), device_(device) {
    setCaption("ConnectionForm");
    // The handlers capture this, so the form must stay at its address while its buttons can be
    // clicked.
    button("btnConnectUnitAs").OnClick = [this](forms::Button&) { connectAsChosenType(); };
    button("btnCancel").OnClick = [this](forms::Button&) { cancel(); };
}

void TConnectionForm::connectAsChosenType() {
    const forms::ComboBox& choice = comboBox("cbUnitSelect");
    if (choice.itemIndex() < 0) {
        owner_.ui().messageBox("You have not selected a device for configuration.",
                               "Please select device", MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const std::string model = choice.text();
    // Model and variant go into the record first, because applyModel below is given both from
    // there.
    device_.setModel(model);
    forms::ComboBox& modelBox = owner_.comboBox("ModelBox");
    modelBox.setItemIndex(modelBox.indexOf(model));
    device_.setVariant(model::variantOfModelName(model));
    // DeviceIdentified is set only when applyModel succeeds; after a failure the record and the
    // model box still keep the choice, and the dialog closes all the same.
    if (applyModel(owner_, device_.model(), device_.variant()))
        owner_.session().DeviceIdentified = true;
    setVisible(false);
}

void TConnectionForm::cancel() { setVisible(false); }

}  // namespace tessaline::device
