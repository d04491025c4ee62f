/*
 * Keeps a registry of buildable scenes and swaps the loaded one. Loading by name, by index or
 * through the main queue ends in Load, which retires the old root, records the new scene and runs
 * its builder. The registry is one static list, while the active scene is kept per runtime, so a
 * load works on the current Runtime.
 */
#include "platform/engine/scene/scene_manager.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace engine {
namespace {

std::vector<SceneInfo>& List() {
    static std::vector<SceneInfo> list;
    return list;
}

struct ActiveScene {
    int index = 0;
    std::string name;
    Handle<Object> root;
};

ActiveScene& Active() {
    static PerRuntime<ActiveScene> a;
    return a;
}

// The pointer leads into the list, so it holds only until the next Register, which erases, appends
// and sorts.
const SceneInfo* ByName(const std::string& name) {
    for (auto& s : List())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* ByIndex(int index) {
    for (auto& s : List())
        if (s.buildIndex == index) return &s;
    return nullptr;
}

bool Load(const SceneInfo& scene) {
    Runtime& rt = Runtime::Current();
    ActiveScene& a = Active();
    if (Object* old = a.root.get()) {
        // Destruction waits for the end of the frame, so the old root is switched off now to keep
        // both scenes from being active together.
        old->SetActive(false);
        rt.Destroy(old);
    }
    // Recorded before building, so a builder that asks for the active scene gets the new one. The
    // root stays null for index 0 or a scene with no builder.
    a = ActiveScene{scene.buildIndex, scene.name, nullptr};
    if (scene.buildIndex == 0 || !scene.build) return true;
    // Built inactive and then shown, so that every component's awake and enable
    // hooks see the fields the builder set.
    Object* root = rt.CreateObject(scene.name);
    root->SetActive(false);
    // Stored before the builder runs, so activeSceneRoot() already answers inside it.
    a.root = root->handle();
    scene.build(*root);
    root->SetActive(true);
    return true;
}

}  // namespace

void SceneManager::Register(SceneInfo scene) {
    auto& list = List();
    // Names and indices both stay unique: with A at 1 and B at 2, registering B at 1 removes both
    // old entries. The move into the list must come after this, as the test still reads the new
    // scene.
    std::erase_if(list, [&](const SceneInfo& s) {
        return s.name == scene.name || s.buildIndex == scene.buildIndex;
    });
    list.push_back(std::move(scene));
    std::sort(list.begin(), list.end(),
              [](const SceneInfo& a, const SceneInfo& b) { return a.buildIndex < b.buildIndex; });
}

const std::vector<SceneInfo>& SceneManager::BuildList() {
    return List();
}

bool SceneManager::CanStreamedLevelBeLoaded(const std::string& name) {
    return ByName(name) != nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    const SceneInfo* s = ByName(name);
    if (!s) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return false;
    }
    return Load(*s);
}

bool SceneManager::LoadScene(int buildIndex) {
    const SceneInfo* s = ByIndex(buildIndex);
    if (!s) {
        // Index 0 can be loaded without being registered: an unnamed entry with no builder takes
        // the unload path.
        if (buildIndex == 0) return Load(SceneInfo{"", 0, nullptr});
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list");
        return false;
    }
    return Load(*s);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // The task holds its own share of the operation, so it stays alive even if the caller drops
    // the returned pointer.
    Runtime::Current().mainQueue()->Post([op, buildIndex] {
        LoadScene(buildIndex);
        op->progress = 1;
        op->isDone = true;
    });
    return op;
}

int SceneManager::activeBuildIndex() {
    return Active().index;
}

std::string SceneManager::activeSceneName() {
    // An unnamed index 0 is the state before any load, so the name comes from the registered
    // entry, if there is one.
    if (Active().index == 0 && Active().name.empty()) {
        const SceneInfo* s = ByIndex(0);
        return s ? s->name : std::string();
    }
    return Active().name;
}

Object* SceneManager::activeSceneRoot() {
    return Active().root.get();
}

}  // namespace engine
