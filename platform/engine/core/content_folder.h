#pragma once
// Where a program finds the shipped read-only content. A runtime never guesses:
// the program looks the folder up once, from what the user gave or from where the
// program itself lies, and passes it in the runtime's options.
#include <string>
#include <vector>

namespace engine {

/// The file next to a program in its build folder that names the content folder
/// (one line; a relative path is taken from the file's own folder).
inline constexpr const char* kContentPathFile = "norra-content-path";

struct ContentSearch {
    std::string given;       // a folder the user named (--content DIR); used alone
    std::string fromEnv;     // $NORRA_CONTENT; used alone when nothing was given
    std::string programDir;  // the folder of the running program
    /// The content folder relative to `programDir` in an installed tree
    /// ("../share/norra/content"); empty: none.
    std::string besideProgram;
    /// How the user gave `given`, for messages.
    std::string givenAs = "--content";
};

struct ContentFolder {
    std::string folder;               // absolute; empty when none was found
    std::vector<std::string> looked;  // each place tried, with what pointed there
    /// One line for the user naming every place looked, when none was found (the
    /// program adds how to name a folder).
    std::string error;
};

/// The first existing folder of: `given`; else `fromEnv`; else `besideProgram`
/// under `programDir`, then the one named by `programDir`/norra-content-path.
ContentFolder FindContentFolder(const ContentSearch& search);

/// The folder of the running program (from /proc/self/exe, else from `argv0`).
std::string ProgramDir(const char* argv0);

}  // namespace engine
