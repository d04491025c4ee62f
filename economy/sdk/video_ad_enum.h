#pragma once
// The kind of a rewarded-ad request: what the reward is for. It travels with every
// event of the request, and each subscriber acts only on its own kinds.
#include "platform/engine/core/enum_name.h"

// NOLINTBEGIN(readability-identifier-naming): the kinds' own names.
enum class VideoAdEnum : int {
    UNLOCK_SKIN = 0,
    TRYUSE_SKIN = 1,
    TO_FU_RELIVE = 2,
    TO_FU_GOLD = 3,
    ADD_DOUBLE_GOLD_TIME = 4,
    SPIN = 5,
    FREE_GOLD = 6,
    SIGN_DOUBLE_GOLD = 7,
    LUCK_SPIN_DOUBLE_GOLD = 8,
    TOFU_DOUBLE_GOLD = 9,
    OFFLINE_UNLOCK = 10,
    OFFLINE_REWARD = 11,
    AddRandomUpdateChance = 12,
    EnterChat = 13,
    LuckyGetSkin = 14,
    PiggyBank = 15,
    AdGetLuckChance = 16,
    Up_GetCoins_Norra = 17,
    Up_GetCoins_Player = 18,
};
// NOLINTEND(readability-identifier-naming)
