// Cost of a picture of the screen: the started app's wallpaper (her dressed model, the
// background picture, the screens' widgets and text) drawn by the software renderer at
// 1080 x 2400, and its PNG encoding with each compression choice side by side.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include "app/app_scene.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/scene/input.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Both benchmarks build one of these before their timed loop, so startup and loading stay out of
// the figures. Inside it the engine's class must be written engine::Screen, because the plain name
// means this struct.
struct Screen {
    std::unique_ptr<engine::Runtime> rt;
    Screen() {
        // The same 1080 x 2400 is repeated for the render targets and the encoder call below;
        // change them together.
        engine::Screen::SetSize(1080, 2400);
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.contentRoot = NORRA_SOURCE_DIR "/content";
        rt = std::make_unique<engine::Runtime>(o);
        engine::Log::SetEnabled(false);
        MLog::SetLogger(false, false, false);
        DataUtil::SetBool("isGuideAll", true);
        LiveWallpaperManagerDroid::isInActivity = false;
        AppSceneConfig cfg;
        cfg.openDebug = false;
        BuildAppScene(*rt, cfg);
        // Four seconds at 1/60 is about 240 steps, run before the skin manager is asked for. If
        // there is still no manager, the outfit is skipped without an error and the default look
        // is measured.
        rt->RunFor(4.0, kDt);
        if (SkinManager* m = SkinManager::Instance()) {
            m->UpdateHair(3);
            m->UpdateClothes(2);
            m->UpdateShoes(1);
            m->UpdateAccessory(2);
            m->UpdateBackground(1);
        }
        // About 60 more steps, so the changes above have frames to take effect in before the first
        // draw.
        rt->RunFor(1.0, kDt);
    }
    // Only success or failure reaches the caller; the renderer's error text is dropped.
    bool Draw(engine::RenderTexture& target) {
        std::string error;
        return engine::SoftwareRenderer::DrawScreen(*rt, target, &error);
    }
};

void BM_DrawScreen(benchmark::State& state) {
    Screen s;
    engine::RenderTexture target(1080, 2400);
    if (!s.Draw(target)) {
        state.SkipWithError("no camera draws the screen");
        return;
    }
    // The app is not stepped here, so each pass redraws the same moment that the untimed draw
    // above has already checked.
    for (auto _ : state) {
        s.Draw(target);
        benchmark::DoNotOptimize(target.pixels().data());
    }
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond);

struct Choice {
    const char* name;
    engine::PngOptions options;
};
// A row's index is the benchmark's argument, and its options are level, filters and strategy in
// that order. zlib takes its default level as 6, hence the first label.
const Choice kChoices[] = {
    {"libpng defaults: level 6, every filter",
     {Z_DEFAULT_COMPRESSION, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}},
    {"level 6, Up", {6, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 6, Sub", {6, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY}},
    {"level 5, Up", {5, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 4, Up", {4, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 3, Up", {3, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 1, Up", {1, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 1, Up, run-length", {1, PNG_FILTER_UP, Z_RLE}},
    {"level 6, Up, filtered", {6, PNG_FILTER_UP, Z_FILTERED}},
    {"level 9, Up", {9, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
};

void BM_EncodeScreenPng(benchmark::State& state) {
    Screen s;
    engine::RenderTexture target(1080, 2400);
    if (!s.Draw(target)) {
        state.SkipWithError("no camera draws the screen");
        return;
    }
    const Choice& c = kChoices[state.range(0)];
    state.SetLabel(c.name);
    // Each pass encodes the same pixels with the same options, so the last size stands for the
    // whole run.
    size_t bytes = 0;
    for (auto _ : state) {
        std::string png = engine::EncodePng(1080, 2400, target.pixels(), c.options);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// DenseRange includes both ends, hence the minus one: ten rows give arguments 0 to 9, and an added
// row is picked up by itself.
BENCHMARK(BM_EncodeScreenPng)
    ->DenseRange(0, std::size(kChoices) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
