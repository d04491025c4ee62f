#pragma once
// Runs the built norra player as a user would and collects what it prints
// (standard output and error together) and its exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

struct PlayerRun {
    int exitCode = -1;
    std::string output;
};

/// Runs a shell command line (a program with its arguments, maybe after "cd DIR &&").
inline PlayerRun RunCommand(const std::string& line) {
    std::string cmd = line + " 2>&1";
    PlayerRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// `args` follow the program name as on a command line. The run gets a fixed seed, so
/// that it draws the same numbers each time, unless `args` name one.
inline PlayerRun RunPlayer(const std::string& args) {
    const bool seeded = args.find("--seed ") != std::string::npos;
    return RunCommand(std::string(NORRA_PLAYER_PATH) + (seeded ? " " : " --seed 12345 ") + args);
}

/// Writes `script` to a file of its own (tests run side by side) and runs it with `args`.
inline PlayerRun RunPlayerScript(const std::string& script, const std::string& args) {
    TempDir dir;
    std::ofstream(dir.File("script.norra")) << script;
    return RunPlayer(args + " --script '" + dir.File("script.norra") + "'");
}
