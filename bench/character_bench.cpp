// Cost of one frame of the started app with the character animating: her state
// machine, animator, face clips, blink and shake detector, in app mode and in
// wallpaper mode; and of the character alone in an empty scene.
#include <benchmark/benchmark.h>

#include "app/app_scene.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kContent = NORRA_SOURCE_DIR "/content";

void Quiet() {
    engine::Log::SetEnabled(false);
    MLog::SetLogger(false, false, false);
}

// She acts on her own: the tutorial is done, so every 15 s brings a random action,
// and the clips' own lengths end each one.
void BM_FrameWithCharacter(benchmark::State& state, bool appMode) {
    engine::Runtime::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.contentRoot = kContent;
    engine::Runtime rt(o);
    Quiet();
    DataUtil::SetBool("isGuideAll", true);
    LiveWallpaperManagerDroid::isInActivity = appMode;
    AppSceneConfig cfg;
    cfg.openDebug = false;
    BuildAppScene(rt, cfg);
    rt.RunFor(5.0, kDt);
    Role* role = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    if (!role) {
        state.SkipWithError("no character in the scene");
        return;
    }
    for (auto _ : state) rt.Step(kDt);
    state.SetLabel(appMode ? "app mode" : "wallpaper mode");
}
BENCHMARK_CAPTURE(BM_FrameWithCharacter, app, true);
BENCHMARK_CAPTURE(BM_FrameWithCharacter, wallpaper, false);

// The character alone, changing state every 60 frames through a two-step change.
void BM_CharacterAlone(benchmark::State& state) {
    engine::Runtime rt{engine::Runtime::Options{.contentRoot = kContent}};
    Quiet();
    DataUtil::SetBool("isGuideAll", true);
    Role* role = rt.Instantiate("Role")->GetComponent<Role>();
    rt.Step(kDt);
    const RoleState actions[] = {RoleState::Jump, RoleState::ReadBook, RoleState::Wave,
                                 RoleState::CrossJump, RoleState::AttackHead};
    long long n = 0;
    for (auto _ : state) {
        if (++n % 60 == 0) {
            role->ChangeState(RoleState::Idle);
            role->ChangeState(actions[(n / 60) % 5]);
        }
        rt.Step(kDt);
    }
}
BENCHMARK(BM_CharacterAlone);

}  // namespace
