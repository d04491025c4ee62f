#pragma once
// norra's command line: its options, read from the arguments, and the help text.
#include <cstdint>
#include <optional>
#include <string>

/// The data folder when none is given: under XDG_DATA_HOME, else ~/.local/share.
std::string DefaultDataFolder();

struct Options {
    bool app = false;
    bool realtime = false;
    double seconds = -1;
    std::string content;
    std::string data;
    bool memory = false;
    std::string script;
    bool interactive = false;
    bool quiet = false;
    bool events = true;
    std::string analytics;
    std::string servers;
    double timeout = -1;
    std::optional<uint64_t> seed;
    bool stopOnError = false;
    bool json = false;
    bool keep = false;
    bool fullStatus = false;
};

/// Reads the arguments into `o`; false with `error` on an unknown option or a bad
/// value.
bool ParseArgs(int argc, char** argv, Options& o, std::string& error);
/// The usage text and every player command's help.
void PrintHelp();
