// What the tutorial's steps point at and what a tap on them does: the lucky heart
// on the main screen, her body, the shop's pages, the offline chest and its screen,
// the weather panel and her speech bubble.
#include <memory>

#include "app/app_registration.h"
#include "character/role_links.h"
#include "character/role_manager.h"
#include "economy/gold/offline_manager.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/shop/skin_shop_ui.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"
#include "tools/weather/weather_ui.h"

namespace {

void SendRole(RoleEvent e) {
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}

class GuideTargets : public IGuideTargets {
  public:
    bool HasMainRole() override {
        return RoleManager::IsInit() && RoleManager::Instance()->mainRole();
    }
    bool HasTarget(GuideEnum step) override {
        switch (step) {
            case GuideEnum::LuckySkin:  // the heart sits on the main screen
                return LuckySkinManager::IsInit() && UIManager::GetUI(UIEnum::Main);
            case GuideEnum::ClickHead:
            case GuideEnum::ClickBar:
            case GuideEnum::ClickFoot_1:
            case GuideEnum::ClickFootDance:
            case GuideEnum::ClickFootStopDance:
            case GuideEnum::CloseAlertMainBnts:
                return HasMainRole();
            case GuideEnum::ClickShop:
            case GuideEnum::GuideRandomStart:
            case GuideEnum::GuideRandomClose:
                return UIManager::GetUI<SkinShopUI>(UIEnum::Shop) != nullptr;
            case GuideEnum::OffLine:  // the chest on the main screen
                return OfflineManager::IsInit() && UIManager::GetUI(UIEnum::Main);
            case GuideEnum::OfflineGet:  // the offline screen's button, while it shows
                return UIManager::isActive(UIEnum::OfflineUI);
            case GuideEnum::ClickWeatherClose:
                return WeatherUI::IsInit() && WeatherUI::Instance()->shown;
            default:
                return false;
        }
    }
    void Tap(GuideEnum step) override {
        auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
        switch (step) {
            case GuideEnum::LuckySkin:
                if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->OnClickHeart();
                break;
            case GuideEnum::ClickHead:
                SendRole(RoleEvent::AttackHead);
                break;
            case GuideEnum::ClickBar:
                SendRole(RoleEvent::Angry);
                break;
            case GuideEnum::ClickFoot_1:
                SendRole(RoleEvent::Jump);
                break;
            case GuideEnum::ClickFootDance:
            case GuideEnum::DanceBtn:
                SendRole(RoleEvent::StartDance);
                break;
            case GuideEnum::ClickFootStopDance:
                SendRole(RoleEvent::Idle);
                break;
            case GuideEnum::ClickShop:
                if (shop) shop->OnClickShowPage(7);
                break;
            case GuideEnum::GuideRandomStart:
                if (shop) shop->OnClickShowPage(6);
                break;
            case GuideEnum::GuideRandomClose:
                if (shop) shop->OnClickClose(0.2f);
                break;
            case GuideEnum::OffLine:
                if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::OfflineUI);
                break;
            case GuideEnum::OfflineGet:
                if (UIManager::IsInit()) UIManager::Instance()->Hide(UIEnum::OfflineUI);
                if (OfflineManager::IsInit()) OfflineManager::Instance()->GetNormal();
                break;
            case GuideEnum::ClickWeatherClose:
                if (WeatherUI::IsInit()) WeatherUI::Instance()->OnClickHide();
                break;
            case GuideEnum::CloseAlertMainBnts:
                if (Role* role = HasMainRole() ? RoleManager::Instance()->mainRole() : nullptr)
                    if (RoleLinks::AlertShows(*role)) RoleLinks::HideAlert(*role);
                break;
            default:
                break;
        }
    }
};

}  // namespace

void RegisterGuideTargets() {
    Service<IGuideTargets>::Bind(std::make_shared<GuideTargets>());
}
