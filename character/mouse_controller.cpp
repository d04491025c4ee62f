/*
 * Turns presses and releases into events for the main character. Once Gated lets a frame through,
 * Update records the press point, and on release TouchModel casts a ray through both points: the
 * same object at both ends goes to React, anything else can become a turn. React looks the part up
 * in a table and, unless Prompt puts up an alert first, sends an event or hands over to LimbLook.
 * The limb to look at is shared with the look-around state through LookAroundState::new_key.
 */
#include "character/mouse_controller.h"

#include <array>
#include <optional>

#include "character/model/alert_data.h"
#include "character/role.h"
#include "character/role_links.h"
#include "character/role_manager.h"
#include "character/role_states.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_enum.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/physics/raycast.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId Node = ScreenId::Named("Node");
constexpr ScreenId NodeItem = ScreenId::Named("NodeItem");
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
constexpr ScreenId LuckSpinUI = ScreenId::Named("LuckSpinUI");
constexpr ScreenId Clock = ScreenId::Named("Clock");
constexpr ScreenId BuySkinUI = ScreenId::Named("BuySkinUI");
constexpr ScreenId PreviewCaptureUI = ScreenId::Named("PreviewCaptureUI");
constexpr ScreenId LuckyGetSkinUI = ScreenId::Named("LuckyGetSkinUI");
}  // namespace UIEnum

namespace {

void SendRole(RoleEvent e) {
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}

// Screens of the app view in front of her.
constexpr std::array kBlockingScreens = {
    UIEnum::Setting,   UIEnum::GoldShopUI,     UIEnum::LuckSpinUI,
    UIEnum::Node,      UIEnum::NodeItem,       UIEnum::Clock,
    UIEnum::BuySkinUI, UIEnum::LuckyGetSkinUI, UIEnum::PreviewCaptureUI,
};

}  // namespace

// The order matters. Locking is looked at after the wallpaper check, so it stays set while this
// isn't the selected wallpaper. The role handle is refreshed before the touch test, even on frames
// without a touch, because TouchModel, Prompt and React use it.
bool MouseController::Gated(bool touched) {
    if (!AppManager::IsSelfWallpaper()) return true;
    if (Locking) {
        Locking = false;
        return true;
    }
    if (RoleManager::IsInit())
        if (Role* r = RoleManager::Instance()->mainRole()) role = engine::Handle<Role>(r);
    // The reasons are asked only for a frame that has a touch to drop: a frame
    // without one reads nothing either way.
    return !touched || !IgnoredBecause().empty();
}

// Gives the first reason that holds. Gated treats a non-empty text as a block, so a new reason
// must never be an empty string.
std::string MouseController::IgnoredBecause() {
    if (!AppManager::IsSelfWallpaper()) return "not the selected wallpaper";
    // The overlay belongs to the app view: on the wallpaper it stands in no one's way.
    if (!AppManager::isWallpaper() && GuideUI::IsInit() && GuideUI::isShowing())
        return "the tutorial shows";
    if (RoleLinks::IsClockPopShowing()) return "a clock or note pop-up shows";
    if (RoleManager::IsInit())
        if (Role* r = RoleManager::Instance()->mainRole()) {
            if (r->isAlert()) return "her bubble shows";
            if (r->isLeave() || r->isEnter()) return "she is leaving or coming back";
            if (r->isEatting()) return "she is eating";
            if (r->isRound()) return "her outfit is spinning";
            if (r->isChangePaper()) return "she is changing the wallpaper";
        }
    if (RoleLinks::IsRandomSkinLockPanelShowing()) return "the random-outfit panel shows";
    // These belong to the app view; on the wallpaper they are passed over, so an open skin screen
    // doesn't stop touches there.
    if (!AppManager::isWallpaper()) {
        if (SkinManager::isUIShow) return "the skin screen is open";
        if (!GuideManager::IsInit()) return "no tutorial manager in the app view";
        if (!GuideManager::isAllGuideComplete()) return "the tutorial is not complete";
        if (SkinManager::isEditor) return "the body editor is open";
        for (ScreenId ui : kBlockingScreens)
            if (UIManager::isActive(ui)) return engine::EnumName(ui) + " is open";
    }
    return "";
}

void MouseController::Update() {
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (Gated(down || up)) return;
    // The press is handled before the release so that a tap with both in one frame works:
    // TouchModel returns at once unless pressed is set.
    if (down) {
        pressed = true;
        downPosition = engine::Input::mousePosition();
        upPosition = downPosition;
    }
    if (up) {
        upPosition = engine::Input::mousePosition();
        TouchModel();
        pressed = false;
    }
}

engine::Object* MouseController::PickObject(float screenX, float screenY) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::RaycastFromScreen(*cam, {screenX, screenY, 0}, &hit)) return nullptr;
    return hit.object;
}

void MouseController::TouchModel() {
    if (!pressed) return;
    // Both rays are cast at release, so downObject is what lies under the press point now, not
    // what was there when the finger went down.
    engine::Object* down = PickObject(downPosition.x, downPosition.y);
    engine::Object* up = PickObject(upPosition.x, upPosition.y);
    downObject = down ? down->handle() : engine::Handle<engine::Object>();
    upObject = up ? up->handle() : engine::Handle<engine::Object>();
    // With touchMoveF at 50, a press at x = 300 released at 240 gives dx = 60, a swipe left;
    // released at 250 it gives 50, which is no swipe. Vertical movement isn't counted.
    float dx = downPosition.x - upPosition.x;
    swipedLeft = dx > touchMoveF;
    swipedRight = dx < -touchMoveF;

    // The same object at both ends wins over the swipe, however far the finger moved between them.
    if (down && up && down == up) {
        React(up->name());
        return;
    }
    Role* r = role.get();
    if (r && (r->isUnHappy() || r->isHangry())) return;
    if (swipedLeft)
        SendRole(RoleEvent::TurnRight);
    else if (swipedRight)
        SendRole(RoleEvent::TurnLeft);
}

// Hunger decides first, so a character both hungry and unhappy gets the food prompt. True tells
// React to send no reaction.
bool MouseController::Prompt() {
    Role* r = role.get();
    if (!r) return false;
    bool hungry = r->isHangry();
    if (!hungry && !r->isUnHappy()) return false;
    auto data = AlertData::Get();
    data->alertType = AlertType::OK_AND_CANCEL;
    data->language = hungry ? LanguageEnum::SayHangry : LanguageEnum::SayUnHappy;
    BackAppCallType target = hungry ? BackAppCallType::OpenFoodUI : BackAppCallType::TofuGame;
    // The target is captured by value, since the click comes after this function has returned.
    // Cancel does nothing.
    data->OnClick = [target](bool ok) {
        if (ok) WittingbackAppCallManager::SetCallBackType(target);
    };
    EventManager::Send(RoleEvent::ShowAlert, data);
    return true;
}

void MouseController::React(const std::string& part) {
    struct Row {
        const char* name;
        std::optional<UmengEvent> analytics;
        RoleEvent event;      // sent unless a limb look is named
        const char* lookKey;  // nullptr: no limb look
    };
    // Names must match the collider objects' exactly. Elbow and shoulder of one arm share a look
    // key, so touching one after the other counts as the same limb in LimbLook.
    static const Row kTable[] = {
        {"Head_M", UmengEvent::role_click_head, RoleEvent::AttackHead, nullptr},
        {"Chest_M", std::nullopt, RoleEvent::CoverChest, nullptr},
        {"Hip_L", std::nullopt, RoleEvent::CoverLegs, nullptr},
        {"Hip_R", std::nullopt, RoleEvent::CoverLegs, nullptr},
        {"Knee_L", UmengEvent::role_click_foot, RoleEvent::LookAroundBody, "LookLegLeft"},
        {"Knee_R", UmengEvent::role_click_foot, RoleEvent::LookAroundBody, "LookLegRight"},
        {"Elbow_L", std::nullopt, RoleEvent::LookAroundBody, "LookHandLeft"},
        {"Shoulder_L", std::nullopt, RoleEvent::LookAroundBody, "LookHandLeft"},
        {"Elbow_R", UmengEvent::role_click_foot, RoleEvent::LookAroundBody, "LookHandRight"},
        {"Shoulder_R", UmengEvent::role_click_foot, RoleEvent::LookAroundBody, "LookHandRight"},
    };
    const Row* row = nullptr;
    for (const Row& r : kTable)
        if (part == r.name) row = &r;
    if (!row) return;  // not a body part: nothing, and no swipe either

    // Sent before the prompt and the dance check, so a tap that ends in either is still counted.
    if (row->analytics) UmengManager::SendEvent(*row->analytics);
    if (Prompt()) return;
    Role* r = role.get();
    if (r && r->isDance()) {
        SendRole(RoleEvent::Idle);  // a tap ends the dance
        return;
    }
    if (row->lookKey)
        LimbLook(row->lookKey);
    else
        SendRole(row->event);
}

// The same limb again: she stands up, and a moment later looks at it once more.
void MouseController::LimbLook(const std::string& key) {
    if (*LookAroundState::new_key == key) {
        SendRole(RoleEvent::Idle);
        Invoke("test", 0.1f, [this] { test(); });
        return;
    }
    // Stored before the event goes out, so its handler can already read the new limb.
    LookAroundState::new_key = key;
    SendRole(RoleEvent::LookAroundBody);
}

// Leaves new_key alone, so the look goes to the limb that was stored last.
void MouseController::test() {
    SendRole(RoleEvent::LookAroundBody);
}
