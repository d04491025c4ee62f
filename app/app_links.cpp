/*
 * Forwards what the app view, the character and the main screen ask for to the managers that own
 * those features. Apart from one cached handle the links keep no state and look their managers up
 * on each call, so they can be bound before those managers exist. A request whose manager is
 * absent is dropped, answered with false, logged or left to the base class.
 */
#include "app/app_links.h"

#include "activities/dance/dance_room_manager.h"
#include "character/mouse_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/runtime.h"
#include "tools/clock/clock_and_note_ui.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

void AppViewLinks::OnEnterAppView() {
    if (RoleManager* rm = RoleManager::Instance())
        if (Role* role = rm->mainRole()) role->HideMainBtnsAlert();
}

void AppViewLinks::OnAppLayerHidden() {
    if (!SkinManager::IsInit()) return;
    // Leaving the app layer ends editing: the flag is cleared and mouse handling locked before the
    // editor data is reset. Without a skin manager none of the three happens.
    SkinManager::isEditor = false;
    MouseController::Locking = true;
    SkinManager::Instance()->ResetEditorData();
}

void AppViewLinks::ShowRandomSkinLock() {
    // The search runs while the handle is empty, so a controller not found on this call is looked
    // for again on the next one.
    if (!randomSkinLock_ && engine::Runtime::HasCurrent())
        randomSkinLock_ = engine::Handle<RandomSkinLockController>(
            engine::Runtime::Current().FindObjectOfType<RandomSkinLockController>(true));
    if (auto* lock = randomSkinLock_.get()) lock->ShowRandomCall();
}

bool RoleSurroundingLinks::IsClockPopShowing() const {
    return ClockAndNoteUI::IsPopShowing;
}

bool RoleSurroundingLinks::IsRandomSkinLockPanelShowing() const {
    return RandomSkinLockController::IsRandomSkinLockPanelShowing;
}

void RoleSurroundingLinks::OnRoundStateComplete() {
    if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->OnRoundStateComplete();
}

void RoleSurroundingLinks::ChangeLuckyChance(int delta) {
    if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->ChangeLuckyChance(delta);
}

bool MainScreenFeatureLinks::IsSkinManagerUp() const {
    return SkinManager::IsInit();
}

void MainScreenFeatureLinks::ShowDanceRoom() {
    // Without a dance room the interface's own default answers instead.
    if (DanceRoomManager* room = DanceRoomManager::Instance())
        room->ShowDanceRoom();
    else
        IMainScreenLinks::ShowDanceRoom();
}

bool MainScreenFeatureLinks::IsMainRoleLeave() const {
    RoleManager* rm = RoleManager::Instance();
    Role* role = rm ? rm->mainRole() : nullptr;
    // No manager or no main role counts as not having left.
    return role && role->isLeave();
}

namespace {
void ShowShopPage(int page) {
    // The page goes only to a shop screen that already exists; otherwise the request ends as a log
    // line.
    if (auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop))
        shop->OnClickShowPage(page);
    else
        MLog::Log("skin shop not present: page " + std::to_string(page));
}
}  // namespace

void RegisterNavigationTargets() {
    using T = BackAppCallType;
    // The handlers capture nothing and find the shop when they run, so registering them needs no
    // scene. Random skin and food both open page 6.
    WittingbackAppCallManager::RegisterTarget(T::RandomSkin, [] { ShowShopPage(6); });
    WittingbackAppCallManager::RegisterTarget(T::OpenFoodUI, [] { ShowShopPage(6); });
    WittingbackAppCallManager::RegisterTarget(T::OpenSkinShopUI, [] { ShowShopPage(1); });
    WittingbackAppCallManager::RegisterTarget(T::ShowGetLuckyChanceAd, [] {
        if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->CallRewardVideo();
    });
}
