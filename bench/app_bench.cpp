// Cost of one frame of the started app, and of stored-value writes and reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/app_scene.h"
#include "character/model/alert_data.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

std::unique_ptr<engine::Runtime> StartedApp(bool appMode) {
    engine::Runtime::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.contentRoot = NORRA_SOURCE_DIR "/content";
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

// A returning user's wallpaper: the tutorial done and her bubble up until it is
// answered (the bubble follows her and sizes itself to its text every frame).
void BM_FrameReturningUserBubble(benchmark::State& state) {
    auto rt = StartedApp(false);
    DataUtil::SetBool("isGuideAll", true);
    auto data = AlertData::Get();
    data->alertType = AlertType::OK_AND_CANCEL;
    data->text = "Did you sleep well?";
    EventManager::Send(RoleEvent::ShowAlert, data);
    rt->RunFor(3.0);  // the text typed out, the buttons shown
    for (auto _ : state) rt->Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameReturningUserBubble);

// A folder of its own under the temp folder for one benchmark's store, so that runs side
// by side never share a database; removed with everything SQLite put beside the file.
class FreshFolder {
  public:
    FreshFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "norra-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~FreshFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::shared_ptr<engine::PrefStore> Store(benchmark::State& state, const FreshFolder& folder) {
    if (state.range(0) == 0) return std::make_shared<engine::MemoryPrefStore>();
    std::string error;
    std::shared_ptr<engine::PrefStore> store;
    if (folder.path().empty())
        error = "no temporary folder";
    else
        store = engine::SqlitePrefStore::Open(folder.path() + "/prefs.db", &error);
    if (!store) state.SkipWithError(("cannot open the store: " + error).c_str());
    return store;
}

// Ten int writes and one list of eight, then the frame's commit.
void BM_DataUtilWriteFrame(benchmark::State& state) {
    FreshFolder folder;
    engine::Runtime::Options o;
    o.prefs = Store(state, folder);
    if (!o.prefs) return;
    engine::Runtime rt(o);
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) DataUtil::SetInt("key" + std::to_string(k), ++n);
        DataUtil::SetIntList("list", {n, 1, 2, 3, 4, 5, 6, 7});
        rt.prefs().Commit();
    }
    state.SetLabel(state.range(0) ? "sqlite" : "memory");
}
BENCHMARK(BM_DataUtilWriteFrame)->Arg(0)->Arg(1);

void BM_DataUtilRead(benchmark::State& state) {
    FreshFolder folder;
    engine::Runtime::Options o;
    o.prefs = Store(state, folder);
    if (!o.prefs) return;
    engine::Runtime rt(o);
    DataUtil::SetIntList("list", {0, 1, 2, 3, 4, 5, 6, 7});
    DataUtil::SetInt("gold", 5);
    rt.prefs().Commit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataUtil::GetInt("gold"));
        benchmark::DoNotOptimize(DataUtil::GetIntList("list"));
    }
    state.SetLabel(state.range(0) ? "sqlite" : "memory");
}
BENCHMARK(BM_DataUtilRead)->Arg(0)->Arg(1);

}  // namespace
