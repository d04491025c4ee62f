// norra-bundle: writes the project's bundles and the built-in version table from
// the descriptions in <content>/bundles/src, or checks that they are up to date.
//
//   norra-bundle build [content-dir]   write every bundle and resources/version.txt
//   norra-bundle check [content-dir]   exit 1 when a written file is out of date
//   norra-bundle list <bundle-file>    print a bundle's assets
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/bundles/bundle.h"
#include "platform/engine/bundles/bundle_build.h"

namespace {
const char* kKinds[] = {"template", "picture", "text", "bytes"};

int Usage() {
    std::cerr << "usage: norra-bundle build|check [content-dir] | list <bundle-file>\n";
    return 2;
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
    if (command == "list") return argc == 3 ? List(argv[2]) : Usage();
    if (command != "build" && command != "check") return Usage();
    const std::string content = argc >= 3 ? argv[2] : std::string(NORRA_SOURCE_DIR) + "/content";

    engine::ContentBundles built;
    std::vector<std::string> errors;
    if (!engine::BuildContentBundles(content, &built, &errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return 1;
    }
    if (command == "check") {
        auto stale = engine::StaleContentFiles(content, built);
        for (auto& s : stale) std::cerr << "out of date: " << s << "\n";
        if (!stale.empty()) std::cerr << "run: norra-bundle build " << content << "\n";
        return stale.empty() ? 0 : 1;
    }
    if (!engine::WriteContentBundles(content, built, &errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return 1;
    }
    for (auto& b : built.bundles)
        std::cout << b.tablePath << " " << b.md5 << " " << b.bytes.size() << " bytes -> "
                  << b.outputFile << "\n";
    return 0;
}
