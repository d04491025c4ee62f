#pragma once
// The gold features' screens, templates and managers, registered by the
// composition root.
#include "economy/gold/buy_food_ui.h"
#include "economy/gold/daily_ui.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/gold/luck_spin_ui.h"
#include "economy/gold/offline_manager.h"

inline void RegisterGoldScreens() {
    RegisterGoldShopScreens();
    RegisterLuckSpinScreen();
    RegisterOfflineScreens();
    RegisterBuyFoodScreen();
    RegisterDailyScreens();
}
