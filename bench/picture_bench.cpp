// Cost of a picture of the screen: a camera's view of a placement scene drawn by
// the software renderer, and its PNG encoding.
#include <benchmark/benchmark.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"

namespace {

struct Scene {
    engine::Runtime rt;
    engine::Camera* cam = nullptr;
    Scene() {
        engine::Screen::SetSize(1080, 2400);
        auto* c = rt.CreateObject("Camera");
        c->transform().localPosition = {0, 1.4f, -1.6f};
        c->transform().localRotation = engine::Quaternion::Euler(30, 0, 0);
        cam = c->AddComponent<engine::Camera>();
        // A body's worth of boxes and some furniture.
        for (int i = 0; i < 20; ++i) {
            auto* o = rt.CreateObject("Box" + std::to_string(i));
            o->transform().localPosition = {-0.5f + 0.05f * i, 0.1f * (i % 8), 0.2f * (i % 3)};
            o->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.3f, 0.2f};
        }
    }
};

void BM_DrawScene(benchmark::State& state) {
    Scene s;
    engine::RenderTexture target(1080, 2400);
    for (auto _ : state) {
        engine::SoftwareRenderer::DrawScene(s.rt, *s.cam, target);
        benchmark::DoNotOptimize(target.pixels().data());
    }
}
BENCHMARK(BM_DrawScene)->Unit(benchmark::kMillisecond);

void BM_EncodeScreenPng(benchmark::State& state) {
    Scene s;
    engine::RenderTexture target(1080, 2400);
    engine::SoftwareRenderer::DrawScene(s.rt, *s.cam, target);
    for (auto _ : state) {
        std::string png = engine::EncodePng(target.width(), target.height(), target.pixels());
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_EncodeScreenPng)->Unit(benchmark::kMillisecond);

}  // namespace
