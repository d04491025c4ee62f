/*
 * Starts the framework and switches between the base, app and mini-game layers as the host moves
 * between wallpaper and app mode. Start subscribes to the base layer's init event and creates that
 * layer; once the event arrives, Update compares the mode each frame and changes layers when it
 * flips. Requests made in wallpaper mode, such as a rating or the mini-game, wait in pending flags
 * that UpdateLayer uses on entering the app. The same frame loop tracks whether this app has
 * become the wallpaper, from the host's answer or from a timed assumption.
 */
#include "framework/app/app_manager.h"

#include <algorithm>

#include "framework/app/app_features.h"
#include "framework/app/app_host.h"
#include "framework/app/layers.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/log.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId OfflineUI = ScreenId::Named("OfflineUI");
}  // namespace UIEnum

namespace {

IAppHost& Bridge() {
    return AppHost();
}
}  // namespace

bool AppManager::isWallpaper() {
    return !AppHost().IsInActivity();
}
// True on either the host's last polled answer or the assumption Update makes after SetWallpaper,
// so the poll alone cannot turn it false while the assumption stands.
bool AppManager::IsSelfWallpaper() {
    return selfWallpaperAssumed || selfWallpaperPolled;
}

void AppManager::NoticeMessage(const std::string& text) {
    Bridge().NoticeMessage(text);
}
void AppManager::NoticeMessage(LanguageEnum key) {
    const LanguageManager* lang = LanguageManager::Instance();
    // Without a language table there is no text to show, so the request is logged and dropped.
    if (!lang) {
        MLog::Error("NoticeMessage before the language table exists: " + engine::EnumName(key));
        return;
    }
    Bridge().NoticeMessage(lang->GetLanguage(key));
}
void AppManager::SendMail(const std::string& mail) {
    Bridge().SendMail(mail);
}
void AppManager::CallGooglePlay(const std::string& pkg) {
    Bridge().CallGooglePlay(pkg);
}
void AppManager::OpenOrInstallApp(const std::string& pkg, const std::string& installUrl) {
    Bridge().OpenOrInstallApp(pkg, installUrl);
}
void AppManager::OpenUrl(const std::string& url) {
    Bridge().OpenUrl(url);
}
void AppManager::OpenWebView(const std::string& url) {
    Bridge().ShowWebView(url);
}
void AppManager::ClearWallpaper() {
    Bridge().ClearWallpaper();
}

// Arms the one-second watch that Update runs. The old assumption is dropped first, so the result
// of this attempt is not mixed with that of an earlier one.
void AppManager::SetWallpaper() {
    selfWallpaperAssumed = false;
    settingWallpaper = true;
    settingWallpaperTimer = 1;
    leftAppWhileSetting = false;
    Bridge().OpenPreview();
}

void AppManager::ClosePopActivity() {
    Bridge().ClosePopActivity();
}

void AppManager::LaunchActivity() {
    if (isWallpaper()) Bridge().LaunchActivity();
}

void AppManager::BackDesk() {
    if (!isWallpaper()) Bridge().BackDesk();
}

// Inside the app the store page opens at once. From the wallpaper the activity must come up first,
// so the request is left for UpdateLayer to carry out on the change to app mode.
void AppManager::LaunchActivitySend5Star() {
    if (!isWallpaper()) {
        CallGooglePlay(appPackageId);
        return;
    }
    pendingRating = true;
    Bridge().LaunchActivity();
}

void AppManager::LaunchTofuGame() {
    if (!isWallpaper()) {
        ShowToFuLayer(true);
        return;
    }
    LaunchActivity();
    pendingTofuLaunch = true;
}

void AppManager::LaunchOfflineView() {
    if (isWallpaper()) Bridge().LaunchActivity();
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIEnum::OfflineUI);
}

// With reset false the game keeps its state, which is how UpdateLayer brings the player back after
// a spell in wallpaper mode.
void AppManager::ShowToFuLayer(bool reset) {
    engine::Log::Info("isInTofuGame=true");
    isInTofuGame = true;
    if (auto* b = baseLayer.get()) b->HideLayer();
    if (auto* t = tofuLayer.get()) {
        t->OnCreate();
        if (reset) t->ResetTofuGame();
    }
    if (auto* a = appLayer.get()) a->HideLayer();
}

void AppManager::HideTofuLayer() {
    engine::Log::Info("isInTofuGame=false");
    // Cleared so that the next entry into app mode picks the app layer instead of the game.
    isInTofuGame = false;
    if (auto* b = baseLayer.get()) b->ShowLayer();
    if (auto* a = appLayer.get()) a->ShowLayer();
    if (auto* t = tofuLayer.get()) t->HideLayer();
}

void AppManager::CallResetFPS() {
    Invoke("RestoreApplicationFramerate", 1.0f, [this] { RestoreApplicationFramerate(); });
}

void AppManager::RestoreApplicationFramerate() {
    runtime().settings().targetFrameRate = targetFrameRate;
}

void AppManager::TestLoad() {
    Bridge().LoadImg();
}

void AppManager::ShowAppLayer() {
    if (auto* b = baseLayer.get()) b->ShowLayer();
    if (auto* a = appLayer.get()) a->OnCreate();
    if (auto* t = tofuLayer.get()) t->HideLayer();
}

// Despite the name, the base layer is shown here: it is the view of wallpaper mode.
void AppManager::HideAllLayer() {
    if (auto* b = baseLayer.get()) b->ShowLayer();
    if (auto* a = appLayer.get()) a->HideLayer();
    if (auto* t = tofuLayer.get()) t->HideLayer();
}

std::vector<int> AppManager::FatchData(const std::vector<int>& olddata,
                                       const std::vector<int>& catalogueIds) {
    std::vector<int> out;
    for (int id : olddata)
        if (std::find(catalogueIds.begin(), catalogueIds.end(), id) != catalogueIds.end())
            out.push_back(id);
    return out;
}

// CurVersionSkinData must be set before this runs, because without it each list is filtered
// against nothing and ends up empty. With stored ids 3, 5, 9 and a catalogue of 3 and 9, the list
// becomes 3, 9, and a selection of 5 falls back to 0.
void AppManager::SwitchSkinData() {
    // A flag text that does not parse counts as missing: start-up must go on.
    if (DataUtil::GetBoolOrDefault("HaveSwitchData_4", false)) return;
    DataUtil::SetBool("HaveSwitchData_4", true);
    for (const LocalDataManager::UnlockList& k : LocalDataManager::UnlockLists()) {
        std::vector<int> filtered =
            FatchData(DataUtil::GetIntList(k.key),
                      CurVersionSkinData ? CurVersionSkinData->IdsOf(k.kind) : std::vector<int>{});
        DataUtil::SetIntList(k.key, filtered);
        // Some kinds have an unlock list but no stored selection, so there is nothing more to
        // check for them.
        if (!k.selectionKey) continue;
        int selected = DataUtil::GetInt(k.selectionKey, 0);
        if (std::find(filtered.begin(), filtered.end(), selected) == filtered.end())
            DataUtil::SetInt(k.selectionKey, 0);
    }
    // The dance and the pet go back to 0 whatever the filtering kept.
    DataUtil::SetInt("role_skin_danceAnim", 0);
    DataUtil::SetInt("role_skin_pet", 0);
}

void AppManager::Start() {
    engine::Log::SetEnabled(OpenDebug);
    runtime().settings().targetFrameRate = targetFrameRate;
    SwitchSkinData();
    MLog::SetLogger(true, true, true);
    runtime().settings().sleepTimeout = -1;  // never sleep
    Bridge().AddScreenStatusHandler(this, [this](ScreenStatus s) { OnScreenStatus(s); });
    waitingBaseLayer = true;
    // Subscribed before the base layer is created, so that an init event sent during OnCreate is
    // not missed.
    EventManager::On(LoadingEvent::BaseLayerInit,
                     EventCallBack<>::Of<&AppManager::OnBaseLayerInit>(this));
    subscribedBaseLayerInit_ = true;
    if (auto* b = baseLayer.get()) b->OnCreate();
    started = true;
    // Poll once before taking the baseline, so an app that already is the wallpaper
    // does not announce a set-wallpaper success on its first frame.
    selfWallpaperPolled = Bridge().IsSelfWallpaper();
    lastSelfWallpaper = IsSelfWallpaper();
}

void AppManager::OnBaseLayerInit() {
    // The handler serves one event and then removes itself; the flag tells OnDestroy that nothing
    // is left to remove.
    EventManager::Off(LoadingEvent::BaseLayerInit,
                      EventCallBack<>::Of<&AppManager::OnBaseLayerInit>(this));
    subscribedBaseLayerInit_ = false;
    waitingBaseLayer = false;
    // lastWallpaperMode starts false, which equals app mode, so UpdateLayer would see no change
    // and the first app view has to be shown here. In wallpaper mode the next UpdateLayer does see
    // a change and sets the layers.
    if (!isWallpaper()) ShowAppLayer();
    EventManager::Send(LoadingEvent::LoadComplete);
}

void AppManager::Update() {
    if (IsSelfWallpaper()) {
        // The success event goes out on the change from false to true, not on each frame; losing
        // the wallpaper re-arms it.
        if (!lastSelfWallpaper) {
            lastSelfWallpaper = true;
            Analytics().SendEvent("btn_set_wallpaper_success");
        }
    } else {
        lastSelfWallpaper = false;
    }
    if (settingWallpaper) {
        settingWallpaperTimer -= runtime().time().deltaTime;
        // The test is strict: with frames of 0.25 s the timer reaches 0 on the fourth and the
        // watch ends on the fifth, at -0.25. If no earlier frame of the watch saw wallpaper mode,
        // the app is assumed to be the wallpaper.
        if (settingWallpaperTimer < 0) {
            settingWallpaper = false;
            if (!leftAppWhileSetting) selfWallpaperAssumed = true;
        }
        if (isWallpaper()) leftAppWhileSetting = true;
    }
    if (started) selfWallpaperPolled = Bridge().IsSelfWallpaper();
    UpdateLayer(false);
}

void AppManager::UpdateLayer(bool force) {
    // Until the base layer reports in, mode changes are left unrecorded, so the first call
    // afterwards still notices them.
    if (waitingBaseLayer) return;
    bool mode = isWallpaper();
    if (mode == lastWallpaperMode && !force) return;
    lastWallpaperMode = mode;
    // Listeners hear the new mode before any layer is shown or hidden.
    EventManager::Send<bool>(AppEvent::WallpaperStateChange, mode);
    if (mode) {
        HideAllLayer();
        return;
    }
    AppViewFeatures().OnEnterAppView();
    // A rating request taken on the way in opens the store page; the app view still
    // gets its normal layer so it is not left showing the wallpaper view.
    if (pendingRating) CallGooglePlay(appPackageId);
    // A pending launch wins over a game already open and restarts it. Its flag is cleared first,
    // so the next return to the app resumes the game without a reset.
    if (pendingTofuLaunch) {
        pendingTofuLaunch = false;
        ShowToFuLayer(true);
    } else if (isInTofuGame) {
        ShowToFuLayer(false);
    } else {
        ShowAppLayer();
    }
    pendingRating = false;
}

void AppManager::OnScreenStatus(ScreenStatus status) {
    MLog::Log("IsLocked " + engine::EnumName(status));
    switch (status) {
        // A locked screen makes the character idle whether it is dark or lit; the greeting waits
        // for the unlock.
        case ScreenStatus::LockedAndOff:
        case ScreenStatus::LockedAndOn:
            EventManager::Send<int>(RoleEvent::Idle, ConstValue::MainRoleId);
            break;
        case ScreenStatus::Unlocked:
            EventManager::Send<int>(RoleEvent::SayHi, ConstValue::MainRoleId);
            break;
        case ScreenStatus::LockedAndAOD:
            break;
    }
}

void AppManager::OnApplicationFocus(bool focus) {
    if (!focus) {
        Analytics().SendEvent(IsSelfWallpaper() ? "app_hide_with_wallpaper"
                                                : "app_hide_without_wallpaper");
        return;
    }
    Analytics().SendEvent("app_show");
    AppSdks().OnAppFocused();
}

// The host's handler captures this object, so it must be removed before the object goes. The bus
// subscription is still there only if the base layer never reported.
void AppManager::OnDestroy() {
    Bridge().RemoveScreenStatusHandler(this);
    if (subscribedBaseLayerInit_)
        EventManager::Off(LoadingEvent::BaseLayerInit,
                          EventCallBack<>::Of<&AppManager::OnBaseLayerInit>(this));
}
