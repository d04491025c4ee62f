// Cost of one frame of the started app in wallpaper mode with her dressed in an
// item of every kind, her pet walking its path and the wallpaper camera aiming;
// and of changing one part (the load and the graft by bone name).
#include <benchmark/benchmark.h>

#include "app/app_scene.h"
#include "character/pet/pet_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kContent = NORRA_SOURCE_DIR "/content";

struct DressedApp {
    DressedApp() {
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.contentRoot = kContent;
        rt = std::make_unique<engine::Runtime>(o);
        engine::Log::SetEnabled(false);
        MLog::SetLogger(false, false, false);
        DataUtil::SetBool("isGuideAll", true);
        LiveWallpaperManagerDroid::isInActivity = false;
        AppSceneConfig cfg;
        cfg.openDebug = false;
        BuildAppScene(*rt, cfg);
        rt->RunFor(4.0, kDt);
        if (SkinManager* m = SkinManager::Instance()) {
            m->UpdateHair(3);
            m->UpdateClothes(2);
            m->UpdateShoes(1);
            m->UpdateAccessory(2);
            m->UpdatePet(1);
            m->UpdateBackground(7);
            m->OnValueUpdate(SkinEditorType::Waist, 70);
        }
        rt->RunFor(1.0, kDt);
    }
    bool Ready() const {
        auto* pet = rt->FindObjectOfType<PetController>(true);
        return RoleManager::IsInit() && RoleManager::Instance()->mainRole() && pet && pet->pet;
    }
    std::unique_ptr<engine::Runtime> rt;
};

void BM_WallpaperFrameDressedWithPet(benchmark::State& state) {
    DressedApp app;
    if (!app.Ready()) {
        state.SkipWithError("no dressed character with a pet");
        return;
    }
    for (auto _ : state) app.rt->Step(kDt);
    state.SetLabel("wallpaper mode, dressed, pet walking");
}
BENCHMARK(BM_WallpaperFrameDressedWithPet);

// Two dresses in turn: each change loads its parts in the next frame and grafts them.
void BM_ChangeClothes(benchmark::State& state) {
    DressedApp app;
    if (!app.Ready()) {
        state.SkipWithError("no dressed character");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        SkinManager::Instance()->UpdateClothes(n++ % 2 ? 2 : 5);
        app.rt->Step(kDt);
        app.rt->Step(kDt);
    }
    state.SetLabel("one clothes change and two frames");
}
BENCHMARK(BM_ChangeClothes);

}  // namespace
