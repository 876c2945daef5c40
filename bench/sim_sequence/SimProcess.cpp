/*
 * Spawns the simulator with its standard output on a pipe, takes the first line it prints as the
 * path, and terminates and reaps it on destruction.
 */
#include "SimProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace tessaline::bench {

SimProcess::SimProcess(std::vector<std::string> arguments) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    arguments.insert(arguments.begin(), TESSALINE_SIM_EXECUTABLE);
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must stay unchanged until the spawn
    // is done.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&pid_, TESSALINE_SIM_EXECUTABLE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end open, fgets would wait forever for a child that exits without
    // printing.
    close(out[1]);
    if (spawned != 0) pid_ = -1;
    FILE* output = fdopen(out[0], "r");
    char line[256] = {};
    if (pid_ > 0 && output && std::fgets(line, sizeof line, output)) {
        path_ = line;
        if (!path_.empty() && path_.back() == '\n') path_.pop_back();
    }
    if (output) std::fclose(output);
}

SimProcess::~SimProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting collects the child, so that repeated runs leave no zombies behind.
    waitpid(pid_, &status, 0);
}

}  // namespace tessaline::bench
