#pragma once
// Builds the app's one scene in a runtime: the scene objects that exist before
// any layer loads (AppManager, ABManager, the three layers, the loading screen)
// with their editor-set settings. Layer manager lists come from the shipped
// content ("scene/<layer>.json" under the content root).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class Object;
}  // namespace engine
namespace host {
class JavaHost;
}

struct AppSceneConfig {
    bool openDebug = true;
    int targetFrameRate = 60;
    /// When empty, read from the content root; tests may set the lists directly.
    std::vector<std::string> baseLayerManagers;
    std::vector<std::string> appLayerManagers;
    bool useContentLists = true;
    /// The Java side the bridge talks to; empty: the simulated Android host.
    std::shared_ptr<host::JavaHost> javaHost;
};

/// A layer's editor-set settings as the shipped scene data gives them.
struct LayerSettings {
    std::string managerAB;
    std::vector<std::string> managers;
};
/// Reads "managerAB" and "managers" (the texts among its items) from a layer's scene
/// data; false when the text is not a JSON object. A value of the wrong type keeps
/// what `out` held (a name that is not a text is left out of the list) and adds a
/// line naming `source` and the field to `errors`.
bool ParseLayerSettings(const std::string& text, LayerSettings* out,
                        std::vector<std::string>* errors = nullptr,
                        const std::string& source = "scene data");

/// Creates the scene objects; their start hooks run on the first frame.
engine::Object* BuildAppScene(engine::Runtime& rt, const AppSceneConfig& config = {});
