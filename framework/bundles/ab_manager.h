#pragma once
// Asset bundles by name, with the built-in version table ("version": lines of
// "Android/<bundle>:<md5>"). One loader per bundle path; a downloaded bundle is
// fetched again only when the table's version differs from the note beside the
// cached copy, and is accepted only when its MD5 equals the table's.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bundles/ab_file_loader.h"
#include "framework/bundles/asset_bundle_name.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/delegate.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/routine.h"

class ABManager : public BaseInstance<ABManager> {
  public:
    /// Template "ABManager", made by the scene before the layers.
    static void RegisterTemplates();
    /// The content server's base URL (a setting); ROOT_PATH is this + "norra/".
    static constexpr const char* kDefaultContentBaseUrl = "https://content.norra-app.example/";
    static inline engine::PerRuntime<std::string> contentBaseUrl = kDefaultContentBaseUrl;
    /// The shipped bundles' folder under the content root (the streaming assets).
    static constexpr const char* kStreamingFolder = "bundles/streaming";

    static inline engine::PerRuntime<std::string> ROOT_PATH;
    static inline engine::PerRuntime<std::string> LOCAL_PATH;
    /// Run after the version table is read.
    static inline engine::PerRuntime<engine::Delegate<>> loadVersionComplete;

    std::vector<std::unique_ptr<ABFileLoader>> fileLoaders;
    std::map<std::string, std::string> versions;
    std::map<std::string, ABFileLoader*> fileLoaderByPath;

    /// Reads the built-in table, logs, then runs loadVersionComplete (before returning).
    void LoadVersion();
    /// Fills `versions` from table text: "\n"-separated lines with exactly one ":".
    void ParseVersions(const std::string& text);
    /// Starts opening the shipped bundle `assetBundle` (once).
    void PreLoadLocal(const std::string& assetBundle);

    /// Loads asset `assetName` of bundle `assetBundle`; `complete` gets it (or
    /// nullptr when the bundle has no such asset of type T) once the bundle is there.
    template <class T>
    void LoadAsset(const std::string& assetBundle, const std::string& assetName,
                   AssetCallBack<T> complete) {
        Loader(assetBundle).Load<T>(assetName, std::move(complete));
    }
    /// The same for any asset type; such a callback cannot be withdrawn.
    void LoadAsset(const std::string& assetBundle, const std::string& assetName,
                   std::function<void(engine::AssetPtr)> complete);
    /// Withdraws a waiting `complete` (found by identity).
    template <class T>
    void RemoveAssetCall(const std::string& assetBundle, const std::string& assetName,
                         AssetCallBack<T> complete) {
        if (assetName.empty()) {
            MLog::Error("ABManager LoadAsset Error");
            return;
        }
        auto it = fileLoaderByPath.find(std::string("Android/") + assetBundle);
        if (it != fileLoaderByPath.end())
            it->second->RemoveAssetCall<T>(assetName, std::move(complete));
    }
    /// Runs `complete` with the loader once the bundle is loaded at the table's version.
    void PreLoadAB(const std::string& assetBundle, std::function<void(ABFileLoader*)> complete);
    /// Reads the version table from the content server instead (no caller in the app).
    engine::Routine ILoadVersion();

    /// The table's version of `path` into `md5`; false (md5 untouched) when none.
    bool GetMD5(const std::string& path, std::string& md5) const;
    /// The version note's text, else the table's version; false (untouched) when none.
    bool GetLocalMD5(const std::string& path, std::string& md5) const;
    /// Lowercase hex MD5 of a file's bytes; "" (with an error line) when unreadable.
    static std::string BuildFileMd5(const std::string& filePath);
    /// The folder of the shipped bundles.
    std::string StreamingAssetsPath() const;
    /// The loader of "Android/" + `assetBundle`, made as a downloaded-bundle loader
    /// when there is none yet.
    ABFileLoader& Loader(const std::string& assetBundle);

  protected:
    void Awake() override;
    void Update() override;

  private:
    ABFileLoader& Register(std::unique_ptr<ABFileLoader> loader);
};

/// A test component: switches the logger on at start and counts seconds.
class LoaderTest : public engine::Component {
  public:
    float seconds() const { return time_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    float time_ = 0;
};
