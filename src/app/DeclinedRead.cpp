/*
 * Carries the editor's configuration over an identification whose read may be declined. setAside
 * stores a copy in kept_; after that, read drops it, while declined either gives it back or marks
 * the editor's parameters as unread. The copy includes origin, unread marks, file name and
 * modified state, so that the editor returns as it was.
 */
#include "app/DeclinedRead.h"

#include <map>
#include <memory>

#include "device/ReadDevice.h"
#include "editor/ConfigurationCollect.h"
#include "editor/ConfigurationLoad.h"
#include "editor/Presentation.h"
#include "editor/UnreadMarks.h"
#include "files/ConfigurationWriter.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

constexpr const char* kNotReadStatus = " Status: configuration not read from the device";
constexpr const char* kIdentifiedStatus =
    " Status: values need to be read from or written to the device";
constexpr const char* kDeclinedReason = "the read was declined";

}  // namespace

struct DeclinedRead::SetAside {
    model::ConfigurationValues values;
    forms::TDorvelForm::ConfigurationOrigin origin;
    std::map<std::string, model::UnreadValue> unread;
    std::string loadedFile;
    bool modified = false;
};

DeclinedRead::DeclinedRead(forms::TDorvelForm& form) : form_(form) {}
DeclinedRead::~DeclinedRead() = default;

void DeclinedRead::setAside() {
    // Without a known origin there is nothing worth keeping, and a copy set aside earlier stays in
    // place. Otherwise the new copy replaces it.
    if (form_.EditorOrigin.model.empty()) return;
    kept_ = std::make_unique<SetAside>(SetAside{
        editor::configurationValues(form_), form_.EditorOrigin, form_.session().UnreadValues,
        form_.LoadedConfigurationFile, form_.ConfigurationModified()});
}

// Ties the editor's content to the device just read, which a later setAside and keptIsThisModels
// rely on.
void DeclinedRead::read() {
    form_.EditorOrigin = {form_.session().CurrentDevice.model(), form_.session().ReadSerialNumber};
    kept_.reset();
}

void DeclinedRead::declined() {
    if (keptIsThisModels()) {
        giveBack();
        return;
    }
    forgetOtherDevice();
    device::markConfigurationUnread(form_, kDeclinedReason);
    form_.setStatusPanel(forms::TDorvelForm::kStatusPanel, kNotReadStatus);
}

bool DeclinedRead::keptIsThisModels() const {
    const model::Device& device = form_.session().CurrentDevice;
    // kept_ is tested first because the rest dereferences it. An origin serial number of -1 fits
    // any device of the model; otherwise a copy from device 1234 is not given back for device
    // 1235.
    return kept_ && kept_->origin.model == device.model() &&
           (kept_->origin.serialNumber == -1 ||
            kept_->origin.serialNumber == device.serialNumber());
}

void DeclinedRead::giveBack() {
    // The copy is moved out and kept_ emptied before loading, so it can be given back only once.
    // Marks, origin, file name and modified state are restored after the load, so that they have
    // the last word over it.
    const SetAside kept = std::move(*kept_);
    kept_.reset();
    editor::LoadConfigurationValues(form_, kept.values, form_.session().CurrentDevice.model());
    editor::UpdateValues(form_);
    for (const auto& [control, unread] : kept.unread)
        editor::MarkUnread(form_, control, form_.find(unread.frame), unread.label, unread.reason);
    form_.EditorOrigin = kept.origin;
    form_.LoadedConfigurationFile = kept.loadedFile;
    if (kept.modified)
        form_.markConfigurationModified();
    else
        form_.markConfigurationClean();
    form_.setStatusPanel(forms::TDorvelForm::kStatusPanel, kIdentifiedStatus);
}

// What an earlier read of another device found says nothing about this one.
void DeclinedRead::forgetOtherDevice() {
    model::DeviceSession& session = form_.session();
    const std::int32_t serial = session.CurrentDevice.serialNumber();
    // The two records are checked separately, each by its own serial number; one that belongs to
    // the current device is kept.
    if (session.LastReadConfiguration &&
        session.LastReadConfiguration->values.serialNumber != serial)
        session.LastReadConfiguration.reset();
    if (session.LastReadRegisters && session.LastReadRegisters->serialNumber != serial)
        session.LastReadRegisters.reset();
}

}  // namespace tessaline::app
