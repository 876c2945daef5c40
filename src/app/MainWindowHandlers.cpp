// The main window's controls and hooks wired to the operations of every layer.

#include "app/CommandStates.h"
#include "app/MainWindowModel.h"
#include "app/OfflineMode.h"
#include "app/PageNavigation.h"
#include "device/Identification.h"
#include "device/PageControl1Change.h"
#include "device/ReadDevice.h"
#include "device/WriteDevice.h"
#include "editor/EditorBinding.h"
#include "files/DefaultConfiguration.h"
#include "files/DefaultConfigurationCommands.h"
#include "files/LoadConfigCommand.h"
#include "files/SaveConfigCommands.h"
#include "forms/Button.h"
#include "forms/PageControl.h"
#include "logreader/LogdataButtonClick.h"

namespace tessaline::app {

namespace {

void onClick(forms::TDorvelForm& form, const char* button, std::function<void()> handler) {
    form.button(button).OnClick = [handler = std::move(handler)](forms::Button&) { handler(); };
}

}  // namespace

void MainWindowModel::connectHandlers() {
    forms::TDorvelForm& form = form_;
    form.hooks.updateCommandStates = [&form] { UpdateCommandStates(form); };
    form.hooks.loadDefaultConfiguration = [this](const std::string& modelId) {
        files::LoadDefaultConfiguration(form_, files_, modelId);
    };

    forms::PageControl& pages = form.pageControl("PageControl1");
    pages.OnChanging = [&form](forms::PageControl&) { device::PageControl1Changing(form); };
    pages.OnChange = [&form](forms::PageControl&) { device::PageControl1Change(form); };
    ConnectPageNavigation(form);
    editor::connectEditorHandlers(form);

    onClick(form, "ModbusButton", [this] { ModbusButtonClick(); });
    onClick(form, "OfflineButton", [&form] { OfflineButtonClick(form); });
    onClick(form, "ConnectButton", [this] { device::ConnectButtonClick(form_, link_); });
    onClick(form, "DownloadButton", [this] { device::DownloadButtonClick(form_, link_); });
    onClick(form, "UploadButton", [this] { device::UploadButtonClick(form_, link_); });
    onClick(form, "LoadDefaultButton", [this] { files::LoadDefaultButtonClick(form_, files_); });
    onClick(form, "FactoryConfigButton", [&form] { files::FactoryConfigButtonClick(form); });
    onClick(form, "SaveDefaultButton", [this] { files::SaveDefaultButtonClick(form_, files_); });
    onClick(form, "LoadConfigButton", [&form] { files::LoadConfigButtonClick(form); });
    onClick(form, "SaveConfigButtonNew",
            [this] { files::SaveConfigButtonNewClick(form_, files_); });
    onClick(form, "SaveConfigButton", [this] { files::SaveConfigButtonClick(form_, files_); });
    onClick(form, "LogdataButton", [this] { logreader::LogdataButtonClick(form_, modbus_); });
    connectDeviceCommands();
    guardDeviceOperations();
}

}  // namespace tessaline::app
