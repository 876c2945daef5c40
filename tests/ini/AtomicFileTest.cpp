/*
 * Exercises whole-file saving and reading against a real scratch folder, then the INI load, update
 * and save built on them. The rule behind the save tests is all or nothing: either the target
 * holds the new bytes, or the call fails and the old content stays with no stray file beside it.
 * Cases that need a process limit, another user or a possibly blocking open run in a child process
 * that reports through its exit code, so the test process keeps its own state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ini/AtomicFile.h"
#include "ini/IniFile.h"
#include "support/Platform.h"
#include "support/ScratchFolder.h"

namespace tessaline::ini {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::makeScratchFolder("tessaline-files"); }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the bytes are in the file before the caller goes on.
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Gives an empty string for a missing file as well as for an empty one, so the tests compare
    // with the text they expect.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every name in the folder: a save must leave no temporary file behind.
    std::vector<std::string> folderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, while ElementsAre compares position by position.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesContentAndKeepsPermissions) {
    TESSALINE_SKIP_ON_WINDOWS("Windows files have no permission bits");
    const fs::path file = dir_ / "settings.ini";
    write(file, "old");
    // Mode 0640 is unlike what a newly created file usually gets, so a replacement that did not
    // carry the old permissions over would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_TRUE(replaceFile(file, "new\r\ncontent\r\n", &error)) << error;
    EXPECT_EQ(read(file), "new\r\ncontent\r\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_THAT(folderContents(), ::testing::ElementsAre("settings.ini"));
}

// The bytes as given: no line end is translated (a text-mode write on Windows would
// make "\n" two bytes).
TEST_F(AtomicFileTest, WritesTheBytesAsGiven) {
    const fs::path file = dir_ / "bytes.ini";
    // The length is passed because the text holds a NUL, at which a plain literal would end: five
    // bytes for "A=1" with its line end, three for "B=" and a lone line feed, then NUL and a lone
    // carriage return make ten.
    const std::string bytes("A=1\r\nB=\n\0\r", 10);
    ASSERT_TRUE(replaceFile(file, bytes));
    EXPECT_EQ(fs::file_size(file), bytes.size());
    std::string text;
    ASSERT_EQ(readWholeFile(file, text), ReadStatus::Ok);
    EXPECT_EQ(text, bytes);
    ASSERT_TRUE(replaceFile(file, "A=1\r\n"));  // over an existing file
    EXPECT_EQ(read(file), "A=1\r\n");
    EXPECT_THAT(folderContents(), ::testing::ElementsAre("bytes.ini"));
}

TEST_F(AtomicFileTest, SavingThroughASymbolicLinkKeepsTheLink) {
    TESSALINE_SKIP_ON_WINDOWS("symbolic links take a privilege on Windows");
    write(dir_ / "real.ini", "old");
    // The relative target is resolved from the link's own folder. Renaming a new file onto the
    // link's path would replace the link and leave real.ini with the old text, so the save has to
    // work on the file behind it.
    fs::create_symlink("real.ini", dir_ / "link.ini");
    ASSERT_TRUE(replaceFile(dir_ / "link.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
    EXPECT_EQ(read(dir_ / "real.ini"), "new");
}

TEST_F(AtomicFileTest, UnwritablePlacesFailAndLeaveNothingBehind) {
    write(dir_ / "plainfile", "a file where a folder should be");
    fs::create_directories(dir_ / "folder" / "inside");
    const fs::path places[] = {
        dir_ / "no-such-folder" / "x.ini",  // the folder does not exist
        dir_ / "plainfile" / "x.ini",       // a file in place of the folder
        dir_ / "folder",                    // the target is a non-empty folder
        dir_ / "",                          // no file name at all
    };
    // Each place must fail with an error text, and the checks after the loop show that neither the
    // folder nor the plain file was touched on the way.
    for (const fs::path& place : places) {
        std::string error;
        EXPECT_FALSE(replaceFile(place, "text", &error)) << place;
        EXPECT_FALSE(error.empty()) << place;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
    EXPECT_EQ(read(dir_ / "plainfile"), "a file where a folder should be");
    EXPECT_THAT(folderContents(), ::testing::ElementsAre("folder", "plainfile"));
}

#ifndef _WIN32
// Root ignores permission bits, so a failing write is made with a file-size limit: the
// new text cannot be written completely, and the previous file must come through intact.
void saveBeyondFileSizeLimit(const fs::path& dir) {
    const fs::path file = dir / "default_dft.ini";
    { std::ofstream(file, std::ios::binary) << "[OLD]\r\nA=1\r\n"; }
    // Exceeding the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored the write itself fails and replaceFile gets to handle the error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The soft limit of 32 bytes lies above the 12 bytes of the old file and far below the 4096 to
    // be written, so the save breaks off partway. Reading is not affected by it.
    limit.rlim_cur = 32;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool saved = replaceFile(file, std::string(4096, 'x'), &error);
    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    const bool onlyFile = std::distance(fs::directory_iterator(dir), {}) == 1;
    if (saved) std::fprintf(stderr, "save reported success\n");
    if (error.empty()) std::fprintf(stderr, "no error text\n");
    if (kept != "[OLD]\r\nA=1\r\n") std::fprintf(stderr, "previous file changed\n");
    if (!onlyFile) std::fprintf(stderr, "temporary file left behind\n");
    // Leaves the child at once, without running the exit handlers and static destructors it
    // inherited from the test process. The messages above are already out, as stderr is
    // unbuffered.
    std::_Exit(!saved && !error.empty() && kept == "[OLD]\r\nA=1\r\n" && onlyFile ? 0 : 1);
}

TEST_F(AtomicFileTest, FailedWriteKeepsThePreviousFile) {
    // The limit and the ignored signal would last for the rest of the process, so they are set in
    // the child that EXPECT_EXIT starts.
    EXPECT_EXIT(saveBeyondFileSizeLimit(dir_), ::testing::ExitedWithCode(0), "");
}

#else
TEST_F(AtomicFileTest, FailedWriteKeepsThePreviousFile) {
    GTEST_SKIP() << "needs a file-size limit (setrlimit) and a child process (fork)";
}
#endif

// A read-only file in a writable folder could be renamed over; the save must refuse it.
TEST_F(AtomicFileTest, ReadOnlyTargetIsRefusedAndKept) {
    const fs::path file = dir_ / "locked.cvc";
    write(file, "kept");
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readOnly);
    // Read back instead of reusing readOnly, because a platform may not store exactly the bits
    // that were asked for.
    const fs::perms before = fs::status(file).permissions();
    std::string error;
    EXPECT_FALSE(replaceFile(file, "new", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("denied"));
    EXPECT_EQ(read(file), "kept");
    EXPECT_EQ(fs::status(file).permissions(), before);
    EXPECT_THAT(folderContents(), ::testing::ElementsAre("locked.cvc"));
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);  // to remove it
}

#ifndef _WIN32
// Another user's file in a folder open to everyone: run as an unprivileged user.
void saveOverAnotherUsersFile(const fs::path& dir) {
    const fs::path file = dir / "theirs.cvc";
    { std::ofstream(file, std::ios::binary) << "theirs"; }
    ::chmod(file.c_str(), 0644);
    ::chmod(dir.c_str(), 0777);
    // The group goes first: once the user id is dropped, the process no longer has the right to
    // change its group. The open folder would let this user rename a file over the target, so the
    // refusal has to come from the target's own permissions.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
    const bool saved = replaceFile(file, "mine");
    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    std::_Exit(!saved && kept == "theirs" ? 0 : 1);
}

TEST_F(AtomicFileTest, AnotherUsersFileIsRefusedAndKept) {
    // Only a privileged process can take on another user id; without this the child would leave
    // with code 2 and the test would fail.
    if (::geteuid() != 0) GTEST_SKIP() << "needs to become another user";
    EXPECT_EXIT(saveOverAnotherUsersFile(dir_), ::testing::ExitedWithCode(0), "");
}

// A named pipe would block an ordinary open for ever; a device node must not be opened.
void readPipeAndDevice(const fs::path& dir) {
    ::alarm(5);
    // Nobody opens the pipe for writing, so an ordinary open for reading would wait until the
    // alarm kills the child. Death by a signal does not count as exit code 0, which turns a hang
    // into a failed test.
    const fs::path pipe = dir / "pipe.cvc";
    if (::mkfifo(pipe.c_str(), 0600) != 0) std::_Exit(2);
    std::string text, pipeError, deviceError;
    const ReadStatus fromPipe = readWholeFile(pipe, text, &pipeError);
    const ReadStatus fromDevice = readWholeFile("/dev/zero", text, &deviceError);
    std::_Exit(fromPipe == ReadStatus::Failed && !pipeError.empty() &&
                       fromDevice == ReadStatus::Failed && !deviceError.empty()
                   ? 0
                   : 1);
}

TEST_F(AtomicFileTest, PipesAndDevicesAreRefusedWithoutBlocking) {
    EXPECT_EXIT(readPipeAndDevice(dir_), ::testing::ExitedWithCode(0), "");
}

#else
TEST_F(AtomicFileTest, AnotherUsersFileIsRefusedAndKept) {
    GTEST_SKIP() << "needs POSIX users and permission bits";
}

TEST_F(AtomicFileTest, PipesAndDevicesAreRefusedWithoutBlocking) {
    GTEST_SKIP() << "needs named pipes and device nodes of the file system (mkfifo, /dev)";
}
#endif

// A configuration file is a few kilobytes: a file of a megabyte is refused at once.
TEST_F(AtomicFileTest, OversizedFileIsRefused) {
    const fs::path file = dir_ / "huge.cvc";
    write(file, "[MODEL]\r\n");
    // Extends the ten bytes to 1048576 without writing them out. The start still looks like a
    // valid configuration, so the size alone is the reason to refuse it.
    fs::resize_file(file, 1024 * 1024);
    // The stale text shows that a failed read empties the output and does not leave the caller
    // with earlier content.
    std::string text = "stale", error;
    EXPECT_EQ(readWholeFile(file, text, &error), ReadStatus::Failed);
    EXPECT_THAT(error, ::testing::HasSubstr("too large"));
    EXPECT_EQ(text, "");
}

TEST_F(AtomicFileTest, ReadingTellsMissingFromUnreadable) {
    std::string text = "stale", error;
    EXPECT_EQ(readWholeFile(dir_ / "missing.ini", text, &error), ReadStatus::Missing);
    EXPECT_EQ(text, "");
    write(dir_ / "plainfile", "x");
    // A path that runs through a plain file cannot exist, so it counts as Missing. The folder on
    // the next line does exist but cannot be read as a file, which is Failed.
    EXPECT_EQ(readWholeFile(dir_ / "plainfile" / "x.ini", text), ReadStatus::Missing);
    EXPECT_EQ(readWholeFile(dir_, text, &error), ReadStatus::Failed);
    EXPECT_FALSE(error.empty());
    // Eleven bytes including the NUL after "x="; the size check below fails if reading stops
    // there.
    write(dir_ / "a.ini", std::string("[A]\r\nx=\0y\r\n", 11));
    EXPECT_EQ(readWholeFile(dir_ / "a.ini", text), ReadStatus::Ok);
    EXPECT_EQ(text.size(), 11u);
}

TEST_F(AtomicFileTest, IniFileLoadUpdateAndRoundTrip) {
    const fs::path file = dir_ / "tessaline.ini";
    ASSERT_TRUE(IniFile::load(file).has_value());  // missing reads as empty
    EXPECT_TRUE(IniFile::load(file)->sectionNames().empty());

    write(file, "[Ports]\r\nCOM99=/dev/pts/4\r\n");
    // The update reads the file, applies the change and saves: the existing section stays byte for
    // byte, and the new one follows after a blank line.
    ASSERT_TRUE(IniFile::update(file, [](IniFile& ini) { ini.setValue("Popups", "Show", "0"); }));
    EXPECT_EQ(read(file), "[Ports]\r\nCOM99=/dev/pts/4\r\n\r\n[Popups]\r\nShow=0\r\n");
    const auto again = IniFile::load(file);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->value("popups", "show"), "0");
    EXPECT_EQ(again->text(), read(file));

    // A settings path that cannot be read is not overwritten with a fresh file.
    std::string error;
    EXPECT_FALSE(IniFile::load(dir_, &error).has_value());
    // A missing file counts as empty and may be created, but a failed load must stop the update,
    // or the save would replace settings that could not be read.
    EXPECT_FALSE(IniFile::update(
        dir_, [](IniFile&) {}, &error));
    EXPECT_FALSE(IniFile().save(dir_ / "no-such-folder" / "x.ini", &error));
}

}  // namespace
}  // namespace tessaline::ini
