#pragma once
// The alarm and note screens over a real record: a runtime on a manual clock
// (Wednesday 12 March 2025, 08:58), the local data record, the alarm manager, the
// simulated phone behind the bridge and the screen manager with the four screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/mlog.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/widgets.h"
#include "tools/reminders/reminder_managers.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

struct ReminderScreens : testing::Test {
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(engine::DateTime::Make(2025, 3, 12, 8, 58, 0));
    std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<host::SimulatedAndroidHost> phone;
    UIManager* screens = nullptr;
    engine::LogCapture log;

    void SetUp() override { Start(); }
    void TearDown() override { phone->Flush(); }

    /// A fresh app instance over the same store (a restart).
    void Start() {
        if (phone) phone->Flush();
        rt.reset();
        engine::Runtime::Options o;
        o.clock = clock;
        o.prefs = store;
        rt = std::make_unique<engine::Runtime>(o);
        MLog::SetLogger(true, true, true);
        phone = std::make_shared<host::SimulatedAndroidHost>();
        LiveWallpaperManagerDroid::Initialize(phone);
        LiveWallpaperManagerDroid::isInActivity = true;
        rt->Instantiate("LocalDataManager")->GetComponent<LocalDataManager>()->OnCreate();
        rt->Instantiate("ClockManager")->GetComponent<ClockManager>()->OnCreate();
        rt->resources().SetCompletion(engine::LoadCompletion::Manual);
        screens = rt->Instantiate("UIManager")->GetComponent<UIManager>();
        screens->uipath = {"ClockUI", "ClockItemUI", "NodeUI", "NodeItemUI"};
        screens->OnCreate();
        for (auto& p : rt->resources().PendingLoads()) rt->resources().CompleteLoad(p.id);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0f / 60);
    }
    /// Opens a screen and lets its open animation finish.
    void Open(ScreenId ui) {
        screens->Show(ui);
        Frames(20);
    }
    engine::Object* At(ScreenId ui, const std::string& path) {
        engine::Object* s = UIManager::GetUI(ui);
        return s ? s->Find(path) : nullptr;
    }
    /// Taps a widget of a screen, then runs the frames its effects take.
    void Tap(ScreenId ui, const std::string& path) {
        engine::Object* o = At(ui, path);
        ASSERT_NE(o, nullptr) << path;
        engine::UIInput::Tap(*o);
        phone->Flush();
        Frames(20);
    }
    /// The user picks a time in the phone's time picker.
    void PickTime(const std::string& t) {
        phone->PickTime(t);
        phone->Flush();
        Frames(2);
    }
    std::string PhoneReminder(int id) {
        phone->Flush();
        auto notes = phone->Notes();
        auto it = notes.find(id);
        return it == notes.end() ? "" : it->second.time;
    }
    bool Shown(ScreenId ui, const std::string& path) {
        engine::Object* o = At(ui, path);
        return o && o->activeSelf();
    }
    std::string TextAt(ScreenId ui, const std::string& path) {
        engine::Object* o = At(ui, path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};
