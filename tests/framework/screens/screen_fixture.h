#pragma once
// The app started in app mode with its screens loaded, over a simulated phone
// whose calls the tests read, and the analytics events sent so far.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/sdk/umeng_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/ui/widgets.h"
#include "tests/support/app_harness.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

class AppScreens : public ::testing::Test {
  protected:
    static constexpr const char* kMain = "AppLayer/UIManager/Canvas/MainUI/root/";
    static constexpr const char* kSetting = "AppLayer/UIManager/Canvas/SettingUI/root/";
    static constexpr const char* kCanvas = "MainCanvas/";

    void SetUp() override {
        host = std::make_shared<host::SimulatedAndroidHost>();
        LiveWallpaperManagerDroid::isInActivity = true;
        AppSceneConfig cfg;
        cfg.javaHost = host;
        h.Build(cfg);
        ASSERT_TRUE(h.FramesUntil("LoadingEvent.AppLayerInit()", 400));
        h.Frames(5);
        ASSERT_TRUE(UIManager::isActive(UIEnum::Main));
    }
    void TearDown() override { LiveWallpaperManagerDroid::isInActivity = false; }

    engine::Object* Find(const std::string& path) { return h.rt->Find(path); }
    /// Taps the widget at `path`; fails the test when it is missing.
    bool Press(const std::string& path) {
        engine::Object* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && engine::UIInput::Tap(*o);
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::Object* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    /// Analytics events since the last call, as "name" or "name value".
    std::vector<std::string> NewEvents() {
        std::vector<std::string> out;
        const auto& all = UmengManager::SentEvents();
        for (size_t i = seen_; i < all.size(); ++i)
            out.push_back(all[i].first + (all[i].second.empty() ? "" : " " + all[i].second));
        seen_ = all.size();
        return out;
    }
    int Calls(const char* method) { return host->CountOf(method); }

    std::shared_ptr<host::SimulatedAndroidHost> host;
    AppHarness h;

  private:
    size_t seen_ = 0;
};
