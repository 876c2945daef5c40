// tessaline-sim as a separate process: its first line, its link, its stop and its usage
// errors.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Starts the simulator program as a child with its standard output on a pipe, then checks the
// first line it prints, the link it makes and its exit code. Each test launches, looks at what it
// needs and ends by collecting the exit code, which also closes the pipe. A child that would go on
// running must be signalled before that, or the wait does not return.
extern char** environ;

namespace {

struct Running {
    pid_t pid = -1;
    FILE* out = nullptr;  // the process's standard output
};

Running launch(std::vector<std::string> arguments, bool quietErrors = true) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (quietErrors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    arguments.insert(arguments.begin(), TESSALINE_SIM_EXECUTABLE);
    std::vector<char*> argv;
    // These pointers lead into the strings of the vector, so the program's name has to be inserted
    // first: a later insertion could move them.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    Running running;
    posix_spawn(&running.pid, TESSALINE_SIM_EXECUTABLE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or a reader would never see the end of
    // output after the child exits.
    close(pipeEnds[1]);
    running.out = fdopen(pipeEnds[0], "r");
    return running;
}

// Gives -1 for a child ended by a signal. The pipe is closed only after the wait, so that late
// output does not meet a closed pipe. Call it once for each launch.
int exitCode(const Running& running) {
    int status = 0;
    waitpid(running.pid, &status, 0);
    std::fclose(running.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Blocks until a line or the end of output; the end without any text gives an empty string.
std::string firstLine(FILE* out) {
    char line[512] = {};
    if (!std::fgets(line, sizeof line, out)) return {};
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

TEST(SimExecutable, PrintsThePtyAndLinksItUntilStopped) {
    const std::string link = testing::TempDir() + "tessaline-sim-link";
    unlink(link.c_str());
    Running sim = launch({"--model", "T054-P-QD", "--link", link});
    ASSERT_GT(sim.pid, 0);
    const std::string path = firstLine(sim.out);
    EXPECT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    char target[256] = {};
    // The link is read as soon as the first line has arrived, so the program must make it before
    // printing. One byte is held back because readlink adds no terminating zero.
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), path);
    kill(sim.pid, SIGTERM);
    EXPECT_EQ(exitCode(sim), 0);
    struct stat info {};
    // With stat, a leftover link to the vanished terminal would also fail and pass for a removed
    // one; lstat looks at the link itself.
    EXPECT_NE(lstat(link.c_str(), &info), 0);  // the link went with it
}

TEST(SimExecutable, BadOptionsAreUsageErrors) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"--model", "T054-P", "--speed", "1234"},
                                                      {"--model", "T054-P", "--frobnicate"}}) {
        Running sim = launch(arguments);
        EXPECT_EQ(firstLine(sim.out), "");  // nothing on standard output
        EXPECT_EQ(exitCode(sim), 64);
    }
}

TEST(SimExecutable, RefusesToReplaceAFileWithItsLink) {
    const std::string file = testing::TempDir() + "tessaline-sim-not-a-link";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    Running sim = launch({"--model", "T054-P", "--link", file});
    // No signal is sent: the program has to give up by itself.
    EXPECT_NE(exitCode(sim), 0);
    struct stat info {};
    ASSERT_EQ(lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    unlink(file.c_str());
}

}  // namespace
