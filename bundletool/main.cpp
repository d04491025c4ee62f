// norra-bundle: writes the project's bundles and the built-in version table from
// the descriptions in <content>/bundles/src, or checks that they are up to date.
//
//   norra-bundle build [content-dir [out-dir]]   write every bundle and
//                         resources/version.txt into out-dir (default: the current folder)
//   norra-bundle check [content-dir]   exit 1 when a written file is out of date
//   norra-bundle list <bundle-file>    print a bundle's assets
//
// Without a content folder it takes the one the norra player would use:
// $NORRA_CONTENT, else the installed or build-tree content beside the program.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/bundles/bundle.h"
#include "platform/engine/bundles/bundle_build.h"
#include "platform/engine/core/content_folder.h"

namespace {
const char* kKinds[] = {"template", "picture", "text", "bytes", "model"};

const char* kUsage =
    "usage: norra-bundle build [content-dir [out-dir]] | check [content-dir] | "
    "list <bundle-file>\n";

// Wrong use: the usage on standard error, exit code 2.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

void Help() {
    std::cout << kUsage << R"(
  build   writes every bundle and resources/version.txt from content-dir/bundles/src
          into out-dir (default: the current folder)
  check   exit code 1 when a written file in content-dir is out of date
  list    prints a bundle's assets
  --version   the tool's version
  --help, -h  this text

Without a content folder it takes the one the norra player would use:
$NORRA_CONTENT, else the installed or build-tree content beside the program.
)";
}

int List(const std::string& file) {
    std::string error;
    auto b = engine::Bundle::OpenFile(file, &error);
    if (!b) {
        std::cerr << error << "\n";
        return 1;
    }
    for (auto& e : b->entries()) {
        std::cout << kKinds[static_cast<int>(e.kind)] << " " << e.name;
        if (e.kind == engine::BundleAssetKind::Template) {
            std::cout << " <- " << e.templateName;
            for (auto& [k, v] : e.fields) std::cout << " " << k << "=" << v;
        } else {
            std::cout << " " << e.size << " bytes";
            if (e.kind == engine::BundleAssetKind::Picture)
                std::cout << " " << e.width << "x" << e.height;
        }
        std::cout << "\n";
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        Help();
        return 0;
    }
    if (command == "--version") {
        std::cout << "norra-bundle " << NORRA_VERSION << "\n";
        return 0;
    }
    if (command == "list") return argc == 3 ? List(argv[2]) : Usage();
    if (command != "build" && command != "check") return Usage();
    if (argc > (command == "build" ? 4 : 3)) return Usage();

    engine::ContentSearch search;
    if (argc >= 3) search.given = argv[2];
    search.givenAs = "the command line";
    if (const char* env = std::getenv("NORRA_CONTENT"); env && *env) search.fromEnv = env;
    search.programDir = engine::ProgramDir(argv[0]);
    search.besideProgram = NORRA_CONTENT_FROM_PROGRAM;
    const engine::ContentFolder found = engine::FindContentFolder(search);
    if (found.folder.empty()) {
        std::cerr << "norra-bundle: " << found.error;
        if (search.given.empty() && search.fromEnv.empty())
            std::cerr << "; name one on the command line or with NORRA_CONTENT";
        std::cerr << "\n";
        return 2;
    }
    const std::string& content = found.folder;

    engine::ContentBundles built;
    std::vector<std::string> errors;
    if (!engine::BuildContentBundles(content, &built, &errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return 1;
    }
    if (command == "check") {
        auto stale = engine::StaleContentFiles(content, built);
        for (auto& s : stale) std::cerr << "out of date: " << s << "\n";
        if (!stale.empty())
            std::cerr << "run: norra-bundle build " << content << " " << content << "\n";
        return stale.empty() ? 0 : 1;
    }
    // Written where asked, else into the current folder: never back into the
    // content folder unless it is named twice.
    const std::string out =
        std::filesystem::absolute(argc >= 4 ? argv[3] : ".").lexically_normal().string();
    if (!engine::WriteContentBundles(out, built, &errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return 1;
    }
    for (auto& b : built.bundles)
        std::cout << b.tablePath << " " << b.md5 << " " << b.bytes.size() << " bytes -> "
                  << (std::filesystem::path(out) / b.outputFile).string() << "\n";
    return 0;
}
