/*
 * Checks that delayed work leaves the main thread and that its callbacks come back to it through
 * the Runtime's main queue. Schedule queues work, Step or Pump gets it run, and PostToMain hands
 * the result over for a later Step. The ad service is put through a scripted load, show and close,
 * and its callbacks are likewise collected over several frames.
 */
#include "platform/sdk/common/callback_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/core/runtime.h"
#include "platform/sdk/ads/ads_sdk.h"

namespace {

TEST(SdkCallbackThread, WorkRunsOnItsOwnThreadAndCallbacksReachTheMainThreadInOrder) {
    engine::Runtime rt;
    sdk::CallbackThread thread(&rt, rt.mainQueue());
    std::vector<std::string> order;
    std::thread::id workedOn;
    const std::thread::id main = std::this_thread::get_id();
    auto post = [&](std::string what, double delay) {
        // what is copied into both lambdas because post has returned by the time they run; the
        // rest is captured by reference from the test body.
        thread.Schedule(delay, [&, what] {
            workedOn = std::this_thread::get_id();
            thread.PostToMain([&, what] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(what);
            });
        });
    };
    post("late", 0.5);
    post("first", 0);
    post("second", 0);
    rt.Step(0.1f);  // due at the end of this frame; delivered at the start of the next
    EXPECT_TRUE(order.empty());
    rt.Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_NE(workedOn, main);
    EXPECT_EQ(thread.Pending(), 1u);
    // Six frames in all: the 0.5 s delay is up around the end of the fifth, and the sixth delivers
    // the callback.
    for (int i = 0; i < 4; ++i) rt.Step(0.1f);
    EXPECT_EQ(order.back(), "late");
    EXPECT_EQ(thread.Pending(), 0u);
}

TEST(SdkCallbackThread, ACallbackOfAStandInThatIsGoneIsDropped) {
    engine::Runtime rt;
    // Declared outside the block, so a callback run by mistake would still have a live variable to
    // set.
    bool called = false;
    {
        sdk::CallbackThread thread(&rt, rt.mainQueue());
        thread.Schedule(0, [&] { thread.PostToMain([&] { called = true; }); });
        thread.Pump();  // posted, not yet run
    }
    rt.Step(0.1f);
    rt.Step(0.1f);
    EXPECT_FALSE(called);
}

TEST(SimulatedAdService, AShownAdIsNoLongerReadyAndScriptsThatDoNotApplyAreRefused) {
    engine::Runtime rt;
    sdk::SimulatedAds ads;
    std::vector<std::string> seen;
    sdk::AdCallbacks cb;
    cb.loaded = [&](const std::string& id, const sdk::AdInfo&) { seen.push_back("loaded " + id); };
    cb.displayed = [&](const std::string&, const sdk::AdInfo& info) {
        seen.push_back("displayed " + info.format);
    };
    cb.rewardReceived = [&](const std::string&, const sdk::AdInfo&) { seen.push_back("reward"); };
    cb.hidden = [&](const std::string&, const sdk::AdInfo&) { seen.push_back("hidden"); };
    cb.displayFailed = [&](const std::string&, const sdk::AdError& e, const sdk::AdInfo&) {
        seen.push_back("display failed " + e.message);
    };
    ads.SetCallbacks(sdk::AdUnit::Rewarded, cb);
    EXPECT_FALSE(ads.Display(sdk::AdUnit::Rewarded));  // nothing handed over
    EXPECT_FALSE(ads.Complete(sdk::AdUnit::Rewarded));
    ads.Load(sdk::AdUnit::Rewarded, "unit-r");
    // Takes effect 0.25 s from now: not ready after one frame of 0.1 s, ready after three.
    EXPECT_TRUE(ads.Ready(sdk::AdUnit::Rewarded, 0.25));
    rt.Step(0.1f);
    EXPECT_FALSE(ads.IsReady(sdk::AdUnit::Rewarded, "unit-r"));
    rt.Step(0.1f);
    rt.Step(0.1f);
    EXPECT_TRUE(ads.IsReady(sdk::AdUnit::Rewarded, "unit-r"));
    ads.Show(sdk::AdUnit::Rewarded, "unit-r");
    // Show uses the ad up at once, before Display puts it on screen. So the second Show fails, and
    // its failure arrives ahead of "displayed".
    EXPECT_FALSE(ads.IsReady(sdk::AdUnit::Rewarded, "unit-r"));
    ads.Show(sdk::AdUnit::Rewarded, "unit-r");  // a second show has nothing to show
    EXPECT_TRUE(ads.Display(sdk::AdUnit::Rewarded));
    rt.Step(0.1f);
    EXPECT_TRUE(ads.Complete(sdk::AdUnit::Rewarded));
    EXPECT_TRUE(ads.Close(sdk::AdUnit::Rewarded));
    for (int i = 0; i < 3; ++i) rt.Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded unit-r", "display failed no ad ready",
                                              "displayed REWARDED", "reward", "hidden"}));
}

}  // namespace
