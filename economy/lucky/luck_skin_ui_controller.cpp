/*
 * Shows the lucky chance count and the refill bar. The count comes once from Start and then from
 * LuckyChanceUpdate events; Update only handles the states where the bar must be full, and partial
 * fills arrive through UpdateFillAmount.
 */
#include "economy/lucky/luck_skin_ui_controller.h"

#include <string>

#include "economy/lucky/lucky_skin_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"

namespace {
constexpr const char* kUnlimited = "∞";

bool Unlimited() {
    return LuckySkinManager::IsInit() && LuckySkinManager::Instance()->IsVipLucky();
}
}  // namespace

void LuckSkinUIController::Awake() {
    EventManager::On(ListenerType::LuckyChanceUpdate,
                     EventCallBack<int>::Of<&LuckSkinUIController::OnLuckyChanceUpdate>(this));
}

void LuckSkinUIController::OnDestroy() {
    if (EventManager::Count(ListenerType::LuckyChanceUpdate) > 0)
        EventManager::Off(ListenerType::LuckyChanceUpdate,
                          EventCallBack<int>::Of<&LuckSkinUIController::OnLuckyChanceUpdate>(this));
}

void LuckSkinUIController::Start() {
    OnLuckyChanceUpdate(LuckySkinManager::LuckyChance());
}

void LuckSkinUIController::OnLuckyChanceUpdate(int count) {
    if (ChanceNum_Text) ChanceNum_Text->text = Unlimited() ? kUnlimited : std::to_string(count);
}

void LuckSkinUIController::OnClickHeart() {
    if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->OnClickHeart();
}

void LuckSkinUIController::UpdateFillAmount(int min, int Temp) {
    if (Temp <= 0 || !FillImg) return;
    // The casts keep the fraction: 15 of 60 gives 0.25, where integer division would give 0.
    FillImg->fillAmount = static_cast<float>(min) / static_cast<float>(Temp);
}

void LuckSkinUIController::FillOver() {
    if (FillImg) FillImg->fillAmount = 1;
}

void LuckSkinUIController::Update() {
    // Runs on one frame in thirty, about twice a second at 60 frames per second, so a switch to
    // unlimited chances shows without a count event.
    if (runtime().time().frameCount % 30 != 0) return;
    if (Unlimited()) {
        if (ChanceNum_Text) ChanceNum_Text->text = kUnlimited;
        FillOver();
    } else if (LuckySkinManager::LuckyChance() >= LuckySkinManager::kRegenCap) {
        FillOver();
    }
}
