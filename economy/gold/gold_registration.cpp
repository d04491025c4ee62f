/*
 * Declares the ids of six gold screens in one call, then runs each gold feature's own registration
 * in turn; opening a screen is left to other code.
 */
#include "economy/gold/gold_registration.h"

#include "economy/gold/buy_food_ui.h"
#include "economy/gold/daily_ui.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/gold/luck_spin_ui.h"
#include "economy/gold/offline_manager.h"

void RegisterEconomyGold() {
    ScreenIds::Declare({UIEnum::GoldShopUI, UIEnum::DailyUI, UIEnum::LuckSpinUI,
                        UIEnum::AddGoldEffect, UIEnum::OfflineUI, UIEnum::BuyFoodUI});
    RegisterGoldShopScreens();
    RegisterLuckSpinScreen();
    RegisterOfflineScreens();
    RegisterBuyFoodScreen();
    RegisterDailyScreens();
}
