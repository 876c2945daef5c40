// "Commission devices…" of the HOME page: the batch window on a form of its own (pop-ups
// off, no message boxes, the window's settings, backups and journal), so that the editor
// the user works on is never touched by the devices of the batch.

#include "app/DefaultConfiguration.h"
#include "app/MainWindowModel.h"
#include "app/ReadSnapshot.h"
#include "app/SafeWriting.h"
#include "device/ApplyModel.h"
#include "files/ConfigurationSnapshot.h"
#include "model/Device.h"

namespace tessaline::app {

forms::TDorvelForm& MainWindowModel::batchForm() {
    if (!batchForm_) {
        batchUi_ = std::make_unique<QuietUi>(ui_);
        batchForm_ = std::make_unique<forms::TDorvelForm>(*batchUi_);
        forms::TDorvelForm& batch = *batchForm_;
        batch.ShowPopups = false;
        batch.VersionText = form_.VersionText;
        batch.IniFileName = form_.IniFileName;
        app::connectDefaultConfiguration(batch, files_);
        app::connectConfigurationSnapshots(batch);
        batch.session().CurrentDevice.setSerialNumber(model::kNoDevice);
        device::applyModel(batch, "", 0);
    }
    batchForm_->session().LogFolder = form_.session().LogFolder;
    return *batchForm_;
}

void MainWindowModel::CommissionClick() {
    if (!commission_) {
        const std::filesystem::path reports =
            std::filesystem::path(form_.IniFileName).parent_path() / "commissioning";
        commission_ = std::make_unique<TCommissionForm>(
            ui_,
            [this](CommissionRequest request) {
                request.verify = writeOptions_.verify;
                return std::make_unique<Commissioning>(batchForm(), link_, std::move(request),
                                                       [this] { return linkText(); });
            },
            reports, &form_);
        stopMonitorForStart(commission_->button(kCommissionStartButton),
                            [this] { return commission_->Running(); });
    }
    ui_.showForm(*commission_, false);
}

}  // namespace tessaline::app
