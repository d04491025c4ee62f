// Callbacks from Java threads racing the main loop. Run under ThreadSanitizer by
// scripts/tsan.sh; keep the suite name in step with its filter.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_listener_proxy.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

using Bridge = LiveWallpaperManagerDroid;

class BridgeThreads : public ::testing::Test {
  protected:
    engine::Runtime rt;
    std::shared_ptr<host::SimulatedAndroidHost> host =
        std::make_shared<host::SimulatedAndroidHost>();
    Bridge* bridge = Bridge::Initialize(host);
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(BridgeThreads, ManyThreadsAtOnceReachSubscribersOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 8, kEach = 250;
    struct Seen {
        int thread, seq;
    };
    std::vector<Seen> seen;
    bool offMainThread = false;
    Bridge::insetsUpdated.Add(this, [&](int t, int i, int, int) {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        seen.push_back({t, i});
    });
    std::vector<bool> activity;
    Bridge::enterActivityUpdated.Add(this, [&](bool a) { activity.push_back(a); });

    auto proxy = bridge->listener();
    std::atomic<int> finished{0};
    // The threads start posting once the main loop has run a frame, so the loop and
    // the posts overlap however the machine schedules them.
    std::atomic<int> frames{0};
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < kThreads; ++t)
        javaThreads.emplace_back([&, t] {
            while (frames.load() == 0) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                proxy->Invoke("InsetsUpdated", {int32_t{t}, int32_t{i}, int32_t{t}, int32_t{i}});
                if (t == 0 && i % 25 == 0) proxy->EnterActivityUpdated(i % 50 == 0);
            }
            ++finished;
        });
    // The main loop keeps running meanwhile, reading the mode fields every frame.
    bool torn = false;
    do {
        rt.Step(1.0f / 60);
        auto v = Bridge::insets.Load();
        if (v[0] != v[2] || v[1] != v[3]) torn = true;
        (void)Bridge::isInActivity.load();
        ++frames;
    } while (finished < kThreads);
    for (auto& th : javaThreads) th.join();
    rt.Step(1.0f / 60);

    EXPECT_FALSE(torn) << "a four-float record was read half written";
    EXPECT_FALSE(offMainThread);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& s : seen) EXPECT_EQ(s.seq, next[s.thread]++) << "thread " << s.thread;
    // Thread 0 alternated true/false; each posted event ran once, in its own order.
    ASSERT_EQ(activity.size(), static_cast<size_t>(kEach / 25));
    for (size_t i = 0; i < activity.size(); ++i) EXPECT_EQ(activity[i], i % 2 == 0);
    EXPECT_FALSE(Bridge::isInActivity);  // the last one reported false
    EXPECT_GT(frames.load(), 0);
}

TEST_F(BridgeThreads, HostThreadEventsKeepTheirOrderWhileTheMainLoopPolls) {
    std::vector<ScreenStatus> statuses;
    Bridge::screenDisplayStatusUpdated.Add(this, [&](ScreenStatus s) { statuses.push_back(s); });
    constexpr int kEvents = 400;
    std::thread device([&] {
        for (int i = 0; i < kEvents; ++i) host->SetScreenStatus(i % 4);
    });
    // Main-thread calls into the host while it delivers callbacks.
    for (int i = 0; i < 100; ++i) {
        host->SetWallpaperSet(i % 2 == 0);
        EXPECT_EQ(bridge->IsSelfWallpaper(), i % 2 == 0);
        rt.Step(1.0f / 60);
    }
    device.join();
    host->Flush();
    rt.Step(1.0f / 60);
    ASSERT_EQ(statuses.size(), static_cast<size_t>(kEvents));
    for (int i = 0; i < kEvents; ++i) EXPECT_EQ(static_cast<int>(statuses[i]), i % 4);
    EXPECT_EQ(Bridge::screenStatus, ScreenStatus::Unlocked);
}

TEST_F(BridgeThreads, ANewAppInstanceWaitsForARunningCallbackAndThenHearsNothing) {
    auto proxy = bridge->listener();
    std::atomic<bool> stop{false};
    std::thread java([&] {
        while (!stop) proxy->Invoke("DarkModeEnableUpdated", {true});
    });
    rt.Step(1.0f / 60);
    {
        engine::Runtime fresh;  // resets the bridge while the Java thread keeps calling
        EXPECT_FALSE(Bridge::Exists());
        EXPECT_FALSE(Bridge::isDarkModeEnabled);
        fresh.Step(1.0f / 60);
        EXPECT_FALSE(Bridge::isDarkModeEnabled);
        EXPECT_EQ(fresh.mainQueue()->Pending(), 0u);
    }
    stop = true;
    java.join();
}

}  // namespace
