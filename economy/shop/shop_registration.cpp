/*
 * Declares both screen ids, then registers the shop's screen and the unlock dialog's.
 */
#include "economy/shop/shop_registration.h"

#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_shop_ui.h"

void RegisterEconomyShop() {
    ScreenIds::Declare({UIEnum::Shop, UIEnum::BuySkinUI});
    SkinShopUI::RegisterScreen();
    BuySkinUI::RegisterScreen();
}
