// Cost of one frame of a stacking-game run: the physics steps a frame owes, the
// sliding blocks, the taps of a simple timing rule and the camera.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "activities/tofu/tofu_game.h"

namespace {

void BM_TofuFrame(benchmark::State& state) {
    tofu::TofuGame g;
    g.ResetTofuGame();
    g.StartPlay();
    const float dt = 1 / 60.0f;
    for (auto _ : state) {
        if (!g.isPlaying && g.screen != tofu::TofuScreen::Playing) {
            g.CloseRelive();
            g.CloseResult();
            g.StartPlay();
        }
        if (const tofu::TofuBlock* b = g.current();
            b && !g.isJump && b->isMoving && !b->isComplete && b->startDelay <= 0 &&
            std::fabs(b->x) <= std::max(b->moveSpeed * 0.62f, 0.37f))
            g.Tap();
        g.Advance(dt);
        benchmark::DoNotOptimize(g.score);
    }
    state.counters["height"] = static_cast<double>(g.blocks.size());
}
BENCHMARK(BM_TofuFrame);

}  // namespace
