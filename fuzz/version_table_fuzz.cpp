// The built-in version table ("Android/<bundle>:<md5>" lines) as ABManager reads it.
#include "framework/bundles/ab_manager.h"
#include "fuzz/fuzz_check.h"

// Parses the input into a manager that already holds an entry, then checks that this entry is gone
// and that looking up each path gives its version.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ABManager manager;
    manager.versions["stale:path"] = "left from an earlier table";  // no table line gives it
    manager.ParseVersions(FuzzText(data, size));
    FuzzCheck(manager.versions.count("stale:path") == 0, "a new table replaces the old one");
    for (auto& [path, md5] : manager.versions) {
        FuzzCheck(path.find_first_of(":\n") == std::string::npos,
                  "a path holds no ':' or line end");
        FuzzCheck(md5.find_first_of(":\n") == std::string::npos,
                  "a version holds no ':' or line end");
        // Declared inside the loop, so a lookup starts from an empty string and not from the
        // previous path's version.
        std::string found;
        FuzzCheck(manager.GetMD5(path, found) && found == md5, "every listed path has its version");
    }
    return 0;
}
