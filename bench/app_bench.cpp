// Cost of one frame of the started app, and of stored-value writes and reads.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app_scene.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

std::unique_ptr<engine::Runtime> StartedApp(bool appMode) {
    engine::Runtime::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::Log::SetEnabled(false);
    LiveWallpaperManagerDroid::isInActivity = appMode;
    AppSceneConfig cfg;
    cfg.openDebug = false;
    BuildAppScene(*rt, cfg);
    rt->RunFor(5.0);  // past loading: every manager exists
    return rt;
}

void BM_Frame(benchmark::State& state, bool appMode) {
    auto rt = StartedApp(appMode);
    for (auto _ : state) rt->Step(1.0f / 60.0f);
    state.SetLabel(appMode ? "app mode" : "wallpaper mode");
}
BENCHMARK_CAPTURE(BM_Frame, app, true);
BENCHMARK_CAPTURE(BM_Frame, wallpaper, false);

std::shared_ptr<engine::PrefStore> Store(bool sqlite, std::string& path) {
    if (!sqlite) return std::make_shared<engine::MemoryPrefStore>();
    path = (std::filesystem::temp_directory_path() / "norra-bench-prefs.db").string();
    std::filesystem::remove(path);
    std::string error;
    return engine::SqlitePrefStore::Open(path, &error);
}

// Ten int writes and one list of eight, then the frame's commit.
void BM_DataUtilWriteFrame(benchmark::State& state) {
    std::string path;
    engine::Runtime::Options o;
    o.prefs = Store(state.range(0) != 0, path);
    engine::Runtime rt(o);
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) DataUtil::SetInt("key" + std::to_string(k), ++n);
        DataUtil::SetIntList("list", {n, 1, 2, 3, 4, 5, 6, 7});
        rt.prefs().Commit();
    }
    state.SetLabel(state.range(0) ? "sqlite" : "memory");
    if (!path.empty()) std::filesystem::remove(path);
}
BENCHMARK(BM_DataUtilWriteFrame)->Arg(0)->Arg(1);

void BM_DataUtilRead(benchmark::State& state) {
    std::string path;
    engine::Runtime::Options o;
    o.prefs = Store(state.range(0) != 0, path);
    engine::Runtime rt(o);
    DataUtil::SetIntList("list", {0, 1, 2, 3, 4, 5, 6, 7});
    DataUtil::SetInt("gold", 5);
    rt.prefs().Commit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataUtil::GetInt("gold"));
        benchmark::DoNotOptimize(DataUtil::GetIntList("list"));
    }
    state.SetLabel(state.range(0) ? "sqlite" : "memory");
    if (!path.empty()) std::filesystem::remove(path);
}
BENCHMARK(BM_DataUtilRead)->Arg(0)->Arg(1);

}  // namespace
