// COM numbers, their device paths, and which ports exist, against a fake /dev and /sys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "link/ComPortTable.h"
#include "link/SerialPort.h"
#include "support/ScratchFolder.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

class ComPortTableTest : public ::testing::Test {
protected:
    // SetUp makes dev and no sys tree, so a port has a UART type or driver just when a test writes
    // one.
    void SetUp() override {
        root_ = tessaline::test::makeScratchFolder("tessaline-ports");
        fs::create_directories(root_ / "dev");
    }
    void TearDown() override { fs::remove_all(root_); }

    void touch(const fs::path& path, const std::string& text = "") {
        // ofstream creates no folders, so the parents come first. The temporary stream closes at
        // the end of its statement, so the text is on disk before a table looks for it.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A ttyS node, with a UART of the given type behind it (0: none).
    void serial(int index, int type) {
        // serial(0, 4) gives dev/ttyS0 and sys/class/tty/ttyS0/type holding "4" and a newline, the
        // form sysfs uses.
        touch(root_ / "dev" / ("ttyS" + std::to_string(index)));
        touch(root_ / "sys/class/tty" / ("ttyS" + std::to_string(index)) / "type",
              std::to_string(type) + "\n");
    }

    fs::path root_;
};

#ifdef _WIN32
TEST_F(ComPortTableTest, WindowsNamesEveryNumber) {
    const ComPortTable table("/");
    EXPECT_EQ(table.pathFor(1), "\\\\.\\COM1");
    EXPECT_EQ(table.pathFor(255), "\\\\.\\COM255");
    EXPECT_EQ(table.pathFor(0), "");
    EXPECT_EQ(table.pathFor(256), "");
}
#else
TEST_F(ComPortTableTest, FixedTableOfNumbers) {
    const ComPortTable table("/");
    EXPECT_EQ(table.pathFor(1), "/dev/ttyS0");
    EXPECT_EQ(table.pathFor(12), "/dev/ttyS11");
    EXPECT_EQ(table.pathFor(32), "/dev/ttyS31");
    // The table has three blocks of 32 numbers, and the device index is the number less the first
    // of its block: 64 - 33 = 31 gives ttyUSB31, 96 - 65 = 31 gives ttyACM31.
    EXPECT_EQ(table.pathFor(33), "/dev/ttyUSB0");
    EXPECT_EQ(table.pathFor(64), "/dev/ttyUSB31");
    EXPECT_EQ(table.pathFor(65), "/dev/ttyACM0");
    EXPECT_EQ(table.pathFor(96), "/dev/ttyACM31");
    EXPECT_EQ(table.pathFor(97), "");
    EXPECT_EQ(table.pathFor(0), "");
}
#endif

TEST_F(ComPortTableTest, MappedPathsTakePrecedence) {
    ComPortTable table("/");
    table.setPortPath(3, "/dev/pts/7");
    // 200 lies past the fixed Linux table, which ends at 96, so a mapping can also add a number
    // that has no default path.
    table.setPortPath(200, "sim:device");
    table.setPortPath(256, "/dev/null");  // no such port number: ignored
    EXPECT_EQ(table.pathFor(3), "/dev/pts/7");
    EXPECT_EQ(table.pathFor(200), "sim:device");
    EXPECT_EQ(table.pathFor(256), "");
    table.clearPortPaths();
    // The expected path comes from a fresh table, so the check holds for Windows and Linux names
    // alike.
    EXPECT_EQ(table.pathFor(3), ComPortTable("/").pathFor(3));
}

TEST_F(ComPortTableTest, ListsOnlyPortsThatAreThere) {
    serial(0, 4);  // a 16550A
    serial(1, 0);  // a node without a UART
    touch(root_ / "dev/ttyS2");
    touch(root_ / "sys/class/tty/ttyS2/device/driver/bound");  // no type, but a driver
    touch(root_ / "dev/ttyS3");                                // neither
    touch(root_ / "dev/ttyUSB1");
    touch(root_ / "dev/ttyACM0");
    touch(root_ / "mapped");
    // The factory returns a null port, yet COM122 is expected in the list: a registered scheme is
    // enough, and the port need not open.
    registerPortScheme("test-scheme:", [](const std::string&, std::string&) {
        return std::unique_ptr<SerialPort>();
    });

    ComPortTable table(root_.string());
    table.setPortPath(120, (root_ / "mapped").string());
    // A mapping to a file that does not exist must leave COM121 out of the list.
    table.setPortPath(121, (root_ / "missing").string());
    table.setPortPath(122, "test-scheme:one");
    std::vector<std::string> found;
    for (const auto& entry : table.listPorts()) found.push_back(entry.name + "=" + entry.path);
    // Unregistered before the comparison, so the scheme does not stay behind for later tests in
    // the process.
    unregisterPortScheme("test-scheme:");

    std::vector<std::string> expected = {"COM120=" + (root_ / "mapped").string(),
                                         "COM122=test-scheme:one"};
#ifndef _WIN32  // on Windows a test's own root hides the system's ports
    const std::string dev = (root_ / "dev").string();
    // These go in front because the vectors are compared in order and the list ascends by number.
    // ttyUSB1 is 33 + 1 = 34.
    expected.insert(expected.begin(), {"COM1=" + dev + "/ttyS0", "COM3=" + dev + "/ttyS2",
                                       "COM34=" + dev + "/ttyUSB1", "COM65=" + dev + "/ttyACM0"});
#endif
    EXPECT_EQ(found, expected);
}

TEST_F(ComPortTableTest, ComNames) {
    EXPECT_EQ(ComPortTable::comName(12), "COM12");
    EXPECT_EQ(ComPortTable::parseComName("COM12"), 12);
    EXPECT_EQ(ComPortTable::parseComName("com255"), 255);
    // The bad names cover both ends of 1 to 255, a missing number, and a trailing space or a sign
    // around the digits.
    for (const char* bad : {"COM0", "COM256", "COM", "COMX", "LPT1", "COM1 ", "COM-1"})
        EXPECT_FALSE(ComPortTable::parseComName(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tessaline
