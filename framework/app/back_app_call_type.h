#pragma once
// Where the app view goes once it is up, after a tap on the wallpaper asked for it
// (carried out by the wallpaper host's deferred navigation).
#include <cstdint>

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
