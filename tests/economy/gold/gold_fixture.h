#pragma once
// The started app with the gold screens, a way to pay out a rewarded ad of a kind,
// and the clock moved by whole seconds.
#include <string>

#include "economy/gold/buy_food_ui.h"
#include "economy/gold/daily_ui.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/gold/luck_spin_ui.h"
#include "economy/gold/offline_manager.h"
#include "economy/sdk/ad_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "tests/framework/screens/screen_fixture.h"

class GoldScreens : public AppScreens {
  protected:
    static constexpr const char* kCanvas = "AppLayer/UIManager/Canvas/";

    template <class T>
    T& Screen(ScreenId ui) {
        engine::Object* o = UIManager::GetUI(ui);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<T>();
    }
    /// A rewarded ad of `kind` played to its reward.
    void Reward(VideoAdEnum kind) { AdManager::Instance()->RewardVideoComplete.Raise(kind); }
    int Gold() { return LocalDataManager::Instance()->gold; }
    void SetGold(int g) { LocalDataManager::Instance()->ChangeGold(g - Gold()); }
    void MoveClock(double seconds) { h.clock->Set(h.clock->LocalNow().AddSeconds(seconds)); }
    static bool On(const engine::Handle<engine::Object>& o) {
        return o.get() && o.get()->activeSelf();
    }
};
