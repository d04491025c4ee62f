#pragma once
// Built-in resources: named templates (C++ factories that build an object tree
// with its editor-set field values), text assets and pictures, and
// asynchronous loads that complete on a later frame in an order tests choose.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Bundle;
class Object;
class Runtime;

/// An object template. `build` fills the root (created inactive, named after the
/// template) with children, components and field values; the root is then
/// activated when `active` is set, which runs the awake hooks.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;
    bool active = true;
};

/// Templates known by name, registered by each subsystem at load.
class TemplateRegistry {
  public:
    static void Register(Template tpl);
    static const Template* Find(const std::string& name);
    static std::vector<std::string> Names();
};

/// Registers a template at static-initialisation time.
struct TemplateRegistrar {
    TemplateRegistrar(std::string name, std::function<void(Object&)> build, bool active = true) {
        TemplateRegistry::Register({std::move(name), std::move(build), active});
    }
};

/// Base of everything a load can produce.
struct Asset {
    virtual ~Asset() = default;
    std::string name;
};
struct TemplateAsset : Asset {
    Template tpl;
};
struct TextAsset : Asset {
    std::string text;
};
struct BytesAsset : Asset {
    std::vector<unsigned char> bytes;
};
/// A picture; the headless engine keeps its size and, when loaded from a file, its bytes.
struct SpriteAsset : Asset {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    /// The picture's pixels (RGBA, top row first) once something drew it from `bytes`
    /// (a picture's file); kept so it is decoded once.
    mutable std::vector<unsigned char> decoded;
    mutable bool decodeFailed = false;
};
using AssetPtr = std::shared_ptr<Asset>;

/// How asynchronous loads complete.
enum class LoadCompletion {
    NextFrame,  // each load completes at the start of the next frame, in request order
    Manual      // loads wait until a test completes them (CompleteLoad / CompleteAll)
};

class Resources {
  public:
    explicit Resources(Runtime& rt) : rt_(rt) {}

    /// Adds a built-in text asset (the shipped content adds its own at start).
    void AddText(const std::string& name, std::string text);
    void AddAsset(AssetPtr asset);
    /// A built-in asset by name: registered text, a registered template, a file
    /// under the content root's "resources/" folder, or an asset of a built-in bundle
    /// (the bundles under "resources/bundles/"); nullptr when none.
    AssetPtr Load(const std::string& name);
    TextAsset* LoadText(const std::string& name);
    /// True when a built-in bundle holds an asset of that name.
    bool InBuiltInBundle(const std::string& name);

    /// Starts an asynchronous load; the callback gets the asset, or nullptr when the
    /// name is unknown. Returns an id for CancelLoad and for CompleteLoad.
    int LoadAsync(const std::string& name, std::function<void(AssetPtr)> done);
    /// Starts an asynchronous load whose result a producer supplies (bundles).
    int LoadAsyncWith(const std::string& label, std::function<AssetPtr()> produce,
                      std::function<void(AssetPtr)> done);
    /// Withdraws a waiting callback; the load completes without calling it.
    void CancelLoad(int id);

    void SetCompletion(LoadCompletion mode) { mode_ = mode; }
    LoadCompletion completion() const { return mode_; }
    struct Pending {
        int id;
        std::string name;
    };
    std::vector<Pending> PendingLoads() const;
    /// Completes one waiting load now (Manual mode); false when it is not waiting.
    bool CompleteLoad(int id);
    void CompleteAll();
    /// Called by the runtime at the start of each frame.
    void CompleteDue();

  private:
    struct Load_ {
        int id;
        std::string name;
        long long frame;
        std::function<AssetPtr()> produce;
        std::function<void(AssetPtr)> done;
    };
    void Finish(Load_ load);
    AssetPtr LoadFromBuiltInBundles(const std::string& name);

    Runtime& rt_;
    std::map<std::string, AssetPtr> assets_;
    std::vector<Load_> pending_;
    int nextId_ = 1;
    LoadCompletion mode_ = LoadCompletion::NextFrame;
    bool builtInMounted_ = false;
    std::map<std::string, std::shared_ptr<Bundle>> builtIn_;
};

}  // namespace engine
