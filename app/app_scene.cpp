#include "app/app_scene.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_registration.h"
#include "economy/catalogue/skin_types.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "framework/bundles/ab_manager.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/event_system.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

bool ParseLayerSettings(const std::string& text, LayerSettings* out,
                        std::vector<std::string>* errors, const std::string& source) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    engine::JsonErrors found(source);
    const engine::JsonAt root(doc, found);
    out->managerAB = root["managerAB"].Or(out->managerAB);
    out->managers.clear();
    for (const engine::JsonAt& m : root["managers"].Elements())
        if (auto name = m.Get<std::string>()) out->managers.push_back(*name);
    if (errors) *errors = found.list();
    return true;
}

namespace {
// Reads a layer's settings from the shipped scene data.
template <class L>
void ReadLayerSettings(const std::string& contentRoot, const std::string& file, L& layer) {
    auto text = engine::ReadFile(std::filesystem::path(contentRoot) / "scene" / file);
    if (!text) {
        engine::Log::Error("scene data missing: scene/" + file);
        return;
    }
    LayerSettings settings{layer.managerAB, {}};
    std::vector<std::string> errors;
    if (!ParseLayerSettings(*text, &settings, &errors, "scene/" + file)) {
        engine::Log::Error("scene data unreadable: scene/" + file);
        return;
    }
    // A value of the wrong type is reported and the layer keeps its own: no bundle,
    // and the list without that name.
    for (const auto& e : errors) engine::Log::Error(e);
    layer.managerAB = std::move(settings.managerAB);
    layer.managers = std::move(settings.managers);
}

engine::Object* InstantiateIfRegistered(engine::Runtime& rt, const std::string& name) {
    if (!engine::TemplateRegistry::Find(name)) return nullptr;
    return rt.Instantiate(name);
}
}  // namespace

engine::Object* BuildAppScene(engine::Runtime& rt, const AppSceneConfig& config) {
    RegisterApp();
    const std::string& root = rt.contentRoot();
    if (config.javaHost) LiveWallpaperManagerDroid::Initialize(config.javaHost);

    // Scene objects in creation order; start hooks run in this order on the first frame,
    // so the loading screen subscribes before the app manager's start-up sends progress.
    // The event system comes first: a frame's touches reach the widgets before the
    // features read the same frame's input.
    rt.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    InstantiateIfRegistered(rt, "LoadingUI");
    InstantiateIfRegistered(rt, "ABManager");
    // The top bar, the bottom-right panel, the toast and the device panel.
    InstantiateIfRegistered(rt, "MainCanvas");

    auto* baseObj = rt.CreateObject("BaseLayer");
    auto* base = baseObj->AddComponent<BaseLayer>();
    auto* appObj = rt.CreateObject("AppLayer");
    auto* app = appObj->AddComponent<AppLayer>();
    auto* tofuObj = rt.CreateObject("TofuLayer");
    auto* tofu = tofuObj->AddComponent<TofuLayer>();
    if (config.useContentLists) {
        ReadLayerSettings(root, "base_layer.json", *base);
        ReadLayerSettings(root, "app_layer.json", *app);
        ReadLayerSettings(root, "tofu_layer.json", *tofu);
    } else {
        base->managers = config.baseLayerManagers;
        app->managers = config.appLayerManagers;
    }

    // Created inactive so its settings are in place before its hooks run.
    engine::Template tpl{"AppManager",
                         [&](engine::Object& o) {
                             auto* am = o.AddComponent<AppManager>();
                             am->OpenDebug = config.openDebug;
                             am->targetFrameRate = config.targetFrameRate;
                             am->baseLayer = engine::Handle<BaseLayer>(base);
                             am->appLayer = engine::Handle<AppLayer>(app);
                             am->tofuLayer = engine::Handle<TofuLayer>(tofu);
                             am->CurVersionSkinData = SkinData_SO::BuiltIn();
                         },
                         true};
    return rt.Instantiate(tpl);
}
