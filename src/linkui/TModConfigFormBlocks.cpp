// Block reads in the port setup dialog: the check box, and the keys "BlockRead",
// "BlockGap" and "BlockMax" of the section "Modbus".

#include <string>

#include "forms/CheckBox.h"
#include "ini/IniFile.h"
#include "link/SettingRules.h"
#include "linkui/TModConfigForm.h"

namespace tessaline {

namespace {

constexpr const char* kSection = "Modbus";
constexpr const char* kBlockReadBox = "BlockReadCheckBox";

}  // namespace

BlockReadSettings TModConfigForm::BlockReads() const {
    BlockReadSettings blocks = blocks_;
    blocks.enabled = checkBox(kBlockReadBox).checked();
    return blocks;
}

void TModConfigForm::SetBlockReads(const BlockReadSettings& blocks) {
    checkBox(kBlockReadBox).setChecked(blocks.enabled);
    if (blocks.gap >= 0) blocks_.gap = blocks.gap;
    if (blocks.most >= 1 && blocks.most <= BlockReadSettings::kMostRegisters)
        blocks_.most = blocks.most;
}

void TModConfigForm::loadBlockReads(const ini::IniFile& file) {
    const BlockReadSettings now = BlockReads();
    const auto number = [&](const char* key, int current) {
        return modbus::numberSetting(file.valueOr(kSection, key, std::to_string(current)), current);
    };
    SetBlockReads({number("BlockRead", now.enabled ? 1 : 0) != 0, number("BlockGap", now.gap),
                   number("BlockMax", now.most)});
}

// A file that never had the keys gets them once block reads differ from their defaults,
// so that files of the tool before block reads stay as they were.
void TModConfigForm::saveBlockReads(ini::IniFile& file) const {
    const BlockReadSettings blocks = BlockReads();
    if (blocks == BlockReadSettings{} && !file.value(kSection, "BlockRead")) return;
    file.setValue(kSection, "BlockRead", blocks.enabled ? "1" : "0");
    file.setValue(kSection, "BlockGap", std::to_string(blocks.gap));
    file.setValue(kSection, "BlockMax", std::to_string(blocks.most));
}

}  // namespace tessaline
