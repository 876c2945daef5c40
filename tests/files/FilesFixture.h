/*
 * Gives a test a fresh form, lets it bring the editor and the session's device into a known state,
 * and offers the means to compare what a command leaves on disk with a golden file. A test scripts
 * its answers in ui, runs a command on form, and then reads the scratch folder back as bytes. The
 * files context is built on the same folder that file() resolves names in, so both sides look in
 * one place. The constructor leaves an offline T052-P; the prepare methods switch the device, load
 * factory values and then lay their own values on top, in that order.
 */
#pragma once
// A main window on the scripted UI, a fixed clock in UTC, a scratch program folder and the
// file commands' context, with small helpers to set controls and read files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/FilesContext.h"
#include "editor/ApplyFactoryConfiguration.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TDorvelForm.h"
#include "forms/TimePicker.h"
#include "model/Device.h"
#include "support/FakeUi.h"
#include "support/Platform.h"
#include "support/ScratchFolder.h"

namespace tessaline::files::test {

// The files' tests also drive the editor's load and collect and the window's file commands.
using namespace tessaline::editor;
using namespace tessaline::app;

namespace fs = std::filesystem;

using tessaline::test::ScratchFolder;

// Binary mode keeps "\r\n" as it stands on each platform, which the byte comparisons rely on. A
// file that cannot be opened gives an empty string instead of an exception.
inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeBytes(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller's next step. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string golden(const std::string& name) {
    return readBytes(fs::path(TESSALINE_FILES_GOLDEN_DIR) / name);
}

struct FilesFixture : ::testing::Test {
    FilesFixture() {
        // With the zone set to UTC, the moment fixed below is also the local time, 14:07:09,
        // whatever the machine's own setting.
        tessaline::test::useUtcTimeZone();
        using namespace std::chrono;
        ui.setNow(sys_days{year(2024) / March / 5} + hours(14) + minutes(7) + seconds(9));
        // Lets a save run past a box such as "Saved configuration." without a scripted answer; the
        // tests answer Yes/No questions themselves through ui.answer().
        ui.acceptOkBoxes();
        form.VersionText = "Version: 1.0 (build: 0.0)";
        form.IniFileName = (folder.path() / "tessaline.ini").string();
        useDevice("T052-P", 0, model::kOfflineDevice);
    }

    // Starts from an empty Device, so nothing of the one before survives. The variant is the sixth
    // character of the model: "T052-P" gives 'P' in the device and "P" in the session, while a
    // name of five characters or fewer gives 0 and an empty text.
    void useDevice(const std::string& model, std::int32_t revision, std::int32_t serial) {
        form.session().CurrentDevice = model::Device{};
        form.session().CurrentDevice.setModel(model);
        form.session().CurrentDevice.setVariant(model.size() > 5 ? model[5] : 0);
        form.session().CurrentDevice.setRevision(revision);
        form.session().CurrentDevice.setSerialNumber(serial);
        form.session().VariantText = model.size() > 5 ? model.substr(5, 1) : "";
    }

    // These helpers set controls as code does, through setItemIndex and setText, and not through
    // the user calls such as userSetText that the dialog tests make.
    void select(const std::string& group, int index) { form.radioGroup(group).setItemIndex(index); }
    int selected(const std::string& group) const { return form.radioGroup(group).itemIndex(); }
    void type(const std::string& edit, const std::string& text) { form.edit(edit).setText(text); }
    const std::string& text(const std::string& edit) const { return form.edit(edit).text(); }
    // The picker takes the time since midnight, so 7 and 30 go in as 450 minutes.
    void setTime(const std::string& picker, int h, int m) {
        form.timePicker(picker).setTime(std::chrono::hours(h) + std::chrono::minutes(m));
    }

    fs::path file(const std::string& name) const { return folder.path() / name; }

    // A T054-P as a user leaves it after changing a few factory values (the golden
    // T054-P_configuration.cvc).
    void preparePulseInputT054() {
        // The session's 10203 and 1234 agree with the version 01:02:03 and the serial 0001234
        // typed at the end.
        useDevice("T054-P", 10203, 1234);
        // Has to come before the edits below, since the factory values would overwrite them.
        ApplyFactoryConfiguration(form, "T054-P");
        select("TotalDecimalsGroup", 2);
        // An emptied field is not a missing key: the golden file of this state still counts as
        // whole in the whole-file tests.
        type("TotalKFactorEdit", "");
        type("FlowratePulsesEdit", "25");
        select("LinearisationEnableGroup", 1);
        type("FrequencyEdit1", "100");
        type("FactorEdit1", "10");
        type("FrequencyEditA", "2500");
        type("FactorEditA", "995");
        select("CommunicProtocolGroup", 2);
        select("CommunicDatabitsGroup", 1);
        select("CommunicParityGroup", 2);
        type("CommunicAddressEdit", "17");
        select("DataLogIntervalGroup", 3);
        select("DataLogDailyGroup", 2);
        setTime("DataLogDaily1", 7, 30);
        setTime("DataLogDaily2", 18, 45);
        type("OthersTagEdit", "123");
        type("OthersPasswordEdit", "0042");
        type("OthersModelEdit", "T054-P");
        type("OthersVersionEdit", "01:02:03");
        type("OthersSerialEdit", "0001234");
    }

    // An offline T054-A: factory values, then its analog-input pages filled in by hand (the
    // golden T054-A_000000_dft.ini).
    void prepareAnalogInputT054() {
        useDevice("T054-A", 0, model::kOfflineDevice);
        ApplyFactoryConfiguration(form, "T054-A");
        select("TotalAUnitGroup", 2);
        select("TotalADecimalsGroup", 1);
        select("TotalASpanDecimalsGroup", 0);
        type("TotalASpanEdit", "1600");
        select("TotalAMultiplyGroup", 1);
        select("FlowrateAUnitGroup", 3);
        select("FlowrateAIntervalGroup", 2);
        select("FlowrateADecimalsGroup", 0);
        select("FlowrateASpanDecimalsGroup", 1);
        type("FlowrateASpanEdit", "2500");
        select("FlowmeterAFormulaGroup", 1);
        type("FlowmeterAFilterEdit", "5");
        type("FlowmeterACutOffEdit", "12");
        select("FlowmeterACalibLoGroup", 1);
        select("FlowmeterACalibHiGroup", 1);
        select("LinearisationAEnableGroup", 1);
        // Fills the fifteen points, 1 to 9 and A to F, with 0 and 1. It has to run before the four
        // lines after it, which give points 1 and 2 their own values.
        for (char suffix : std::string("123456789ABCDEF")) {
            type(std::string("PercEdit") + suffix, "0");
            type(std::string("FactorAEdit") + suffix, "1");
        }
        type("PercEdit1", "2000");
        type("FactorAEdit1", "1005");
        type("PercEdit2", "8000");
        type("FactorAEdit2", "990");
        select("AnalogEnableGroup", 1);
        type("AnalogMaxEdit", "2500");
    }

    // The order of these members matters: form is built with ui, and files with the folder's path,
    // so ui and folder must be constructed before them and are destroyed after them.
    tessaline::test::FakeUi ui;
    forms::TDorvelForm form{ui};
    ScratchFolder folder;
    FilesContext files{folder.path()};
};

}  // namespace tessaline::files::test
