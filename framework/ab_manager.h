#pragma once
// Asset bundles by name, with the built-in version table. (Thin for now: the
// bundle issue fills in loaders, the cache and downloads.)
#include <functional>
#include <map>
#include <string>

#include "framework/base_instance.h"
#include "platform/engine/delegate.h"
#include "platform/engine/resources.h"

class ABManager : public BaseInstance<ABManager> {
  public:
    /// Run after the version table is read.
    static inline engine::Delegate<> loadVersionComplete;
    std::map<std::string, std::string> versions;

    /// Starts opening a shipped bundle.
    void PreLoadLocal(const std::string& assetBundle);
    /// Reads the built-in version table and runs loadVersionComplete before it returns.
    void LoadVersion();
    /// Loads a named asset of a bundle; `complete` gets it (or nullptr) on a later frame.
    void LoadAsset(const std::string& assetBundle, const std::string& assetName,
                   std::function<void(engine::AssetPtr)> complete);
};
