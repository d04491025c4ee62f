// The pose text's file name Java hands to the video-import panel: whatever it is,
// the file it resolves to lies inside the app's folder, or there is none.
#include <filesystem>

#include "fuzz/fuzz_check.h"
#include "wallpaper/camera/wallpaper_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / "norra-fuzz-app" / "files";
        fs::create_directories(p);
        return fs::weakly_canonical(p);
    }();
    auto file = WallpaperUtil::InsideAppFolder(folder, FuzzText(data, size));
    if (!file) return 0;
    const fs::path rel = file->lexically_relative(folder);
    FuzzCheck(!rel.empty() && *rel.begin() != "..", "the file lies inside the folder");
    FuzzCheck(*file != folder, "the folder itself is no file");
    return 0;
}
