// A configuration held as values reads into an editor exactly as the file written from
// the values does, for both kinds of model: the last read of a device is kept as values
// and compared through the same reader as a file.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "editor/ConfigurationCollect.h"
#include "editor/ConfigurationLoad.h"
#include "editor/UnreadMarks.h"
#include "files/ConfigurationWriter.h"

namespace tessaline::files::test {
namespace {

class ConfigurationValuesTest : public FilesFixture {
protected:
    // A fresh editor for the same device, holding the factory values of another model
    // so that every value the load leaves alone shows.
    std::unique_ptr<forms::TDorvelForm> freshEditor() {
        auto editor = std::make_unique<forms::TDorvelForm>(ui);
        editor->session() = form.session();
        editor->session().UnreadValues.clear();
        ApplyFactoryConfiguration(*editor, "T052-P");
        return editor;
    }

    // `changed`: a control the model's pages hold with a value other than the factory one.
    void expectTextAndValuesLoadAlike(const std::string& model, const std::string& changed) {
        const model::ConfigurationValues values = configurationValues(form);
        const std::string text = configurationText(values, {form.VersionText, ui.now()},
                                                   {values.modelId, "=", false, "", ""});
        const auto fromText = freshEditor();
        const auto fromValues = freshEditor();
        ASSERT_EQ(LoadConfigurationText(*fromText, text, model).result, LoadResult::Loaded);
        ASSERT_EQ(LoadConfigurationValues(*fromValues, values, model).result, LoadResult::Loaded);
        EXPECT_EQ(configurationValues(*fromValues), configurationValues(*fromText));
        EXPECT_EQ(configurationValues(*fromValues).values.at(changed), values.values.at(changed));
    }
};

TEST_F(ConfigurationValuesTest, ValuesLoadAsTheirFileWithAValueNotRead) {
    preparePulseInputT054();
    editor::MarkUnread(form, "OthersTagEdit", nullptr, "Others - Tagnumber", "time-out");
    expectTextAndValuesLoadAlike("T054-P", "TotalDecimalsGroup");
    // The value not read is not the device's: the editor it loads into keeps its own.
    const auto editor = freshEditor();
    LoadConfigurationValues(*editor, configurationValues(form), "T054-P");
    EXPECT_NE(editor->edit("OthersTagEdit").text(), "123");
}

TEST_F(ConfigurationValuesTest, AnalogInputValuesLoadAsTheirFile) {
    prepareAnalogInputT054();
    expectTextAndValuesLoadAlike("T054-A", "TotalASpanEdit");
}

TEST_F(ConfigurationValuesTest, ValuesOfAnotherModelAreRefused) {
    preparePulseInputT054();
    const auto editor = freshEditor();
    EXPECT_EQ(LoadConfigurationValues(*editor, configurationValues(form), "T052-P").result,
              LoadResult::NotForModel);
}

}  // namespace
}  // namespace tessaline::files::test
