#pragma once
// Building the project's bundles from their descriptions in content/bundles/src
// (one JSON file per bundle, format in docs/bundle-format.md), and the built-in
// version table that lists each bundle with its MD5.
#include <string>
#include <vector>

namespace engine {

struct BuiltBundle {
    std::string name;        // "tofulayer", "background/bg_0"
    std::string tablePath;   // "Android/" + name
    bool shipped = false;    // inside the app, or on the content server
    bool builtIn = false;    // among the built-in resources (not in the version table)
    std::string outputFile;  // relative to the content folder
    std::vector<unsigned char> bytes;
    std::string md5;
};

struct ContentBundles {
    std::vector<BuiltBundle> bundles;  // sorted by name
    std::string versionTable;          // "Android/<name>:<md5>\n" per bundle
    static constexpr const char* kSourceFolder = "bundles/src";
    static constexpr const char* kShippedFolder = "bundles/streaming";
    static constexpr const char* kServerFolder = "bundles/server";      // the content server's root
    static constexpr const char* kBuiltInFolder = "resources/bundles";  // built-in resources
    static constexpr const char* kVersionTable = "resources/version.txt";
};

/// Makes every bundle described under `contentDir`/bundles/src; false with `errors`.
bool BuildContentBundles(const std::string& contentDir, ContentBundles* out,
                         std::vector<std::string>* errors);
/// Writes the bundles and the version table into `contentDir` (each file whole).
bool WriteContentBundles(const std::string& contentDir, const ContentBundles& built,
                         std::vector<std::string>* errors);
/// Lists the files under `contentDir` that differ from what a build would write.
std::vector<std::string> StaleContentFiles(const std::string& contentDir,
                                           const ContentBundles& built);

}  // namespace engine
