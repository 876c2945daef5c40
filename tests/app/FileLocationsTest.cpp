// Where the program keeps its files: beside itself when it may write there (a portable
// copy), in the user's folders when installed; decided from an injected view of the system.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ShellFixture.h"
#include "app/FileLocations.h"
#include "forms/Label.h"

namespace tessaline::test {
namespace {

using app::FileLocations;
using app::InstallKind;

// Decides from a made-up system where settings and logs belong, and then starts the whole window
// on such a system to see the files arrive there. The probe hands out functions that look into
// this object through its address, so the object must outlive the probe and stay where it is; what
// is changed in it later is seen by the probe. Pure decisions are checked with a table of cases,
// while the tests that touch the disk work in a scratch folder.
struct FakeSystem {
    // Folders are compared exactly: listing one says nothing about its parents or children. The
    // cases below fill these members by position, so their order matters.
    std::set<std::filesystem::path> writable;
    std::set<std::filesystem::path> existing;
    std::map<std::string, std::string> environment;
    // Last and with a default, so that the cases for other systems can leave it out.
    bool windows = false;

    app::FolderProbe probe() const {
        return {[this](const std::filesystem::path& p) { return writable.count(p) > 0; },
                [this](const std::filesystem::path& p) { return existing.count(p) > 0; },
                [this](const std::string& name) {
                    // An unset variable reads as an empty string, the same as one that is set but
                    // empty.
                    const auto it = environment.find(name);
                    return it == environment.end() ? std::string() : it->second;
                },
                windows};
    }
};

TEST(FileLocations, DecidesBetweenBesideTheProgramAndTheUsersFolders) {
    // Shared by the cases that differ in folder rights and not in environment.
    const std::map<std::string, std::string> home{{"HOME", "/home/ann"}};
    struct Case {
        const char* what;
        std::filesystem::path program;
        FakeSystem system;
        FileLocations expected;
    };
    // Each system is given as writable folders, existing folders, environment and, for Windows,
    // true. A writable program folder means portable, unless the prefix holds the program's
    // documentation: /usr/local/bin is writable for root, yet /usr/local/share/doc/tessaline makes
    // it installed. A portable copy has an empty log folder. With neither rights nor a user folder
    // the answer falls back to portable.
    const Case cases[] = {
        {"an unpacked copy the user may write to",
         "/home/ann/tessaline/tessaline",
         {{"/home/ann/tessaline"}, {}, home},
         {InstallKind::Portable, "/home/ann/tessaline", ""}},
        {"a program folder the user may not write to",
         "/usr/bin/tessaline",
         {{}, {}, home},
         {InstallKind::Installed, "/home/ann/.config/tessaline",
          "/home/ann/.local/share/tessaline/logs"}},
        {"the XDG folders when they are set",
         "/usr/bin/tessaline-cli",
         {{}, {}, {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/d"}}},
         {InstallKind::Installed, "/cfg/tessaline", "/d/tessaline/logs"}},
        {"relative XDG folders are ignored",
         "/usr/bin/tessaline",
         {{}, {}, {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}}},
         {InstallKind::Installed, "/home/ann/.config/tessaline",
          "/home/ann/.local/share/tessaline/logs"}},
        {"an installed prefix even when root may write there",
         "/usr/local/bin/tessaline",
         {{"/usr/local/bin"}, {"/usr/local/share/doc/tessaline"}, {{"HOME", "/root"}}},
         {InstallKind::Installed, "/root/.config/tessaline", "/root/.local/share/tessaline/logs"}},
        {"a bin folder of an unpacked copy stays portable",
         "/home/ann/t/bin/tessaline",
         {{"/home/ann/t/bin"}, {}, home},
         {InstallKind::Portable, "/home/ann/t/bin", ""}},
        {"Windows: %APPDATA%",
         "C:/Program Files/Tessaline/tessaline-cli.exe",
         {{}, {}, {{"APPDATA", "C:/Users/ann/AppData/Roaming"}}, true},
         {InstallKind::Installed, "C:/Users/ann/AppData/Roaming/Tessaline",
          "C:/Users/ann/AppData/Roaming/Tessaline/logs"}},
        {"no user folder to be had: beside the program after all",
         "/usr/bin/tessaline",
         {{}, {}, {}},
         {InstallKind::Portable, "/usr/bin", ""}},
    };
    for (const Case& c : cases) {
        // The probe points into the case, which lives in the array for the whole loop.
        const FileLocations found = app::locateFiles(c.program, c.system.probe());
        EXPECT_EQ(found.kind, c.expected.kind) << c.what;
        EXPECT_EQ(found.folder, c.expected.folder) << c.what;
        EXPECT_EQ(found.logFolder, c.expected.logFolder) << c.what;
    }
}

TEST(FileLocations, NamesTheSettingsFileAfterTheProgramAndDescribesThePlace) {
    const FileLocations installed{InstallKind::Installed, "/cfg/tessaline", "/d/logs"};
    // The folder comes from the location and just the name from the program, without ".exe" if it
    // has one. So tessaline and tessaline-cli keep separate settings in one folder.
    EXPECT_EQ(installed.settingsFile("/usr/bin/tessaline-cli"), "/cfg/tessaline/tessaline-cli.ini");
    EXPECT_EQ(installed.settingsFile("C:/x/tessaline.exe"), "/cfg/tessaline/tessaline.ini");
    EXPECT_EQ(installed.description(), "installed: /cfg/tessaline");
    // The extra parentheses are needed: the macro would otherwise take the commas inside the
    // braces as separators of its arguments.
    EXPECT_EQ((FileLocations{InstallKind::Portable, "/opt/t", ""}).description(),
              "portable: /opt/t");
}

TEST(FileLocations, TheSystemProbeTellsAWritableFolderFromAMissingOne) {
    ScratchFolder dir;
    // The real probe finds out by writing a trial file, so the scratch folder must be empty again
    // afterwards.
    const app::FolderProbe probe = app::systemFolderProbe();
    EXPECT_TRUE(probe.writable(dir.path()));
    EXPECT_FALSE(probe.writable(dir / "missing"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the trial file is removed";
}

TEST(FileLocations, MakesTheUsersFoldersOrSaysWhyNot) {
    ScratchFolder dir;
    std::string error;
    // Neither folder has its parent yet, so makeFolders() has to create the levels above as well.
    const FileLocations user{InstallKind::Installed, dir / "cfg/tessaline", dir / "data/logs"};
    ASSERT_TRUE(app::makeFolders(user, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(user.folder));
    EXPECT_TRUE(std::filesystem::is_directory(user.logFolder));

    // A plain file where a folder is needed blocks the creation whatever the user's rights are, so
    // this also fails for root.
    dir.write("file", "");
    const FileLocations blocked{InstallKind::Installed, dir / "file" / "tessaline", dir / "logs"};
    EXPECT_FALSE(app::makeFolders(blocked, error));
    EXPECT_NE(error.find("cannot create the folder " + blocked.folder.string()), std::string::npos)
        << error;
}

// The window installed: its settings, backups and journal go to the user's folder, the
// logs to the user's log folder, and the About box says so.
class InstalledShell : public ShellFixture {
protected:
    // Takes the place of start() where the window needs its own view of the system. A test that
    // wants writable folders sets them first; the environment alone is replaced here.
    void startInstalled() {
        // The home folder lies inside the scratch folder, so the test leaves the real user's files
        // alone.
        system_.environment = {{"HOME", (dir_ / "home").string()}};
        app::MainWindowOptions installed = options();
        installed.folders = system_.probe();
        window_ = std::make_unique<app::MainWindowModel>(ui_, std::move(installed));
        // Queued before FormCreate(), which shows the splash window and needs it clicked away to
        // go on.
        ui_.answerForm(
            [](forms::Form& splash) { static_cast<app::TStartUpForm&>(splash).Click(); });
        window_->FormCreate();
    }
    FakeSystem system_;
};

TEST_F(InstalledShell, KeepsItsFilesInTheUsersFoldersAndSaysSoInTheAboutBox) {
    startInstalled();
    const std::filesystem::path home = dir_ / "home";
    const std::filesystem::path config = home / ".config" / "tessaline";
    EXPECT_EQ(form().IniFileName, (config / "tessaline.ini").string());
    EXPECT_EQ(window_->Files().ProgramFolder, config);
    EXPECT_EQ(form().session().LogFolder,
              (home / ".local" / "share" / "tessaline" / "logs").string());
    EXPECT_TRUE(std::filesystem::is_directory(form().session().LogFolder));
    EXPECT_TRUE(window_->FormClose());
    EXPECT_TRUE(std::filesystem::exists(config / "tessaline.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "tessaline.ini"));

    std::string aboutFiles;
    // The About box is the same form class as the splash window. Its label is copied before
    // Click() closes it.
    ui_.answerForm([&aboutFiles](forms::Form& about) {
        aboutFiles = about.label("FilesLabel").caption();
        static_cast<app::TStartUpForm&>(about).Click();
    });
    // StatusBar1Click() is given no position, so the mouse press that tells where the click falls
    // has to come first.
    window_->StatusBar1MouseDown(700, 5, 782, 19);
    window_->StatusBar1Click();
    EXPECT_EQ(aboutFiles, "installed: " + config.string());
}

TEST_F(InstalledShell, APortableCopyKeepsItsFilesBesideTheProgram) {
    // With the program's folder writable, the home folder set by startInstalled() goes unused and
    // is not even created.
    system_.writable = {dir_.path()};
    startInstalled();
    EXPECT_EQ(form().IniFileName, settingsFile().string());
    EXPECT_EQ(form().session().LogFolder, "") << "the current folder, as before";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
}

}  // namespace
}  // namespace tessaline::test
