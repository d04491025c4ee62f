/*
 * Turns asset names into shared asset objects and runs a queue of deferred loads. A lookup tries
 * the registered assets, then the process-wide templates, then files under the content root, and
 * finally the bundles found there, stopping at the first match. A deferred load is a stored
 * producer that does its work synchronously when it is completed, so the frame tick, a manual
 * completion and a full drain share one path. The asset map and the pending list belong to each
 * Resources instance, while templates are shared by all.
 */
#include "platform/engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace engine {

namespace {
// Built on first use, so registrars in other translation units can run during static
// initialisation in any order.
std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> r;
    return r;
}
}  // namespace

void TemplateRegistry::Register(Template tpl) {
    std::string name = tpl.name;
    // A later template of the same name replaces the earlier one.
    Registry()[name] = std::move(tpl);
}

// The pointer stays usable while other names are registered, because map nodes do not move.
const Template* TemplateRegistry::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

void Resources::AddText(const std::string& name, std::string text) {
    auto a = std::make_shared<TextAsset>();
    a->name = name;
    a->text = std::move(text);
    assets_[name] = a;
}

void Resources::AddAsset(AssetPtr asset) {
    if (asset) assets_[asset->name] = asset;
}

// Template and file results are not stored in assets_, so repeated calls build separate objects.
AssetPtr Resources::Load(const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second;
    if (const Template* tpl = TemplateRegistry::Find(name)) {
        auto a = std::make_shared<TemplateAsset>();
        a->name = name;
        a->tpl = *tpl;
        return a;
    }
    // A shipped file under resources/, by name with or without an extension.
    const std::string& root = rt_.contentRoot();
    // Either condition ends the whole search, bundles included; even "a..b" is refused.
    if (root.empty() || name.find("..") != std::string::npos) return nullptr;
    namespace fs = std::filesystem;
    fs::path base = fs::path(root) / "resources";
    std::error_code ec;
    // The bare name goes first so that "intro.json" matches exactly; for "intro", a .txt file wins
    // over a .json one.
    for (const char* ext : {"", ".txt", ".json", ".png", ".bytes"}) {
        fs::path p = base / (name + ext);
        auto read = ReadFile(p);
        if (!read) continue;
        std::string data = std::move(*read);
        // Taken from the path rather than the loop's suffix, so a request for "logo.png" is also
        // recognised as a picture.
        std::string e = p.extension().string();
        if (e == ".png") {
            auto s = std::make_shared<SpriteAsset>();
            s->name = name;
            s->bytes.assign(data.begin(), data.end());
            // PNG header: width and height are big-endian at bytes 16..23.
            if (data.size() >= 24) {
                // Bytes 00 00 01 40 give 256 + 64 = 320. The unsigned casts stop bytes above 127
                // from sign-extending. A shorter file still yields a sprite, with size 0 by 0.
                auto be = [&](size_t at) {
                    return (static_cast<unsigned char>(data[at]) << 24) |
                           (static_cast<unsigned char>(data[at + 1]) << 16) |
                           (static_cast<unsigned char>(data[at + 2]) << 8) |
                           static_cast<unsigned char>(data[at + 3]);
                };
                s->width = static_cast<int>(be(16));
                s->height = static_cast<int>(be(20));
            }
            return s;
        }
        auto t = std::make_shared<TextAsset>();
        t->name = name;
        t->text = std::move(data);
        return t;
    }
    return LoadFromBuiltInBundles(name);
}

// The built-in bundles are opened once, the first time a name is not found
// elsewhere; a later bundle does not hide an earlier one's asset of the same name.
AssetPtr Resources::LoadFromBuiltInBundles(const std::string& name) {
    if (!builtInMounted_ && !rt_.contentRoot().empty()) {
        // Set before scanning, so a failed scan is not repeated; an empty root leaves it unset and
        // a later call can still mount.
        builtInMounted_ = true;
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path dir = fs::path(rt_.contentRoot()) / "resources" / "bundles";
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        // Directory order is unspecified; sorting makes the winner among duplicate names
        // repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::string error;
            auto bundle = Bundle::OpenFile(f.string(), &error);
            if (!bundle) {
                Log::Error("built-in bundle unreadable: " + error);
                continue;
            }
            for (const auto& e : bundle->entries()) builtIn_.emplace(e.name, bundle);
        }
    }
    auto it = builtIn_.find(name);
    return it == builtIn_.end() ? nullptr : it->second->LoadAsset(name);
}

bool Resources::InBuiltInBundle(const std::string& name) {
    LoadFromBuiltInBundles("");
    return builtIn_.count(name) > 0;
}

// Storing the asset keeps the returned raw pointer valid until that name is registered again.
// Assets of other types give nullptr and are not stored.
TextAsset* Resources::LoadText(const std::string& name) {
    auto a = Load(name);
    auto* t = dynamic_cast<TextAsset*>(a.get());
    if (t) assets_[name] = a;  // keep it alive as a built-in asset
    return t;
}

int Resources::LoadAsync(const std::string& name, std::function<void(AssetPtr)> done) {
    // The name is looked up at completion, so an asset registered after the request is still
    // found.
    return LoadAsyncWith(
        name, [this, name] { return Load(name); }, std::move(done));
}

int Resources::LoadAsyncWith(const std::string& label, std::function<AssetPtr()> produce,
                             std::function<void(AssetPtr)> done) {
    int id = nextId_++;
    pending_.push_back({id, label, rt_.time().frameCount, std::move(produce), std::move(done)});
    return id;
}

// The entry stays queued and its producer still runs.
void Resources::CancelLoad(int id) {
    for (auto& l : pending_)
        if (l.id == id) l.done = nullptr;
}

std::vector<Resources::Pending> Resources::PendingLoads() const {
    std::vector<Pending> out;
    for (auto& l : pending_) out.push_back({l.id, l.name});
    return out;
}

void Resources::Finish(Load_ load) {
    AssetPtr a = load.produce ? load.produce() : nullptr;
    if (!a) Log::Warning("resource not found: " + load.name);
    if (load.done) load.done(a);
}

bool Resources::CompleteLoad(int id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](auto& l) { return l.id == id; });
    if (it == pending_.end()) return false;
    Load_ l = std::move(*it);
    // Removed before the callback runs, since that callback may queue or complete loads and so
    // invalidate the iterator.
    pending_.erase(it);
    Finish(std::move(l));
    return true;
}

void Resources::CompleteAll() {
    while (!pending_.empty()) CompleteLoad(pending_.front().id);
}

void Resources::CompleteDue() {
    if (mode_ != LoadCompletion::NextFrame) return;
    const long long frame = rt_.time().frameCount;
    // Ids are collected first because callbacks can change pending_. A load requested in frame 7
    // is due from frame 8, and one already completed by an earlier callback is skipped.
    std::vector<int> due;
    for (auto& l : pending_)
        if (l.frame < frame) due.push_back(l.id);
    for (int id : due) CompleteLoad(id);
}

}  // namespace engine
