/*
 * Lets the user try a random outfit before paying for it. ShowRandom notes the five worn ids, has
 * the lucky manager draw and apply the outfit, and opens the panel. Keeping it spends chances and
 * leaves the drawn ids in place; closing writes the noted ones back. The showing flag is shared
 * with the heart, which ignores taps while it is set, so each way out has to go through
 * SetcanvasGroupActive(false).
 */
#include "economy/lucky/random_skin_lock_controller.h"

#include "character/bottom_right_controller.h"
#include "character/mouse_controller.h"
#include "character/role.h"
#include "character/role_links.h"
#include "character/role_manager.h"
#include "character/role_states.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/ui/ui_manager.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId Shop = ScreenId::Named("Shop");
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
}  // namespace UIEnum

namespace {
using K = SkinTypeEnum;

void SendRole(RoleEvent e) {
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}

void ShowScreens(bool show) {
    if (!UIManager::IsInit()) return;
    for (ScreenId ui : {UIEnum::Main, UIEnum::Shop}) {
        if (show)
            UIManager::Instance()->Show(ui);
        else
            UIManager::Instance()->Hide(ui);
    }
}
}  // namespace

// The panel is hidden through its canvas group and its object stays active.
void RandomSkinLockController::Build(engine::Object& parent) {
    using namespace engine;
    Object& panel = ui::Node(parent, "RandomSkinLock", {1080, 400});
    auto* c = panel.AddComponent<RandomSkinLockController>();
    auto* group = panel.AddComponent<CanvasGroup>();
    c->canvasGroup = Handle<CanvasGroup>(group);
    Button& keep = ui::AddButton(panel, "BuyBtn", {240, 80});
    keep.rectTransform().SetAnchoredPosition({-200, -80});
    ui::AddText(keep.gameObject(), "Text", "Keep (3)", 28);
    // The listener holds a handle, so a press does nothing once the controller is gone.
    keep.onClick.AddListener([h = Handle<RandomSkinLockController>(c)] {
        if (auto* p = h.get()) p->OnBuyButtonPressed();
    });
    Button& again = ui::AddButton(panel, "FlushBtn", {240, 80});
    again.rectTransform().SetAnchoredPosition({200, -80});
    ui::AddText(again.gameObject(), "Text", "Another", 28);
    again.onClick.Bind<&RandomSkinLockController::OnFlushBtnPressed>(c);
    Button& close = ui::AddButton(panel, "CloseBtn", {80, 80});
    close.rectTransform().SetAnchoredPosition({460, 140});
    ui::AddText(close.gameObject(), "Text", "X", 28);
    close.onClick.Bind<&RandomSkinLockController::OnCloseButtonPressed>(c);
    // Hidden from the start, without the side effects of a close.
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
}

// Switches the panel and the bottom-right buttons in opposite directions, so that just one of the
// two can be seen and pressed. A showing alert is hidden both on opening and on closing.
void RandomSkinLockController::SetcanvasGroupActive(bool active) {
    // Closing sets this lock as well; opening leaves it as it is.
    if (!active) MouseController::Locking = true;
    IsRandomSkinLockPanelShowing = active;
    if (auto* g = canvasGroup.get()) {
        g->alpha = active ? 1.0f : 0.0f;
        g->interactable = g->blocksRaycasts = active;
    }
    // The main screen's bottom-right buttons give way to the panel.
    if (auto* br = runtime().FindObjectOfType<BottomRightController>(true))
        if (auto* g = br->canvasGroup.get()) {
            g->alpha = active ? 0.0f : 1.0f;
            g->interactable = g->blocksRaycasts = !active;
        }
    if (Role* role = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr)
        if (RoleLinks::AlertShows(*role)) RoleLinks::HideAlert(*role);
}

// The ids have to be read before OnRoundStateComplete, which replaces them; read afterwards, they
// would make PutBack restore the random outfit.
void RandomSkinLockController::ShowRandom() {
    if (!SkinManager::IsInit()) return;
    ShowScreens(false);
    SkinManager& skins = *SkinManager::Instance();
    savedAccessory = skins.GetCurUseSkinId(K::Accessory);
    savedHair = skins.GetCurUseSkinId(K::Hair);
    savedClothes = skins.GetCurUseSkinId(K::Clothes);
    savedShoes = skins.GetCurUseSkinId(K::Shoes);
    savedPet = skins.GetCurUseSkinId(K::Pet);
    if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->OnRoundStateComplete();
    SetcanvasGroupActive(true);
    SendRole(RoleEvent::LookNewSkin);
}

// Goes through the skin manager's update calls, the same object that ShowRandom read the ids from.
// It relies on an earlier ShowRandom, since the saved ids are 0 until then.
void RandomSkinLockController::PutBack() {
    if (!SkinManager::IsInit()) return;
    SkinManager& skins = *SkinManager::Instance();
    skins.UpdateAccessory(savedAccessory);
    skins.UpdateHair(savedHair);
    skins.UpdateClothes(savedClothes);
    skins.UpdateShoes(savedShoes);
    skins.UpdatePet(savedPet);
}

void RandomSkinLockController::OnCloseButtonPressed() {
    SetcanvasGroupActive(false);
    ShowScreens(true);
    // The interstitial is asked for with no wait, and only in app mode with interstitialOnClose
    // set.
    if (!AppManager::isWallpaper() && interstitialOnClose) AdManager::ShowInterstitial(0, false);
    PutBack();
    SendRole(RoleEvent::Idle);
}

// With 2 chances the gold shop is shown and the panel stays open; with 3 the outfit is kept and
// the count falls to 0.
bool RandomSkinLockController::OnBuyButtonPressed() {
    if (LuckySkinManager::LuckyChance() < kKeepCost) {
        if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::GoldShopUI);
        return false;
    }
    // Instance() exists at this point: LuckyChance() returns 0 without a manager, and that fails
    // the check above.
    LuckySkinManager::Instance()->ChangeLuckyChance(-kKeepCost);
    BuySuccessClose();
    SendRole(RoleEvent::Idle);
    return true;
}

// PutBack must not be called on this path, as it would take away the outfit just paid for.
void RandomSkinLockController::BuySuccessClose() {
    SetcanvasGroupActive(false);
    ShowScreens(true);
    // The random outfit is stored already: the reload keeps it.
    if (SkinManager::IsInit()) SkinManager::Instance()->ResetRoleSkin();
    SendRole(RoleEvent::Idle);
}

void RandomSkinLockController::OnFlushBtnPressed() {
    UmengManager::SendEvent(UmengEvent::new_click_change_cloth_flush);
    // Set before the event goes out, so that whoever handles RandomSkin finds the flag in place.
    RoundState::IsFlush = true;
    SendRole(RoleEvent::RandomSkin);
}

// Looks every 30th frame and only while the panel shows, so the switch to the wallpaper may be
// noticed some frames late. Clearing the showing flag makes this run once per opening.
void RandomSkinLockController::Update() {
    if (!IsRandomSkinLockPanelShowing || runtime().time().frameCount % 30 != 0) return;
    if (AppManager::isWallpaper()) {
        SetcanvasGroupActive(false);
        PutBack();
    }
}
