#include "platform/engine/bundles/bundle_build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/md5.h"
#include "platform/engine/core/resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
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
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string FieldText(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

bool BuildOne(const fs::path& srcDir, const fs::path& file, BuiltBundle* out,
              std::vector<std::string>* errors) {
    const std::string where = file.filename().string() + ": ";
    auto fail = [&](const std::string& why) {
        errors->push_back(where + why);
        return false;
    };
    std::ifstream in(file);
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (d.is_discarded() || !d.is_object()) return fail("unreadable JSON");
    if (!d.contains("bundle") || !d["bundle"].is_string()) return fail("no \"bundle\" name");
    out->name = d["bundle"].get<std::string>();
    if (!GoodName(out->name)) return fail("bad bundle name \"" + out->name + "\"");
    out->shipped = d.value("shipped", false);
    out->tablePath = "Android/" + out->name;
    out->outputFile =
        std::string(out->shipped ? ContentBundles::kShippedFolder : ContentBundles::kServerFolder) +
        (out->shipped ? "/" : "/norra/") + out->tablePath;
    BundleWriter w;
    const nlohmann::json assets = d.value("assets", nlohmann::json::array());
    if (!assets.is_array()) return fail("\"assets\" is no list");
    for (auto& a : assets) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
            return fail("an asset without a name");
        const std::string name = a["name"].get<std::string>();
        std::string error;
        bool ok = false;
        if (a.contains("template")) {
            const std::string tpl =
                a["template"].is_string() ? a["template"].get<std::string>() : "";
            if (!TemplateRegistry::Find(tpl)) return fail("template not registered: " + tpl);
            std::vector<std::pair<std::string, std::string>> fields;
            if (a.contains("fields")) {
                if (!a["fields"].is_object()) return fail("fields of " + name + " are no record");
                for (auto& [k, v] : a["fields"].items()) fields.emplace_back(k, FieldText(v));
            }
            ok = w.AddTemplate(name, tpl, std::move(fields), &error);
        } else if (a.contains("picture") || a.contains("file")) {
            const bool picture = a.contains("picture");
            const auto& ref = picture ? a["picture"] : a["file"];
            if (!ref.is_string()) return fail("file of " + name + " is no path");
            std::string rel = ref.get<std::string>();
            if (rel.find("..") != std::string::npos || rel.empty() || rel.front() == '/')
                return fail("file of " + name + " must be inside bundles/src");
            std::vector<unsigned char> bytes;
            if (!ReadAll(srcDir / rel, &bytes)) return fail("cannot read " + rel);
            ok = picture ? w.AddPicture(name, std::move(bytes), &error)
                         : w.AddBytes(name, std::move(bytes), &error);
        } else if (a.contains("text")) {
            ok = w.AddText(name, FieldText(a["text"]), &error);
        } else {
            return fail("asset " + name + " has no template, picture, file or text");
        }
        if (!ok) return fail(error);
    }
    out->bytes = w.Write();
    out->md5 = Md5Hex(out->bytes);
    return true;
}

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
    std::sort(out->bundles.begin(), out->bundles.end(),
              [](const BuiltBundle& a, const BuiltBundle& b) { return a.name < b.name; });
    for (auto& b : out->bundles) out->versionTable += b.tablePath + ":" + b.md5 + "\n";
    return ok;
}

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
