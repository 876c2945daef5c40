// Configuration and default files byte for byte against files written by hand, and a
// write that fails part way.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include "FilesFixture.h"
#include "app/DefaultConfigurationCommands.h"
#include "app/EditorFiles.h"
#include "files/ConfigurationWriter.h"

namespace tessaline::files::test {
namespace {

using WriterTest = FilesFixture;

WriteRequest configurationRequest(const std::string& modelId) {
    return {modelId, "=", false, "ACME Water", "Plant 3"};
}

TEST_F(WriterTest, PulseInputT054ConfigurationFile) {
    preparePulseInputT054();
    const fs::path out = file("plant3.cvc");
    ASSERT_TRUE(app::WriteToConfigurationFile(form, out, configurationRequest("T054-P_010203")));
    EXPECT_EQ(readBytes(out), golden("T054-P_configuration.cvc"));
}

// The default file of an analog-input T054 has the "A" sections, both linearisation
// tables, no Modbus section and no device texts; it carries the run's header texts.
TEST_F(WriterTest, AnalogInputT054DefaultFile) {
    prepareAnalogInputT054();
    files.CompanyName = "ACME Water";
    files.DeviceLocation = "Plant 3";
    form.ShowPopups = false;
    saveDefaultConfigurationOfModel(form, files);
    EXPECT_EQ(readBytes(file("T054-A_000000_dft.ini")), golden("T054-A_000000_dft.ini"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(WriterTest, HeaderTextsStayOnTheirLines) {
    WriteRequest request = configurationRequest("T052-P_000000");
    request.companyName = "ACME\r\n[MODEL]\r\nID=T052-A";
    const std::string text = app::configurationText(form, request);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Company name: ACME  [MODEL]  ID=T052-A");
}

// Writing stops part way (as on a full disk): the previous file stays as it was and no
// temporary file is left beside it.
#ifndef _WIN32
TEST_F(WriterTest, FailedWriteKeepsThePreviousFile) {
    const fs::path out = file("plant3.cvc");
    writeBytes(out, "previous");
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 256;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written =
        app::WriteToConfigurationFile(form, out, configurationRequest("T052-P_000000"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(out), "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}
#else
TEST_F(WriterTest, FailedWriteKeepsThePreviousFile) {
    GTEST_SKIP() << "needs a file-size limit (setrlimit)";
}
#endif

}  // namespace
}  // namespace tessaline::files::test
