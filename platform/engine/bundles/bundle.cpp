/*
 * Reads and writes bundles: one block of bytes holding a fixed header, a JSON manifest naming the
 * assets, and their payloads back to back. Opening checks the whole manifest and each payload's
 * range once, then keeps only the payload bytes, so loading an asset can slice them without
 * further range checks. Loading builds a separate asset object by kind; template entries have no
 * payload and instead wrap a registered template with field values. The writer applies matching
 * checks as assets are added and lays everything out at the end. Asynchronous opens and loads go
 * through Resources and report to a callback.
 */
#include "platform/engine/bundles/bundle.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/core/json_member.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/model.h"

namespace engine {

namespace {
constexpr char kMagic[8] = {'N', 'O', 'R', 'R', 'A', 'B', 'D', 'L'};
// Open refuses any other number, so a change of the layout that old readers cannot follow needs a
// new one.
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kHeaderSize = 16;  // magic, format version, manifest length

// These words are stored in the manifest, so changing one makes bundles already written with it
// unreadable.
const char* KindName(BundleAssetKind k) {
    switch (k) {
        case BundleAssetKind::Template:
            return "template";
        case BundleAssetKind::Picture:
            return "picture";
        case BundleAssetKind::Text:
            return "text";
        case BundleAssetKind::Bytes:
            return "bytes";
        case BundleAssetKind::Model:
            return "model";
    }
    return "bytes";
}

// Inverts KindName by trying each kind, so the two cannot disagree. A new kind must be added to
// this list as well as to the switch, or Open refuses it. On false, `out` is left untouched.
bool KindFromName(const std::string& s, BundleAssetKind* out) {
    for (auto k : {BundleAssetKind::Template, BundleAssetKind::Picture, BundleAssetKind::Text,
                   BundleAssetKind::Bytes, BundleAssetKind::Model})
        if (s == KindName(k)) {
            *out = k;
            return true;
        }
    return false;
}

// Little-endian whatever the machine: bytes 10 01 00 00 (hex) give 0x0110 = 272. The caller checks
// that four bytes are there.
uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The mirror of ReadU32, lowest byte first: 272 is appended as 10 01 00 00 (hex).
void WriteU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Always false, so a caller can set the reason and refuse in one return statement.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Puts a bundle entry's field values into the copy's components.
void ApplyFields(Object& root, const std::string& templateName,
                 const std::vector<std::pair<std::string, std::string>>& fields) {
    for (auto& [key, value] : fields) {
        Object* target = &root;
        std::string field = key;
        // The last colon splits the key: "Panel:text" sets `text` on what Find gives for "Panel".
        // A key without a colon is a field of the root itself.
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            target = root.Find(key.substr(0, colon));
            field = key.substr(colon + 1);
        }
        bool taken = false;
        // The call stands before `|| taken` so that every component is offered the value, even
        // after one has accepted it. A missing child and a field nobody takes end in the same
        // warning, and the remaining fields are still applied.
        if (target)
            for (auto* c : target->GetComponents<BundleFieldTarget>())
                taken = c->SetBundleField(field, value) || taken;
        if (!taken) Log::Warning("bundle field not taken: " + templateName + " " + key);
    }
}
}  // namespace

// Reads only the start of the file: 8 signature bytes, then the IHDR chunk with its length at 8,
// its type at 12, width at 16 and height at 20, hence the 24-byte minimum. The picture data itself
// is not checked. On false, width and height are left as they were.
bool ReadPngSize(const unsigned char* data, size_t size, int* width, int* height) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(data, kSig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian, the reverse of the bundle's own: 00 00 01 00 (hex) is 256.
    auto be = [&](size_t at) {
        return (static_cast<uint32_t>(data[at]) << 24) |
               (static_cast<uint32_t>(data[at + 1]) << 16) |
               (static_cast<uint32_t>(data[at + 2]) << 8) | static_cast<uint32_t>(data[at + 3]);
    };
    uint32_t w = be(16), h = be(20);
    // Sizes above 0x7fffffff would not fit the int results, and PNG allows no zero width or
    // height.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// ---- Bundle ----

std::shared_ptr<Bundle> Bundle::Open(std::vector<unsigned char> bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Bundle> {
        if (error) *error = "not a bundle: " + why;
        return nullptr;
    };
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 8) != 0)
        return fail("no bundle header");
    if (ReadU32(bytes.data() + 8) != kFormatVersion) return fail("unknown format version");
    const uint64_t manifestSize = ReadU32(bytes.data() + 12);
    // The header check above guarantees at least kHeaderSize bytes, so the subtraction cannot
    // wrap.
    if (manifestSize > bytes.size() - kHeaderSize) return fail("manifest runs past the end");
    const char* mp = reinterpret_cast<const char*>(bytes.data() + kHeaderSize);
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next line tests.
    nlohmann::json manifest = nlohmann::json::parse(mp, mp + manifestSize, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) return fail("unreadable manifest");
    auto assets = manifest.find("assets");
    if (assets == manifest.end() || !assets->is_array()) return fail("manifest has no asset list");

    JsonErrors errors("manifest");
    const JsonAt root(manifest, errors);
    // The first member of the wrong type refuses the bundle.
    auto wrong = [&] { return fail(errors.list().front()); };
    auto b = std::make_shared<Bundle>();
    const uint64_t dataStart = kHeaderSize + manifestSize;
    const uint64_t dataSize = bytes.size() - dataStart;
    b->entries_.reserve(assets->size());
    b->index_.reserve(assets->size());
    for (const JsonAt& a : root["assets"].Elements()) {
        if (!a.value()->is_object()) return fail("an asset entry is no record");
        Entry e;
        e.name = a["name"].Or(std::string());
        // Looked at before the value is used, so a member of the wrong type is reported as that
        // and not as missing. The same order is kept for the members below.
        if (!errors.empty()) return wrong();
        if (e.name.empty()) return fail("an asset has no name");
        // The index gets the position the entry will take once it is pushed at the end of this
        // pass. Any way out in between drops the whole bundle, so the index and the entries never
        // differ in one that is returned.
        if (!b->index_.emplace(e.name, b->entries_.size()).second)
            return fail("asset named twice: " + e.name);
        const std::string kind = a["kind"].Or(std::string());
        if (!errors.empty()) return wrong();
        if (!KindFromName(kind, &e.kind)) return fail("unknown kind of " + e.name);
        if (e.kind == BundleAssetKind::Template) {
            e.templateName = a["template"].Or(std::string());
            if (!errors.empty()) return wrong();
            if (e.templateName.empty()) return fail("template entry without a template: " + e.name);
            for (const auto& [k, v] : a["fields"].Members())
                if (auto value = v.Get<std::string>()) e.fields.emplace_back(k, std::move(*value));
            if (!errors.empty()) return wrong();
        } else {
            e.offset = a["offset"].Or(uint64_t{0});
            e.size = a["size"].Or(uint64_t{0});
            if (!errors.empty()) return wrong();
            // Compares by subtraction because offset + size could overflow 64 bits. With 100 data
            // bytes, offset 90 and size 20 fail since 20 > 10, while offset 100 with size 0
            // passes.
            if (e.offset > dataSize || e.size > dataSize - e.offset)
                return fail("data of " + e.name + " runs past the end");
            // The size comes from the picture itself; width and height in the manifest are not
            // consulted. The range check has to come first, as this reads the payload.
            if (e.kind == BundleAssetKind::Picture &&
                !ReadPngSize(bytes.data() + dataStart + e.offset, e.size, &e.width, &e.height))
                return fail("picture " + e.name + " is no PNG");
        }
        b->entries_.push_back(std::move(e));
    }
    // Offsets count from the start of the payloads, so once header and manifest are cut off they
    // index data_ directly.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(dataStart));
    b->data_ = std::move(bytes);
    return b;
}

std::shared_ptr<Bundle> Bundle::OpenFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    // The stream-buffer iterators take every byte, whitespace included. The extra parentheses
    // around the first one keep the line from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto b = Open(std::move(bytes), error);
    if (b) b->name = path;
    return b;
}

// The pointer goes into the bundle's own entry list, so it is good only while the bundle lives.
// Unload leaves the entries in place, and names are still found after it.
const Bundle::Entry* Bundle::Find(const std::string& assetName) const {
    auto it = index_.find(assetName);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Gives nullptr after Unload, for an unknown name, for a template that is not registered and for a
// model that does not parse; the last two also log a warning. Payloads are copied into the asset,
// so it outlives both Unload and the bundle.
AssetPtr Bundle::LoadAsset(const std::string& assetName) const {
    if (!open_) return nullptr;
    const Entry* e = Find(assetName);
    if (!e) return nullptr;
    auto begin = data_.begin() + static_cast<std::ptrdiff_t>(e->offset);
    auto end = begin + static_cast<std::ptrdiff_t>(e->size);
    switch (e->kind) {
        case BundleAssetKind::Template: {
            // Looked up at load time, not when the bundle opens, so a bundle may be opened before
            // its templates are registered.
            const Template* base = TemplateRegistry::Find(e->templateName);
            if (!base) {
                Log::Warning("bundle template not registered: " + e->templateName);
                return nullptr;
            }
            auto t = std::make_shared<TemplateAsset>();
            t->name = e->name;
            t->tpl.name = e->name;
            t->tpl.active = base->active;
            // The lambda holds its own copies of the build function and the fields, so it needs
            // neither the bundle nor the registry later. The base build runs first because
            // ApplyFields looks for the children and components it creates.
            t->tpl.build = [build = base->build, tplName = e->templateName,
                            fields = e->fields](Object& root) {
                if (build) build(root);
                ApplyFields(root, tplName, fields);
            };
            return t;
        }
        case BundleAssetKind::Picture: {
            auto s = std::make_shared<SpriteAsset>();
            s->name = e->name;
            s->width = e->width;
            s->height = e->height;
            s->bytes.assign(begin, end);
            return s;
        }
        case BundleAssetKind::Text: {
            auto t = std::make_shared<TextAsset>();
            t->name = e->name;
            t->text.assign(begin, end);
            return t;
        }
        case BundleAssetKind::Bytes: {
            auto b = std::make_shared<BytesAsset>();
            b->name = e->name;
            b->bytes.assign(begin, end);
            return b;
        }
        case BundleAssetKind::Model: {
            std::string error;
            // A model comes out as a TemplateAsset too, so callers can treat it just like a
            // template entry.
            auto model = ModelDescriptor::Parse(std::string(begin, end), &error, e->name);
            if (!model) {
                Log::Warning("bundle model unreadable: " + error);
                return nullptr;
            }
            auto t = std::make_shared<TemplateAsset>();
            t->name = e->name;
            t->tpl = model->AsTemplate(e->name);
            return t;
        }
    }
    return nullptr;
}

void Bundle::Unload() {
    open_ = false;
    data_.clear();
    // clear() alone keeps the capacity; this asks the vector to give the memory back.
    data_.shrink_to_fit();
}

int OpenBundleAsync(Resources& resources, const std::string& path,
                    std::function<void(std::shared_ptr<Bundle>)> done) {
    // Wraps the callback of the variant below and drops the reason; a failed open arrives here as
    // a null bundle.
    return OpenBundleAsyncWithError(
        resources, path, [done = std::move(done)](std::shared_ptr<Bundle> b, const std::string&) {
            if (done) done(std::move(b));
        });
}

int OpenBundleAsyncWithError(
    Resources& resources, const std::string& path,
    std::function<void(std::shared_ptr<Bundle>, const std::string& error)> done) {
    // The open and its completion are one load, so the reason travels beside it.
    auto error = std::make_shared<std::string>();
    return resources.LoadAsyncWith(
        "bundle " + path,
        [path, error]() -> AssetPtr {
            auto b = Bundle::OpenFile(path, error.get());
            if (!b) Log::Warning(*error);
            return b;
        },
        [done = std::move(done), error](AssetPtr a) {
            auto b = std::dynamic_pointer_cast<Bundle>(a);
            // The callback gets either a bundle with an empty reason or no bundle with the reason.
            if (done) done(b, b ? std::string() : *error);
        });
}

int LoadBundleAssetAsync(Resources& resources, std::shared_ptr<Bundle> bundle,
                         const std::string& assetName, std::function<void(AssetPtr)> done) {
    const std::string label = (bundle ? bundle->name : std::string("?")) + " => " + assetName;
    // The captured pointer keeps the bundle alive until the load has run. A null bundle is
    // labelled "?" and completes with no asset, as does one unloaded in the meantime.
    return resources.LoadAsyncWith(
        label, [bundle, assetName]() { return bundle ? bundle->LoadAsset(assetName) : nullptr; },
        std::move(done));
}

// ---- BundleWriter ----

bool BundleWriter::Add(Item item, std::string* error) {
    if (item.entry.name.empty()) return Fail(error, "an asset needs a name");
    if (!names_.insert(item.entry.name).second)
        return Fail(error, "asset named twice: " + item.entry.name);
    items_.push_back(std::move(item));
    return true;
}

bool BundleWriter::AddTemplate(const std::string& name, const std::string& templateName,
                               std::vector<std::pair<std::string, std::string>> fields,
                               std::string* error) {
    // Tested before Add, so a refused entry does not use up its name and can be added again once
    // corrected. Pictures and models are checked ahead of Add in the same way.
    if (templateName.empty()) return Fail(error, "template entry without a template: " + name);
    Item item;
    item.entry.name = name;
    item.entry.kind = BundleAssetKind::Template;
    item.entry.templateName = templateName;
    item.entry.fields = std::move(fields);
    return Add(std::move(item), error);
}

bool BundleWriter::AddPicture(const std::string& name, std::vector<unsigned char> png,
                              std::string* error) {
    Item item;
    item.entry.name = name;
    item.entry.kind = BundleAssetKind::Picture;
    if (!ReadPngSize(png.data(), png.size(), &item.entry.width, &item.entry.height))
        return Fail(error, "picture " + name + " is no PNG");
    item.payload = std::move(png);
    return Add(std::move(item), error);
}

bool BundleWriter::AddText(const std::string& name, const std::string& text, std::string* error) {
    Item item;
    item.entry.name = name;
    item.entry.kind = BundleAssetKind::Text;
    item.payload.assign(text.begin(), text.end());
    return Add(std::move(item), error);
}

bool BundleWriter::AddModel(const std::string& name, const std::string& json, std::string* error) {
    std::string why;
    // Parsed only to refuse a bad model while writing; the JSON text is stored as given and parsed
    // again on each load.
    if (!ModelDescriptor::Parse(json, &why, name)) return Fail(error, "model unreadable: " + why);
    Item item;
    item.entry.name = name;
    item.entry.kind = BundleAssetKind::Model;
    item.payload.assign(json.begin(), json.end());
    return Add(std::move(item), error);
}

bool BundleWriter::AddBytes(const std::string& name, std::vector<unsigned char> bytes,
                            std::string* error) {
    Item item;
    item.entry.name = name;
    item.entry.kind = BundleAssetKind::Bytes;
    item.payload = std::move(bytes);
    return Add(std::move(item), error);
}

// Changes nothing in the writer, so more assets can be added and the bundle written again.
std::vector<unsigned char> BundleWriter::Write() const {
    std::vector<const Item*> sorted;
    for (auto& i : items_) sorted.push_back(&i);
    // Sorted by name, so the same assets give the same bytes in whatever order they were added.
    // Add keeps names unique, so no ties are left to chance. Pointers are sorted to avoid copying
    // payloads.
    std::sort(sorted.begin(), sorted.end(),
              [](const Item* a, const Item* b) { return a->entry.name < b->entry.name; });
    nlohmann::json assets = nlohmann::json::array();
    std::vector<unsigned char> data;
    for (const Item* i : sorted) {
        const Bundle::Entry& e = i->entry;
        nlohmann::json a;
        a["name"] = e.name;
        a["kind"] = KindName(e.kind);
        if (e.kind == BundleAssetKind::Template) {
            a["template"] = e.templateName;
            nlohmann::json fields = nlohmann::json::object();
            // A key given twice keeps its last value. The default nlohmann object is ordered by
            // key, so fields are written in that order and not in the order they were added.
            for (auto& [k, v] : e.fields) fields[k] = v;
            if (!fields.empty()) a["fields"] = fields;
        } else {
            // Taken before the payload is appended: after payloads of 10 and 5 bytes the offsets
            // so far are 0 and 10, and the next is 15.
            a["offset"] = static_cast<uint64_t>(data.size());
            a["size"] = static_cast<uint64_t>(i->payload.size());
            if (e.kind == BundleAssetKind::Picture) {
                a["width"] = e.width;
                a["height"] = e.height;
            }
            data.insert(data.end(), i->payload.begin(), i->payload.end());
        }
        assets.push_back(std::move(a));
    }
    nlohmann::json manifest;
    manifest["assets"] = std::move(assets);
    const std::string text = manifest.dump();
    // The order Open expects: 8 magic bytes, format version, manifest length, manifest, payloads.
    // The manifest can be dumped only when all payloads are placed, since it carries their
    // offsets.
    std::vector<unsigned char> out(kMagic, kMagic + 8);
    WriteU32(out, kFormatVersion);
    WriteU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace engine
