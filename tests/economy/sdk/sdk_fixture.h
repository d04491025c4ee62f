/*
 * Gives each test a runtime built over a clock and a preference store that the fixture itself
 * holds, so NewApp can replace the runtime while time and saved values carry on. Tests create the
 * managers they need, step frames to let pending answers arrive, and read back from the event log
 * what each simulated service received.
 */
#pragma once
// An app instance with the SDK wrappers' managers and the simulated SDKs, on a
// manual clock, stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/fire_base_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/ad_attribution/ad_attribution_sdk.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/analytics/analytics_sdk.h"
#include "platform/sdk/attribution/attribution_sdk.h"
#include "platform/sdk/cloud/cloud_sdk.h"
#include "platform/sdk/common/event_log.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

class SdkFixture : public ::testing::Test {
  protected:
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::PrefStore> prefs = std::make_shared<engine::MemoryPrefStore>();
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override { NewApp(); }

    /// A fresh app instance over the same store and clock.
    void NewApp(bool inActivity = true) {
        // The old runtime is destroyed before the new one is built; the assignment alone would
        // construct the new one while the old was still alive.
        rt.reset();
        rt = std::make_unique<engine::Runtime>(
            engine::Runtime::Options{.clock = clock, .prefs = prefs});
        // Set for each new app, so a value changed by an earlier test can't leak in, and before
        // any manager is created.
        LiveWallpaperManagerDroid::isInActivity = inActivity;
    }
    // Not part of SetUp, because some tests need an app without this manager. Call it again after
    // NewApp.
    UmengManager* Umeng() {
        engine::Object* o = rt->Instantiate("UmengManager");
        auto* m = o->GetComponent<UmengManager>();
        m->OnCreate();
        return m;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt->Step(1.0f / 60);
    }
    void Seconds(double s) { rt->RunFor(s, 1.0f / 60); }

    static std::vector<std::string> Names(const std::string& service) {
        return sdk::EventLog::Names(service);
    }
    // Searches from the newest event back. If the service has none, a default-constructed event is
    // returned, so a comparison of names fails instead of reading past the log. The reference
    // points into the log: copy what must outlast the next send.
    static const sdk::SentEvent& Last(const std::string& service) {
        const auto& all = sdk::EventLog::Events();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->service == service) return *it;
        static sdk::SentEvent none;
        return none;
    }
    static sdk::SimulatedAds& Ads() { return *sdk::Ads::Simulated(); }
    static sdk::SimulatedCloud& Cloud() { return *sdk::Cloud::Simulated(); }
};
