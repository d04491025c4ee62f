/*
 * Steps the app at 60 frames per second of real time until a condition holds (true), or the time
 * is up or an interrupt arrives (false), waiting on the HTTP client between frames.
 */
#include "player/real_pace.h"

#include <chrono>
#include <thread>

#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "player/commands.h"
#include "player/player_app.h"

bool RunUntil(PlayerContext& ctx, const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    PlayerApp* app = PlayerApp::Current();
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto due = Clock::now();
    while (!done()) {
        if (Clock::now() >= deadline || PlayerApp::interruptedBy()) return false;
        // Due times add up from the start, so after a slow frame the next ones run without a wait
        // until the schedule is met again.
        due += frame;
        const double left = std::chrono::duration<double>(due - Clock::now()).count();
        if (left > 0) engine::Http::Client().WaitIdle(left);
        std::this_thread::sleep_until(due);
        if (app)
            app->RunFrames(1);
        else
            ctx.rt.Step(1.0f / 60);
    }
    return true;
}
