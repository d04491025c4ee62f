/*
 * Declares the two screen ids before the screens that use them are registered, and adds a listener
 * so that the ad manager's start can subscribe the lucky reward.
 */
#include "economy/lucky/lucky_registration.h"

#include "economy/lucky/add_random_chance.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/sdk/ad_manager.h"

void RegisterEconomyLucky() {
    ScreenIds::Declare({UIEnum::AddRanChance, UIEnum::LuckyGetSkinUI});
    LuckyGetSkinUI::RegisterScreen();
    AddRandomChance::RegisterScreen();
    LuckySkinManager::RegisterTemplates();
    AdManager::AddInitListener("LuckySkinManager", [](AdManager&) {
        if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->InitAdListener();
    });
}
