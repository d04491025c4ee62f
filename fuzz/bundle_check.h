#pragma once
// Opens bundle bytes the way a loader does and takes every asset out of the
// bundle: Open refuses with a reason, or every payload lies inside the file and
// every entry loads; a template entry of the registered "FuzzHolder" is built,
// so its field values reach the components of the copy and its children.
#include <memory>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"

namespace fuzz {

class FieldHolder : public engine::Component, public engine::BundleFieldTarget {
  public:
    bool SetBundleField(const std::string& field, const std::string& value) override {
        taken += field.size() + value.size();
        return field == "speed" || field == "name";
    }
    size_t taken = 0;
};

inline engine::Runtime& BundleRuntime() {
    static engine::Runtime* rt = [] {
        auto* r = new engine::Runtime();
        engine::TemplateRegistry::Register(
            {"FuzzHolder", [](engine::Object& root) {
                 root.AddComponent<FieldHolder>();
                 auto* child = root.runtime().CreateObject("Child", &root);
                 child->AddComponent<FieldHolder>();
                 root.runtime().CreateObject("Grand", child)->AddComponent<FieldHolder>();
             }});
        return r;
    }();
    return *rt;
}

inline void CheckBundle(std::vector<unsigned char> bytes) {
    engine::Runtime& rt = BundleRuntime();
    const size_t fileSize = bytes.size();
    std::string error;
    auto bundle = engine::Bundle::Open(std::move(bytes), &error);
    if (!bundle) {
        FuzzCheck(!error.empty(), "a refused bundle has a reason");
        return;
    }
    for (auto& e : bundle->entries()) {
        FuzzCheck(e.offset <= fileSize && e.size <= fileSize - e.offset,
                  "a payload lies inside the file");
        FuzzCheck(bundle->Find(e.name) == &e, "entry names are unique");
        engine::AssetPtr asset = bundle->LoadAsset(e.name);
        if (e.kind != engine::BundleAssetKind::Template) {
            FuzzCheck(asset != nullptr, "a payload entry loads");
            continue;
        }
        if (auto t = std::dynamic_pointer_cast<engine::TemplateAsset>(asset))
            if (engine::Object* copy = rt.Instantiate(t->tpl)) rt.DestroyImmediate(copy);
    }
    bundle->Unload();
    for (auto& e : bundle->entries())
        FuzzCheck(bundle->LoadAsset(e.name) == nullptr, "a closed bundle loads nothing");
}

}  // namespace fuzz
