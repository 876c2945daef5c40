// Applying a model to the main window: its pages, its default file and the HOME page.

#include <gmock/gmock.h>

#include "device/ApplyModel.h"
#include "forms/PageControl.h"
#include "forms/TabSheet.h"
#include "model/Device.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Replaces the window's request for a default file with a recorder, so a test sees which file is
// asked for.
class applyModel : public DeviceBench {
protected:
    applyModel() {
        form.DefaultConfigurationWanted = [this](const std::string& id) { loaded.push_back(id); };
    }
    // Keeps the page control's own order, which the tests compare as well as the names.
    std::vector<std::string> shownPages() const {
        std::vector<std::string> names;
        for (forms::TabSheet* page : form.pageControl("PageControl1").pages()) {
            if (page->visible()) names.push_back(page->name());
        }
        return names;
    }
    std::vector<std::string> loaded;
};

TEST_F(applyModel, ShowsTheModelsPagesAndLoadsTheRecordsDefaultFile) {
    // The default file's name is built from this record and not from the name passed to
    // applyModel: revision 10203 is padded to six digits, giving T054-A_010203.
    form.session().CurrentDevice.setModel("T054-A");
    form.session().CurrentDevice.setRevision(10203);
    EXPECT_TRUE(device::applyModel(form, "T054-A", 0));
    EXPECT_THAT(shownPages(),
                ElementsAre("ConfigurationSheet", "RuntimeSheet", "TotalASheet", "FlowrateASheet",
                            "DisplaySheet", "FlowmeterASheet", "LinearisationASheet", "AnalogSheet",
                            "PulseSheet", "CommunicationSheet", "OthersSheet"));
    EXPECT_EQ(form.session().VariantText, "A");
    EXPECT_THAT(loaded, ElementsAre("T054-A_010203"));
    forms::TabSheet* active = form.pageControl("PageControl1").activePage();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->name(), "ConfigurationSheet");
    EXPECT_TRUE(active->highlighted());
}

TEST_F(applyModel, AnUnknownNameLeavesOnlyHome) {
    // Makes the pages of a known model visible first; otherwise the loop could not show that an
    // unknown name hides them.
    device::applyModel(form, "T052-P", 0);
    // The lower-case name belongs here because model names are compared with their case.
    for (const char* name : {"", "T054-U", "t052-p"}) {
        EXPECT_FALSE(device::applyModel(form, name, 0)) << name;
        EXPECT_THAT(shownPages(), ElementsAre("ConfigurationSheet")) << name;
    }
    // This covers the successful call for T052-P as well, since the record was never given a
    // model.
    EXPECT_THAT(loaded, IsEmpty()) << "no model in the record, no default file";
}

}  // namespace
}  // namespace tessaline::test
