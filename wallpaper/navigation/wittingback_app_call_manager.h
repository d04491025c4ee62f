#pragma once
// Deferred navigation into the app: a tap on the wallpaper asks the host to open
// the activity and records where to go. (Thin for now: it records the request;
// carrying it out comes with the navigation's own issue.)
#include <cstdint>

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
};
