// The started app with an ad service whose every load fails: each iteration is an hour
// of app time (two frames a second), with a rewarded and an interstitial request every
// minute and the reloads every 8 s. The counters show the memory the process holds
// after the first hour and its growth since, which stays flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "app/app_scene.h"
#include "economy/sdk/ad_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void RunHour(engine::Runtime& rt) {
    for (int minute = 0; minute < 60; ++minute) {
        AdManager::ShowRewardVideo(VideoAdEnum::FREE_GOLD);
        AdManager::ShowInterstitial(0, false);
        rt.RunFor(60, 0.5f);
    }
}

void BM_AdsAlwaysFailingHour(benchmark::State& state) {
    engine::Runtime::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.contentRoot = NORRA_SOURCE_DIR "/content";
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::Log::SetEnabled(false);
    LiveWallpaperManagerDroid::isInActivity = true;
    sdk::SimulatedAds& ads = *sdk::Ads::Simulated();
    for (auto unit : {sdk::AdUnit::Rewarded, sdk::AdUnit::Interstitial, sdk::AdUnit::Banner})
        ads.SetLoadPolicy(unit, sdk::LoadPolicy::Fail);
    AppSceneConfig cfg;
    cfg.openDebug = false;
    BuildAppScene(*rt, cfg);
    DataUtil::SetBool("CanShowInterAd", true);
    DataUtil::SetBool("isGuideAll", true);
    rt->RunFor(5.0);
    // Past the first hours: the kept records (the newest few thousand events) are full.
    for (int hour = 0; hour < 4; ++hour) RunHour(*rt);
    const long start = ResidentKb();
    for (auto _ : state) RunHour(*rt);
    state.counters["resident_kb"] = static_cast<double>(start);
    state.counters["growth_kb"] = static_cast<double>(ResidentKb() - start);
    state.counters["loads"] = static_cast<double>(ads.state(sdk::AdUnit::Rewarded).loads);
}
BENCHMARK(BM_AdsAlwaysFailingHour)->Unit(benchmark::kMillisecond)->Iterations(24);

}  // namespace
