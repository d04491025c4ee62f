#pragma once
// Scenes by name and build index.
//
// The app itself is build index 0: the scene that is always there, holding the
// app's managers and the character. The other scenes are registered by name with
// a build index and a builder, which fills a root object named after the scene.
// Loading a scene replaces the loaded one: the previous scene's root is destroyed
// (at the end of the frame, as every destroy is) and the new one is built at once.
// The root is built inactive and shown when the builder is done, so awake and
// enable hooks see the fields it set. Loading index 0 only unloads the loaded scene. Handles into a
// replaced scene read as none once it is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class Runtime;

struct SceneInfo {
    std::string name;
    int buildIndex = 0;
    /// Builds the scene's objects under its root (none for index 0).
    std::function<void(Object& root)> build;
};

/// A load running in the background: done on the frame after it was asked for.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
  public:
    /// Adds a scene to the build list (the composition root calls it once per
    /// process); a second registration of a name or index replaces the first.
    static void Register(SceneInfo scene);
    static const std::vector<SceneInfo>& BuildList();
    /// True when a scene of that name is in the build list.
    static bool CanStreamedLevelBeLoaded(const std::string& name);

    /// False (with a log line) when there is no such scene.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    /// Starts a load that completes at the start of the next frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    /// The loaded scene, or the app scene (index 0) when none is loaded.
    static int activeBuildIndex();
    static std::string activeSceneName();
    /// The loaded scene's root, or nullptr.
    static Object* activeSceneRoot();
};

}  // namespace engine
