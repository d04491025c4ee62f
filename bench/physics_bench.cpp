// The rigid-body world at the stacking game's size: her box over a stack of 50
// blocks that code moves each frame, and the game's landing replayed on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/physics/physics_world.h"
#include "tests/platform/engine/physics/landing_replay.h"

namespace {

using engine::BodyId;
using engine::BodyType;

struct Stack {
    engine::PhysicsWorld world;
    std::vector<BodyId> blocks;
    BodyId her = 0;
    int contacts = 0;
    explicit Stack(int n) {
        world.SetGravity({0, -9.8f, 0});
        world.SetFixedStep(0.02f);
        for (int i = 0; i < n; ++i)
            blocks.push_back(
                world.AddBox(BodyType::Kinematic, {0, 0.1f * i + 0.05f, 0}, {0.28f, 0.1f, 0.28f}));
        her = world.AddBox(BodyType::Dynamic, {0, 0.1f * n + 0.45f, 0}, {0.4f, 0.9f, 0.4f});
        world.FreezePosition(her, true, false, true);
        world.SetContactHandler([this](BodyId, BodyId) { ++contacts; });
    }
};

// One 60 fps frame: the blocks code moves this frame put where it wants them (the
// top block slides, the others, when moved, sway a little), then the fixed steps
// the frame owes. She rests on top and jumps every second. The argument is how
// many blocks code moves each frame: all, or only the sliding one as in play (the
// standing blocks then sleep).
void BM_PhysicsStackFrame(benchmark::State& state) {
    Stack s(static_cast<int>(state.range(0)));
    size_t moved = static_cast<size_t>(state.range(1));
    // Past the 2 s after which a block code leaves alone sleeps.
    for (int i = 0; i < 150; ++i) s.world.Step();
    long frame = 0;
    for (auto _ : state) {
        float t = static_cast<float>(frame) / 60;
        size_t n = s.blocks.size();
        for (size_t i = n - std::min(moved, n); i + 1 < n; ++i)
            s.world.SetPosition(s.blocks[i], {0.001f * std::sin(t + i), 0.1f * i + 0.05f, 0});
        s.world.SetPosition(s.blocks.back(), {0.3f * std::sin(t), 0.1f * (n - 1) + 0.05f, 0});
        if (frame % 60 == 0) s.world.SetVelocity(s.her, {0, 2.5f, 0});
        s.world.Advance(1 / 60.0f);
        ++frame;
    }
    state.counters["contacts"] = s.contacts;
    state.counters["her_y"] = s.world.Position(s.her).y;
}
// Arguments: blocks in the stack, blocks moved each frame. A standing block still
// costs Bullet a few passes a step, so the cost grows with the stack.
BENCHMARK(BM_PhysicsStackFrame)->Args({50, 50})->Args({50, 1})->Args({500, 1})->Args({5000, 1});

// One fixed step of the same world, no block moved (they sleep after 2 s).
void BM_PhysicsStack50Step(benchmark::State& state) {
    Stack s(50);
    for (auto _ : state) s.world.Step();
}
BENCHMARK(BM_PhysicsStack50Step);

// The same step with the host setting again what it set (the game syncs the world's
// gravity and her box every step): the same values change nothing and wake nothing,
// so the stack still falls asleep and the step costs what the untouched one does.
void BM_PhysicsStack50SyncedStep(benchmark::State& state) {
    Stack s(50);
    for (auto _ : state) {
        s.world.SetGravity({0, -9.8f, 0});
        s.world.SetGravityEnabled(s.her, true);
        s.world.SetPosition(s.her, s.world.Position(s.her));
        s.world.SetVelocity(s.her, s.world.Velocity(s.her));
        s.world.Step();
    }
}
BENCHMARK(BM_PhysicsStack50SyncedStep);

// The game's landing replayed at 30, 60 and 120 fps for 60 tap times on the world
// and on the game's own body; its counters are the figures, its time the cost.
void BM_PhysicsLandingReplay(benchmark::State& state) {
    double restError = 0, contactError = 0, maxTimeDiff = 0;
    int timeDiffers = 0;
    int fpsDiffer = 0, ownFpsDiffer = 0, differFromOwn = 0, landings = 0, runs = 0;
    for (auto _ : state) {
        restError = contactError = maxTimeDiff = 0;
        timeDiffers = 0;
        fpsDiffer = ownFpsDiffer = differFromOwn = landings = runs = 0;
        for (int k = 1; k <= 90; ++k) {
            if (k % 3 == 0) continue;
            landing::Outcome phys[3], own[3];
            int i = 0;
            for (float fps : {30.0f, 60.0f, 120.0f}) {
                landing::Scenario sc;
                sc.fps = fps;
                sc.tapTime = static_cast<float>(k) / 30;
                landing::Result p = landing::Run(sc, true), o = landing::Run(sc, false);
                phys[i] = p.outcome;
                own[i] = o.outcome;
                differFromOwn += p.outcome != o.outcome;
                float late = std::fabs(p.contactTime - o.contactTime);
                timeDiffers += late > 1e-4f;
                maxTimeDiff = std::max<double>(maxTimeDiff, late);
                if (p.outcome == landing::Outcome::Landed) {
                    ++landings;
                    restError =
                        std::max<double>(restError, std::fabs(p.feetAtRest - 2 * landing::kBlockH));
                    contactError = std::max<double>(
                        contactError, std::fabs(p.feetAtContact - 2 * landing::kBlockH));
                }
                ++runs;
                ++i;
            }
            fpsDiffer += !(phys[0] == phys[1] && phys[1] == phys[2]);
            ownFpsDiffer += !(own[0] == own[1] && own[1] == own[2]);
        }
    }
    state.counters["runs"] = runs;
    state.counters["landings"] = landings;
    state.counters["rest_error"] = restError;
    state.counters["contact_error"] = contactError;
    state.counters["taps_fps_differ"] = fpsDiffer;
    state.counters["taps_fps_differ_own"] = ownFpsDiffer;
    state.counters["differ_from_own"] = differFromOwn;
    state.counters["contact_time_differs"] = timeDiffers;
    state.counters["contact_time_max_diff"] = maxTimeDiff;
}
BENCHMARK(BM_PhysicsLandingReplay)->Unit(benchmark::kMillisecond);

}  // namespace
