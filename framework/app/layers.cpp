#include "framework/app/layers.h"

#include "framework/app/app_features.h"
#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId LuckyGetSkinUI = ScreenId::Named("LuckyGetSkinUI");
}  // namespace UIEnum

namespace {
constexpr const char* kTofuLayerBundle = "tofulayer";
}

// ---- BaseLayer ----

void BaseLayer::OnInit() {
    ABManager* ab = ABManager::Instance();
    if (!ab) {
        // Without the bundle manager there is no version table to wait for.
        MLog::Error("ABManager missing at start-up");
        OnVersionLoaded();
        return;
    }
    ab->PreLoadLocal(kTofuLayerBundle);
    ABManager::loadVersionComplete->Add(this, [this] { OnVersionLoaded(); });
    ab->LoadVersion();
}

void BaseLayer::OnVersionLoaded() {
    ABManager::loadVersionComplete->Remove(this);
    totalProgress = 0;
    preloadedCount = 0;
    EventManager::Send<int>(LoadingEvent::StartLoad, 100);
    EventManager::Send<int>(LoadingEvent::LoadProgress, 10);
    Invoke("OnPreloadCompletea", 3.0f, [this] { OnPreloadCompletea(); });
}

void BaseLayer::OnPreloadCompletea() {
    MLog::Log("预加载皮肤相关内容结束");
    EventManager::Send<int>(LoadingEvent::LoadProgress, 100);
    LoadManager(false);
}

void BaseLayer::OnPreloadComplete(const std::string& loaderPath) {
    MLog::Log("preload {0} Complete", loaderPath);
    preloadedCount += 1;
    // Multiply first: an integer fraction of the count would show 0 until the last bundle.
    int progress = totalProgress > 0 ? preloadedCount * 80 / totalProgress : 0;
    EventManager::Send<int>(LoadingEvent::LoadProgress, progress);
    if (preloadedCount == totalProgress) OnPreloadCompletea();
}

void BaseLayer::LoadManagerComplete() {
    MLog::Log("加载BaseManager Complete");
    EventManager::Send(LoadingEvent::BaseLayerInit);
}

void BaseLayer::OnHideLayer() {
    EventManager::Send<int>(RoleEvent::Idle, ConstValue::MainRoleId);
}

// ---- AppLayer ----

void AppLayer::OnInit() {
    if (managersLoaded)
        ShowLayer();
    else
        LoadManager(false);
}

void AppLayer::LoadManagerComplete() {
    Analytics().InitAttribution();
    AppSdks().InitCloudMessaging();
    AppSdks().InitAds();
    EventManager::Send(LoadingEvent::AppLayerInit);
    if (AppManager::isWallpaper()) {
        HideLayer();
    } else {
        // The user may have left the app view during the delay: show only in app mode.
        Invoke("ShowLayer", 0.1f, [this] {
            if (!AppManager::isWallpaper()) ShowLayer();
        });
    }
    managersLoaded = true;
}

void AppLayer::OnShowLayer() {
    guidePending = false;
    if (GuideManager::isAllGuideComplete()) {
        GuideUI::Hide();
        CheckShowRandomSkinLock();
        AppSdks().ShowBanner();
    } else if (AppManager::IsSelfWallpaper()) {
        GuideUI::Show();
    } else {
        guidePending = true;
    }
}

void AppLayer::Update() {
    if (guidePending && AppManager::IsSelfWallpaper()) {
        GuideUI::Show();
        guidePending = false;
    }
}

void AppLayer::CheckShowRandomSkinLock() {
    AppViewFeatures().ShowRandomSkinLock();
}

void AppLayer::OnHideLayer() {
    AppViewFeatures().OnAppLayerHidden();
    if (UIManager::IsInit()) UIManager::Instance()->Hide(UIEnum::LuckyGetSkinUI);
}

// ---- TofuLayer ----

void TofuLayer::OnInit() {
    if (managersLoaded)
        ShowLayer();
    else
        LoadManager(true);
}

void TofuLayer::LoadManagerComplete() {
    managersLoaded = true;
    // The load may end after the user has left the mini-game or the app.
    if (AppManager::isWallpaper() || !AppManager::isInTofuGame) {
        HideLayer();
        return;
    }
    ShowLayer();
    ResetTofuGame();
}

void TofuLayer::ResetTofuGame() {
    ++resetCount;
    Service<ITofuGame>::Get().ResetTofuGame();
}
