#pragma once
// One loader per bundle path: a shipped bundle opened from the app's own files,
// or a downloaded one read from the device cache or fetched from the content
// server. Callers wait for assets by name; their callbacks compare by identity
// so that a caller can withdraw one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/event_manager.h"
#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/network/http.h"

class ABManager;

/// A completion that receives an asset of type T (nullptr when the bundle has no
/// such asset of that type). Made like every bus callback: Of<&C::M>(this), or
/// from a closure.
template <class T>
using AssetCallBack = EventCallBack<std::shared_ptr<T>>;

/// A waiting completion of any asset type, comparable with another of its type.
class AssetCall {
  public:
    virtual ~AssetCall() = default;
    virtual void Call(const engine::AssetPtr& asset) const = 0;
    virtual bool Same(const AssetCall& other) const = 0;

    template <class T>
    static std::shared_ptr<AssetCall> Of(AssetCallBack<T> callback);
};

template <class T>
class TypedAssetCall : public AssetCall {
  public:
    explicit TypedAssetCall(AssetCallBack<T> cb) : cb_(std::move(cb)) {}
    void Call(const engine::AssetPtr& asset) const override {
        cb_(std::dynamic_pointer_cast<T>(asset));
    }
    bool Same(const AssetCall& other) const override {
        auto* o = dynamic_cast<const TypedAssetCall<T>*>(&other);
        return o && o->cb_ == cb_;
    }

  private:
    AssetCallBack<T> cb_;
};

template <class T>
std::shared_ptr<AssetCall> AssetCall::Of(AssetCallBack<T> callback) {
    return std::make_shared<TypedAssetCall<T>>(std::move(callback));
}

enum class ABLoadState { NotLoaded = 0, Loading = 1, LoadError = 2, Loaded = 3, UnLoad = 4 };

class ABFileLoader {
  public:
    /// A built-in loader (`isStreaming`) starts opening the shipped file at once; a
    /// downloaded-bundle loader starts its load at once when the table lists it.
    ABFileLoader(ABManager& owner, std::string path, bool isStreaming);
    ~ABFileLoader();
    ABFileLoader(const ABFileLoader&) = delete;
    ABFileLoader& operator=(const ABFileLoader&) = delete;

    ABLoadState state = ABLoadState::NotLoaded;
    std::shared_ptr<engine::Bundle> assetBundle;
    std::shared_ptr<engine::SpriteAsset> sprite;
    std::string path;
    std::string localPath;
    std::string cdnPath;
    std::function<void()> pendingAction;
    std::vector<std::function<void(ABFileLoader*)>> loadComplete;
    std::shared_ptr<engine::HttpRequest> request;
    bool isStreaming = false;
    /// Callbacks waiting for the bundle, by asset name in order of first request.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<AssetCall>>>> assetCallbacks;
    /// The running open of a built-in bundle (a resources load id; 0 when none).
    int createRequest = 0;
    /// Why the last load failed, "" when it did not. A built-in bundle that cannot be
    /// opened still completes (its callers get nothing) and so reads as `Loaded`;
    /// this says that it failed.
    std::string error;

    /// The table's version of the path, or "".
    std::string md5() const;
    /// The version note's text when the note exists, else the table's version, else "".
    std::string GetLocalMD5() const;

    /// Starts (or restarts) a load from the cache or the content server.
    void LoadAsset();
    /// The per-frame step: takes a finished request.
    void Update();

    template <class T>
    void Load(const std::string& assetName, AssetCallBack<T> complete) {
        Load(assetName, AssetCall::Of<T>(std::move(complete)));
    }
    void Load(const std::string& assetName, std::shared_ptr<AssetCall> complete);
    template <class T>
    void RemoveAssetCall(const std::string& assetName, AssetCallBack<T> complete) {
        RemoveAssetCall(assetName, *AssetCall::Of<T>(std::move(complete)));
    }
    /// Forgets `complete` among the callbacks waiting for `assetName`, and withdraws
    /// it from asset loads of the open bundle that have not finished yet.
    void RemoveAssetCall(const std::string& assetName, const AssetCall& complete);
    /// Forgets every waiting callback.
    void RemoveAssetCall();
    /// Runs `complete` with this loader once it is loaded at the table's version.
    void Preload(std::function<void(ABFileLoader*)> complete);

  private:
    void TakeCache();
    void TakeDownload();
    /// True when the bytes' MD5 is the table's; otherwise an error line naming
    /// `source` (cache, download, shipped).
    bool Verify(const std::vector<unsigned char>& bytes, const char* source);
    /// Reads, checks and opens the shipped file; nullptr (logged) when it fails.
    std::shared_ptr<engine::Bundle> OpenShipped();
    void TakeResult(const std::vector<unsigned char>& bytes, const std::string& url);
    void WriteCache(const std::vector<unsigned char>& bytes);
    void Complete();
    void StartAssetLoad(const std::string& assetName, std::shared_ptr<AssetCall> call);
    std::vector<std::shared_ptr<AssetCall>>* Waiting(const std::string& assetName, bool create);

    struct InFlight {
        int id;
        std::string assetName;
        std::shared_ptr<AssetCall> call;
    };
    ABManager& owner_;
    std::vector<InFlight> inFlight_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AssetsLoader;

/// A simpler loader for bundles under "AssetBundles/Android/" of the shipped
/// content, pumped by its owner (OnLoading each frame).
class ABLoader {
  public:
    ABLoader(std::string abName, std::function<void(ABLoader*)> complete);
    ~ABLoader();
    ABLoader(const ABLoader&) = delete;
    ABLoader& operator=(const ABLoader&) = delete;

    std::string abName;
    std::string filePath;
    std::shared_ptr<engine::Bundle> assetBundle;
    bool usable = true;

    /// Opens the bundle asynchronously, again whenever an open yields no bundle.
    void Load();
    void LoadSync();
    template <class T>
    void LoadAsset(const std::string& assetName, AssetCallBack<T> complete) {
        LoadAsset(assetName, AssetCall::Of<T>(std::move(complete)));
    }
    void LoadAsset(const std::string& assetName, std::shared_ptr<AssetCall> complete = nullptr);
    template <class T>
    std::shared_ptr<T> LoadAssetSync(const std::string& assetName) {
        if (!assetBundle) LoadSync();
        return assetBundle ? std::dynamic_pointer_cast<T>(assetBundle->LoadAsset(assetName))
                           : nullptr;
    }
    template <class T>
    void UnLoadAsset(const std::string& assetName, AssetCallBack<T> complete) {
        UnLoadAsset(assetName, *AssetCall::Of<T>(std::move(complete)));
    }
    void UnLoadAsset(const std::string& assetName, const AssetCall& complete);
    void OnLoading();

    size_t LoadingCount() const { return loading_.size(); }
    size_t LoadedCount() const { return loaded_.size(); }

  private:
    void Opened();
    AssetsLoader* Find(const std::string& assetName);
    std::vector<std::function<void(ABLoader*)>> complete_;
    std::map<std::string, std::unique_ptr<AssetsLoader>> loading_;
    std::map<std::string, std::unique_ptr<AssetsLoader>> loaded_;
    int openId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// One asset of an ABLoader's bundle.
class AssetsLoader {
  public:
    AssetsLoader(std::string abName, std::string assetsName);
    ~AssetsLoader();
    std::string abName;
    std::string assetsName;
    engine::AssetPtr asset;
    bool isDone = false;

    void StartLoad(const std::shared_ptr<engine::Bundle>& bundle);
    template <class T>
    void Load(AssetCallBack<T> complete) {
        Load(AssetCall::Of<T>(std::move(complete)));
    }
    void Load(std::shared_ptr<AssetCall> complete);
    template <class T>
    void UnLoad(AssetCallBack<T> complete) {
        UnLoad(*AssetCall::Of<T>(std::move(complete)));
    }
    void UnLoad(const AssetCall& complete);
    void OnLoading();
    bool started() const { return started_; }

  private:
    std::vector<std::shared_ptr<AssetCall>> calls_;
    bool started_ = false;
    bool finished_ = false;
    int loadId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
