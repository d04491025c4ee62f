#pragma once
// Deferred navigation into the app: a tap on the wallpaper asks the host to open
// the activity and records where to go; the first frame in app mode carries the
// navigation out. What each target does is registered by the feature that owns
// the screen it opens, so a new target edits nothing here.
#include <cstdint>
#include <functional>

#include "framework/core/base_instance.h"

enum class BackAppCallType : int32_t {
    None = 0,
    Note = 1,
    RandomSkin = 2,
    Game = 3,
    Chat = 4,
    Clock = 5,
    TofuGame = 7,
    OpenFoodUI = 8,
    OpenSkinShopUI = 9,
    PiggyBankUI = 10,
    GoldShopUI = 11,
    ShowGetLuckyChanceAd = 12,
};

class WittingbackAppCallManager : public BaseInstance<WittingbackAppCallManager> {
  public:
    /// Adds this manager's templates to the registry (the composition root calls it).
    static void RegisterTemplates();
    BackAppCallType backAppCallType = BackAppCallType::None;
    bool IsWittingbackAppCall = false;

    /// Records the navigation when the screen manager exists; a later call
    /// replaces a pending one. Without a screen manager the request is lost.
    static void SetCallBackType(BackAppCallType type);

    /// What navigating to `type` does; registering a type again replaces it.
    static void RegisterTarget(BackAppCallType type, std::function<void()> navigate);
    static bool HasTarget(BackAppCallType type);

  protected:
    /// Carries out a pending navigation once the app is in app mode.
    void Update() override;
};
