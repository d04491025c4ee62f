/*
 * Finds the content folder by trying candidates in a fixed order: the one given, the
 * environment's, one beside the program, then one named in a pointer file there. The first that
 * exists wins, and each attempt is recorded for the error text.
 */
#include "platform/engine/core/content_folder.h"

#include <filesystem>

#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Falls back to the path as given when it can't be made absolute. Dots are resolved by text alone,
// so the path need not exist.
std::string Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal().string();
}

bool IsFolder(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
}  // namespace

ContentFolder FindContentFolder(const ContentSearch& search) {
    ContentFolder out;
    // The attempt is recorded before the test, so looked.back() is valid in the errors below.
    auto tryFolder = [&](const fs::path& p, const std::string& why) {
        std::string a = Absolute(p);
        out.looked.push_back(a + " (" + why + ")");
        if (!IsFolder(a)) return false;
        out.folder = a;
        return true;
    };
    // A folder the user named is the only one tried: falling back elsewhere would
    // run the app on content they did not ask for.
    if (!search.given.empty()) {
        if (!tryFolder(search.given, "from " + search.givenAs))
            out.error = "the content folder " + out.looked.back() + " does not exist";
        return out;
    }
    if (!search.fromEnv.empty()) {
        if (!tryFolder(search.fromEnv, "from NORRA_CONTENT"))
            out.error = "the content folder " + out.looked.back() + " does not exist";
        return out;
    }
    if (!search.programDir.empty()) {
        const fs::path dir(search.programDir);
        if (!search.besideProgram.empty() &&
            tryFolder(dir / search.besideProgram, "beside the program"))
            return out;
        const fs::path pointer = dir / kContentPathFile;
        if (auto text = ReadFile(pointer)) {
            std::string named = Trim(*text);
            // A relative name counts from the program's folder: "../content" under "/opt/app"
            // gives "/opt/content". An absolute one replaces it.
            if (!named.empty() && tryFolder(dir / fs::path(named), "named by " + Absolute(pointer)))
                return out;
        }
    }
    out.error = "no content folder found";
    if (!out.looked.empty()) {
        out.error += "; looked in";
        for (size_t i = 0; i < out.looked.size(); ++i)
            out.error += (i ? ", " : " ") + out.looked[i];
    }
    return out;
}

// Where /proc/self/exe can't be read, argv0 is used, resolved against the current directory;
// without either the result is empty.
std::string ProgramDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        if (!argv0 || !*argv0) return {};
        exe = argv0;
    }
    return fs::path(Absolute(exe)).parent_path().string();
}

}  // namespace engine
