// What the tutorial's steps point at and what a tap on them does: the lucky heart
// on the main screen, her body, the shop's pages, the offline chest and its screen,
// the weather panel and her speech bubble.
#include <memory>

#include "app/app_registration.h"
#include "character/bottom_right_controller.h"
#include "character/role.h"
#include "character/role_dresser.h"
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
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/layout.h"
#include "tools/notes/node_ui.h"
#include "tools/weather/weather_ui.h"

namespace {

void SendRole(RoleEvent e) {
    // Addressed to the main role by its id, so the sender needs no pointer to her and no check
    // that she exists.
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}

bool Shown(const engine::Object* o) {
    // Being active itself is not enough: an element under a hidden parent does not count as shown,
    // and neither does null.
    return o && o->activeInHierarchy();
}

engine::Object* Child(ScreenId screen, const std::string& path) {
    engine::Object* o = UIManager::GetUI(screen);
    // Null when the screen does not exist; otherwise whatever the path finds under it.
    return o ? o->Find(path) : nullptr;
}

/// Her reference point a step points at, or null when the target is no part of her.
const char* RolePoint(GuideEnum step) {
    // A non-null name also decides the route in TargetPosition: these steps resolve to a world
    // position, the rest to an interface element. A new step on her body needs a case here and one
    // in HasTarget.
    switch (step) {
        case GuideEnum::ClickHead:
        case GuideEnum::CloseAlertMainBnts:
            return "headPoint";
        case GuideEnum::ClickBar:
        case GuideEnum::ClickFootStopDance:
            return "clothesPoint";
        case GuideEnum::ClickFoot_1:
            return "hipPoint";
        case GuideEnum::ClickFootDance:
            return "footPoint";
        default:
            return nullptr;
    }
}

/// The interface element a step points at, or null.
engine::Object* TargetObject(GuideEnum step) {
    // Null here means there is nothing to point at now. Managers and screens are tested before
    // use, because a step may be asked about before its feature is up.
    switch (step) {
        case GuideEnum::LuckySkin:
            return LuckySkinManager::IsInit() ? LuckySkinManager::Instance()->HeartObj.get()
                                              : nullptr;
        case GuideEnum::ClickNoteClose:
            // The button is looked up only while the note list is active, so a closed list gives
            // no target.
            return UIManager::isActive(UIEnum::Node) ? Child(UIEnum::Node, "root/CloseBtn")
                                                     : nullptr;
        case GuideEnum::DanceBtn: {
            // The panel is searched for on every call and not cached; a current runtime is
            // required.
            auto* panel = engine::Runtime::Current().FindObjectOfType<BottomRightController>(true);
            return panel ? panel->DanceRec.get() : nullptr;
        }
        case GuideEnum::ClickShop:
        case GuideEnum::GuideRandomStart:
        case GuideEnum::GuideRandomClose: {
            auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
            if (!shop) return nullptr;
            // One shop lookup serves three steps, each with its own marker in the shop. A marker
            // that is not set comes back as null, just like a missing shop.
            return step == GuideEnum::ClickShop          ? shop->guideChat.get()
                   : step == GuideEnum::GuideRandomStart ? shop->guideRandom.get()
                                                         : shop->guideCloseRandom.get();
        }
        case GuideEnum::OffLine: {
            auto* item = engine::Runtime::Current().FindObjectOfType<OfflineItem>(true);
            return item ? item->LockItem.get() : nullptr;
        }
        case GuideEnum::OfflineGet:
            return UIManager::isActive(UIEnum::OfflineUI)
                       ? Child(UIEnum::OfflineUI, "root/rewardNode/NormalBtn")
                       : nullptr;
        case GuideEnum::ClickWeatherClose:
            return WeatherUI::IsInit() ? WeatherUI::Instance()->closeBtn.get() : nullptr;
        default:
            return nullptr;
    }
}

// The tutorial's view of the features: HasTarget tells whether a step can start, TargetPosition
// where to point, and Tap performs the action. The three switch on the same step values, so a new
// step has to be added to each.
class GuideTargets : public IGuideTargets {
  public:
    bool HasMainRole() override {
        // The manager test comes first so that Instance is used only once it is up.
        return RoleManager::IsInit() && RoleManager::Instance()->mainRole();
    }
    bool HasTarget(GuideEnum step) override {
        switch (step) {
            case GuideEnum::LuckySkin:  // the heart, while it shows
                return Shown(TargetObject(step));
            case GuideEnum::ClickHead:
            case GuideEnum::ClickBar:
            case GuideEnum::ClickFoot_1:
            case GuideEnum::ClickFootDance:
            case GuideEnum::ClickFootStopDance:
            case GuideEnum::CloseAlertMainBnts:
                // Her body steps need only her presence, since TargetPosition can fall back to her
                // own object when a reference point is missing.
                return HasMainRole();
            case GuideEnum::ClickShop:  // the shop's buttons, while the shop has them
            case GuideEnum::GuideRandomStart:
            case GuideEnum::GuideRandomClose:
                // Existence is enough for the shop's markers; whether they are visible is not
                // tested, unlike the heart or the dance button.
                return TargetObject(step) != nullptr;
            case GuideEnum::OffLine:  // the chest on the main screen
                // True here does not promise a position: TargetPosition also needs an offline item
                // whose LockItem has a rectangle. Callers have to heed its result as well.
                return OfflineManager::IsInit() && UIManager::GetUI(UIEnum::Main);
            case GuideEnum::OfflineGet:  // the offline screen's button, while it shows
                return UIManager::isActive(UIEnum::OfflineUI);
            case GuideEnum::ClickWeatherClose:
                return WeatherUI::IsInit() && WeatherUI::Instance()->shown;
            case GuideEnum::ClickNoteClose:  // the note list's close button, while it shows
            case GuideEnum::DanceBtn:        // the wallpaper panel's dance button, while shown
                return Shown(TargetObject(step));
            default:
                return false;
        }
    }
    bool TargetPosition(GuideEnum step, engine::Vector3* pos, bool* isScreenPoint) override {
        // Her reference points are world positions the camera projects.
        if (const char* point = RolePoint(step)) {
            // The lookup narrows step by step, from role to dresser to named point, and each stage
            // passes null on.
            Role* role = HasMainRole() ? RoleManager::Instance()->mainRole() : nullptr;
            IRoleDresser* dresser = role ? role->skinController.get() : nullptr;
            engine::Object* o = dresser ? dresser->ReferencePoint(point) : nullptr;
            // With no dresser or no such point, her own object stands in, so the hint still lands
            // on her, if less exactly.
            if (!o && role) o = &role->gameObject();
            // Reached only without a main role; both outputs are left untouched, as they are on
            // the other false return.
            if (!o) return false;
            *pos = o->transform().position();
            *isScreenPoint = false;
            return true;
        }
        engine::Object* o = TargetObject(step);
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        // An element without a rectangle cannot be pointed at, so it is treated like a missing
        // one.
        if (!rect) return false;
        // The centre is given out directly as a screen point: a rectangle from (100, 200) to (300,
        // 260) yields (200, 230, 0).
        const engine::Vector2 c = rect->worldRect().center();
        *pos = {c.x, c.y, 0};
        *isScreenPoint = true;
        return true;
    }
    void Tap(GuideEnum step) override {
        // Fetched once for the three shop steps; it may be null, so each of them tests it. Steps
        // whose feature is absent do nothing.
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
                // Two ways to the same dance: the steps differ only in where the hint points, her
                // feet or the panel's button.
                SendRole(RoleEvent::StartDance);
                break;
            case GuideEnum::ClickNoteClose:
                if (UIManager::IsInit()) UIManager::Instance()->Hide(UIEnum::Node);
                break;
            case GuideEnum::ClickFootStopDance:
                // Sending her to idle is what ends the dance.
                SendRole(RoleEvent::Idle);
                break;
            case GuideEnum::ClickShop:
                if (shop) shop->OnClickShowPage(7);
                break;
            case GuideEnum::GuideRandomStart:
                // The same page that the random skin navigation target opens.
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
                // The two managers are tested separately, so GetNormal still runs when there is no
                // UI manager to hide the screen.
                if (OfflineManager::IsInit()) OfflineManager::Instance()->GetNormal();
                break;
            case GuideEnum::ClickWeatherClose:
                if (WeatherUI::IsInit()) WeatherUI::Instance()->OnClickHide();
                break;
            case GuideEnum::CloseAlertMainBnts:
                // Only a bubble that is showing is hidden; with no main role the tap has no
                // effect.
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
    // The bound object holds no state, so binding a new one on a repeated call loses nothing.
    Service<IGuideTargets>::Bind(std::make_shared<GuideTargets>());
}
