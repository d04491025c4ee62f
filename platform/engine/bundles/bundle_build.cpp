/*
 * Turns JSON bundle descriptions into finished bundle bytes in memory, then writes them to the
 * content folder or compares them with what lies there. BuildContentBundles passes each
 * description to BuildOne, sorts the results by name and makes the version table from their MD5s.
 * WriteContentBundles and StaleContentFiles work from that result alone, so a build has to come
 * first. Templates are looked up in TemplateRegistry, so they must be registered before the build
 * starts. Failures are appended to the caller's error list, which is not cleared here.
 */
#include "platform/engine/bundles/bundle_build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/md5.h"
#include "platform/engine/core/resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// False only means that the file could not be opened: an empty file gives true and an empty
// vector. The old contents of `out` are replaced, so callers can reuse one buffer.
bool ReadAll(const fs::path& p, std::vector<unsigned char>* out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Bundle names become file names and URL paths: lower-case letters, digits, "_",
// "-", "." and "/" between non-empty segments.
bool GoodName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == '/'))
            return false;
    size_t start = 0;
    // "a/b" gives "a" (start 0, end 1), then "b" (start 2, end 3), and start 4 ends the loop.
    // "a//b" fails at start 2, where the segment is empty. Refusing "." and ".." keeps a name from
    // stepping out of its output folder.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

// A JSON string is taken without its quotes and any other value as its JSON text, so "3" and 3
// both become 3, and true becomes the word true.
std::string FieldText(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

bool BuildOne(const fs::path& srcDir, const fs::path& file, BuiltBundle* out,
              std::vector<std::string>* errors) {
    JsonErrors found(file.filename().string());
    // An empty `why` means that `found` already holds the reason. Everything gathered so far goes
    // to the caller's list, so errors from earlier assets are not lost when a later one stops the
    // build.
    auto fail = [&](const std::string& why) {
        if (!why.empty()) found.Add("", why);
        errors->insert(errors->end(), found.list().begin(), found.list().end());
        return false;
    };
    std::ifstream in(file);
    // With exceptions turned off, bad JSON comes back as a discarded value. A file that could not
    // be opened ends up there too, so one test covers both.
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (d.is_discarded() || !d.is_object()) return fail("unreadable JSON");
    const JsonAt root(d, found);
    if (!root["bundle"].present()) return fail("no \"bundle\" name");
    auto bundleName = root["bundle"].Get<std::string>();
    if (!bundleName) return fail("");
    out->name = *bundleName;
    if (!GoodName(out->name)) return fail("bad bundle name \"" + out->name + "\"");
    out->shipped = root["shipped"].Or(false);
    out->builtIn = root["builtin"].Or(false);
    out->tablePath = "Android/" + out->name;
    // `builtin` wins over `shipped`. For the name "background/bg_0" the file is
    // "resources/bundles/background/bg_0" when built in,
    // "bundles/streaming/Android/background/bg_0" when shipped, and otherwise
    // "bundles/server/norra/Android/background/bg_0".
    out->outputFile = out->builtIn ? std::string(ContentBundles::kBuiltInFolder) + "/" + out->name
                                   : std::string(out->shipped ? ContentBundles::kShippedFolder
                                                              : ContentBundles::kServerFolder) +
                                         (out->shipped ? "/" : "/norra/") + out->tablePath;
    BundleWriter w;
    for (const JsonAt& a : root["assets"].Elements()) {
        if (!a.IsObject()) continue;
        auto assetName = a["name"].Need<std::string>();
        if (!assetName) continue;
        const std::string& name = *assetName;
        std::string error;
        bool ok = false;
        // The first key present decides the asset's kind, in the order template, picture, file,
        // text, model; the others are then ignored.
        if (a["template"].present()) {
            const auto tpl = a["template"].Get<std::string>();
            // Going on to the next asset instead of returning lets later ones be checked as well;
            // the test of `found` after the loop then fails the description.
            if (!tpl) continue;
            if (!TemplateRegistry::Find(*tpl)) return fail("template not registered: " + *tpl);
            std::vector<std::pair<std::string, std::string>> fields;
            for (const auto& [k, v] : a["fields"].Members())
                fields.emplace_back(k, FieldText(*v.value()));
            ok = w.AddTemplate(name, *tpl, std::move(fields), &error);
        } else if (a["picture"].present() || a["file"].present()) {
            const bool picture = a["picture"].present();
            const auto rel = a[picture ? "picture" : "file"].Get<std::string>();
            if (!rel) continue;
            // The ".." test looks at the whole text, so a file called "a..b.png" is refused too. A
            // leading "/" is refused because joining srcDir with an absolute path would drop
            // srcDir.
            if (rel->find("..") != std::string::npos || rel->empty() || rel->front() == '/')
                return fail("file of " + name + " must be inside bundles/src");
            std::vector<unsigned char> bytes;
            if (!ReadAll(srcDir / *rel, &bytes)) return fail("cannot read " + *rel);
            ok = picture ? w.AddPicture(name, std::move(bytes), &error)
                         : w.AddBytes(name, std::move(bytes), &error);
        } else if (a["text"].present()) {
            ok = w.AddText(name, FieldText(*a["text"].value()), &error);
        } else if (a["model"].present()) {
            // A model is described in place, or in a file beside the descriptions.
            const nlohmann::json& m = *a["model"].value();
            std::string json;
            if (m.is_string()) {
                const std::string rel = m.get<std::string>();
                if (rel.find("..") != std::string::npos || rel.empty() || rel.front() == '/')
                    return fail("file of " + name + " must be inside bundles/src");
                std::vector<unsigned char> bytes;
                if (!ReadAll(srcDir / rel, &bytes)) return fail("cannot read " + rel);
                json.assign(bytes.begin(), bytes.end());
            } else {
                json = m.dump();
            }
            ok = w.AddModel(name, json, &error);
        } else {
            return fail("asset " + name + " has no template, picture, file, text or model");
        }
        if (!ok) return fail(error);
    }
    // A member of the wrong type fails the description, after every such member is named.
    if (!found.empty()) return fail("");
    out->bytes = w.Write();
    out->md5 = Md5Hex(out->bytes);
    return true;
}

// Writes to a ".tmp" file beside the target and renames it over the target, so readers don't see
// the file while it is being filled. Being in the same folder keeps the rename on one file system.
// An error from creating the folders isn't tested, since opening the temporary file then fails and
// reports it.
bool WriteFileWhole(const fs::path& p, const std::string& data, std::string* error) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            *error = "cannot write " + tmp.string();
            return false;
        }
    }
    fs::rename(tmp, p, ec);
    if (ec) {
        *error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}
}  // namespace

// One bad description doesn't stop the others, so a single run reports the errors of them all.
// After a false return `out` can still hold the bundles that did build.
bool BuildContentBundles(const std::string& contentDir, ContentBundles* out,
                         std::vector<std::string>* errors) {
    out->bundles.clear();
    out->versionTable.clear();
    const fs::path src = fs::path(contentDir) / ContentBundles::kSourceFolder;
    std::error_code ec;
    if (!fs::is_directory(src, ec)) {
        errors->push_back("no folder " + src.string());
        return false;
    }
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(src, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the order of errors, and which of two
    // same-named descriptions gets reported, the same on every run.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (auto& f : files) {
        BuiltBundle b;
        if (!BuildOne(src, f, &b, errors)) {
            ok = false;
            continue;
        }
        for (auto& other : out->bundles)
            if (other.name == b.name) {
                errors->push_back(f.filename().string() + ": bundle described twice: " + b.name);
                ok = false;
            }
        out->bundles.push_back(std::move(b));
    }
    // Ordered by bundle name, not by description file name, so renaming a description leaves the
    // version table's lines in place.
    std::sort(out->bundles.begin(), out->bundles.end(),
              [](const BuiltBundle& a, const BuiltBundle& b) { return a.name < b.name; });
    // Built-in bundles are part of the program's resources, not versioned downloads.
    for (auto& b : out->bundles)
        if (!b.builtIn) out->versionTable += b.tablePath + ":" + b.md5 + "\n";
    return ok;
}

// Carries on after a file that fails, so `errors` gets an entry for each one.
bool WriteContentBundles(const std::string& contentDir, const ContentBundles& built,
                         std::vector<std::string>* errors) {
    bool ok = true;
    std::string error;
    for (auto& b : built.bundles)
        if (!WriteFileWhole(fs::path(contentDir) / b.outputFile,
                            std::string(b.bytes.begin(), b.bytes.end()), &error)) {
            errors->push_back(error);
            ok = false;
        }
    if (!WriteFileWhole(fs::path(contentDir) / ContentBundles::kVersionTable, built.versionTable,
                        &error)) {
        errors->push_back(error);
        ok = false;
    }
    return ok;
}

// A file that is missing or can't be opened counts as stale. Only paths that `built` would write
// are looked at, and they are listed relative to the content folder, with the version table last.
std::vector<std::string> StaleContentFiles(const std::string& contentDir,
                                           const ContentBundles& built) {
    std::vector<std::string> stale;
    std::vector<unsigned char> have;
    for (auto& b : built.bundles)
        if (!ReadAll(fs::path(contentDir) / b.outputFile, &have) || have != b.bytes)
            stale.push_back(b.outputFile);
    if (!ReadAll(fs::path(contentDir) / ContentBundles::kVersionTable, &have) ||
        std::string(have.begin(), have.end()) != built.versionTable)
        stale.push_back(ContentBundles::kVersionTable);
    return stale;
}

}  // namespace engine
