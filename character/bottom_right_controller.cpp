/*
 * Turns presses on the panel's buttons into role events, analytics records and destinations inside
 * the app. BindField and Handler connect widgets to members by name; the action buttons then go
 * through Act, which asks canChangeState before it reports or sends anything. The alarm, note and
 * sound buttons skip that check, and the leave button skips it while she is away. Update polls the
 * role, the app mode and the music setting every 30th frame and shows or hides the bound objects
 * to match.
 */
#include "character/bottom_right_controller.h"

#include "character/model/alert_data.h"
#include "character/role.h"
#include "character/role_links.h"
#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

namespace {
void SetActiveIf(engine::Object* o, bool on) {
    // Empty handles are skipped, and SetActive runs only on a real change, since Update repeats
    // these calls even when nothing has changed.
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void SendRole(RoleEvent e) {
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}
}  // namespace

bool BottomRightController::canChangeState() {
    Role* r = role.get();
    if (!r) {
        MLog::Log("BottomRightController: no character");
        return false;
    }
    // Hunger or unhappiness refuses the action and sends a question bubble, so this query has a
    // side effect: two calls send two bubbles. When both hold, the bubble is about hunger.
    if (r->isHangry() || r->isUnHappy()) {
        const bool hungry = r->isHangry();
        auto data = AlertData::Get();
        data->alertType = AlertType::OK_AND_CANCEL;
        data->language = hungry ? LanguageEnum::SayHangry : LanguageEnum::SayUnHappy;
        // The answer comes later, when this controller may be gone, so the callback keeps a handle
        // and checks it instead of capturing a raw this.
        engine::Handle<BottomRightController> self(this);
        if (hungry)
            data->OnClick = [self](bool ok) {
                if (BottomRightController* c = self.get(); c && ok)
                    c->CallBackType(BackAppCallType::OpenFoodUI);
            };
        else
            data->OnClick = [](bool ok) {
                if (ok) WittingbackAppCallManager::SetCallBackType(BackAppCallType::TofuGame);
            };
        EventManager::Send(RoleEvent::ShowAlert, data);
        return false;
    }
    // These states refuse silently: while she is entering, for example, the result is false and no
    // alert is sent.
    return !r->isLeave() && !r->isEnter() && !r->isRound() && !r->isEatting() &&
           !Service<IRoleSurroundings>::Get().IsClockPopShowing();
}

void BottomRightController::Act(const char* analytics, int event) {
    // The check comes first, so a refused press leaves no analytics record.
    if (!canChangeState()) return;
    Analytics().SendEvent(analytics);
    SendRole(static_cast<RoleEvent>(event));
}

void BottomRightController::ButtonPressed_Dance() {
    Act("new_click_dance", static_cast<int>(RoleEvent::MouseDance));
}
void BottomRightController::ButtonPressed_ReadBook() {
    Act("new_click_readbook", static_cast<int>(RoleEvent::ReadBook));
}
void BottomRightController::ButtonPressed_Pingpong() {
    Act("new_click_pingpong", static_cast<int>(RoleEvent::PlayPingpong));
}
void BottomRightController::ButtonPressed_ChangeCloth() {
    Act("new_click_change_cloth", static_cast<int>(RoleEvent::RandomSkin));
}
void BottomRightController::ButtonPressed_ChangePaper() {
    Act("new_click_change_paper", static_cast<int>(RoleEvent::ChangePaper));
}

void BottomRightController::ButtonPressed_Bye() {
    Role* r = role.get();
    // Act can't serve this case: canChangeState returns false while isLeave holds, so the event
    // that calls her back would not be sent.
    if (r && r->isLeave()) {
        // She is away: the button calls her back whatever else goes on.
        Analytics().SendEvent("new_click_bye");
        SendRole(RoleEvent::Shake);
        return;
    }
    Act("new_click_bye", static_cast<int>(RoleEvent::BtnLeave));
}

void BottomRightController::ButtonPressed_Alarm() {
    Analytics().SendEvent("new_click_alarm");
    CallBackType(BackAppCallType::Clock);
}

void BottomRightController::ButtonPressed_Note() {
    Analytics().SendEvent("new_click_note");
    CallBackType(BackAppCallType::Note);
}

void BottomRightController::OnSoundBtnPressed() {
    if (LocalDataManager* data = LocalDataManager::Instance()) data->FlipMusicSwitch();
}

void BottomRightController::CallBackType(BackAppCallType type) {
    // Only wallpaper mode needs the launch; the destination below is recorded in either mode, even
    // when there is no AppManager instance.
    if (AppManager::isWallpaper())
        if (AppManager* am = AppManager::Instance()) am->LaunchActivity();
    WittingbackAppCallManager::SetCallBackType(type);
}

void BottomRightController::SetRole(Role* r) {
    role = engine::Handle<Role>(r);
}

void BottomRightController::SetcanvasGroupActive(bool on) {
    // Changes opacity alone; no object is deactivated here.
    if (auto* g = canvasGroup.get()) g->alpha = on ? 1.0f : 0.0f;
}

void BottomRightController::OnOpenARScene() {
    // Lasts only until Update next sets the same objects from the app mode and isAway, at most 30
    // frames later.
    for (auto& h : ARActiveObjs) SetActiveIf(h.get(), false);
}

void BottomRightController::OnCloseARScene() {
    for (auto& h : ARActiveObjs) SetActiveIf(h.get(), true);
}

void BottomRightController::Update() {
    // Runs on frames 30, 60, 90 and so on, about twice a second at 60 frames per second, so a
    // changed mode or setting can show up to 30 frames late.
    if (runtime().time().frameCount % 30 != 0) return;
    // With no character, isAway keeps its last value.
    if (Role* r = role.get()) isAway = r->isLeave();
    const bool wallpaper = AppManager::isWallpaper();
    for (auto& h : ARActiveObjs) SetActiveIf(h.get(), wallpaper && !isAway);
    SetActiveIf(LeaveNorraBtn.get(), wallpaper);
    if (LocalDataManager* data = LocalDataManager::Instance()) {
        musicOn = data->musicEnable();
        SetActiveIf(Sound_Open_State.get(), musicOn);
        SetActiveIf(Sound_Close_State.get(), !musicOn);
    }
}

bool BottomRightController::BindField(const std::string& name, engine::Object& o) {
    if (name == "ARActiveObjs") {
        // This name may be bound repeatedly, and each object joins the list; binding another name
        // again replaces its earlier handle.
        ARActiveObjs.push_back(o.handle());
        return true;
    }
    if (name == "canvasGroup") {
        canvasGroup = engine::Handle<engine::CanvasGroup>(o.GetComponent<engine::CanvasGroup>());
        return true;
    }
    static const std::pair<const char*, engine::Handle<engine::Object> BottomRightController::*>
        kFields[] = {
            {"DanceRec", &BottomRightController::DanceRec},
            {"Sound_Open_State", &BottomRightController::Sound_Open_State},
            {"Sound_Close_State", &BottomRightController::Sound_Close_State},
            {"SoundImg", &BottomRightController::SoundImg},
            {"LeaveNorraBtn", &BottomRightController::LeaveNorraBtn},
        };
    // Each row pairs a widget name with a pointer to the handle member it fills, so a further
    // single-object field needs only a new row.
    for (auto& [n, member] : kFields)
        if (name == n) {
            this->*member = o.handle();
            return true;
        }
    return false;
}

std::function<void()> BottomRightController::Handler(const std::string& name) {
    using C = BottomRightController;
    if (name == "ButtonPressed_Dance") return BindHandler<&C::ButtonPressed_Dance>(this);
    if (name == "ButtonPressed_ReadBook") return BindHandler<&C::ButtonPressed_ReadBook>(this);
    if (name == "ButtonPressed_Pingpong") return BindHandler<&C::ButtonPressed_Pingpong>(this);
    if (name == "ButtonPressed_ChangeCloth")
        return BindHandler<&C::ButtonPressed_ChangeCloth>(this);
    if (name == "ButtonPressed_ChangePaper")
        return BindHandler<&C::ButtonPressed_ChangePaper>(this);
    if (name == "ButtonPressed_Bye") return BindHandler<&C::ButtonPressed_Bye>(this);
    if (name == "ButtonPressed_Alarm") return BindHandler<&C::ButtonPressed_Alarm>(this);
    if (name == "ButtonPressed_Note") return BindHandler<&C::ButtonPressed_Note>(this);
    if (name == "OnSoundBtnPressed") return BindHandler<&C::OnSoundBtnPressed>(this);
    // An unknown name yields an empty function, which must be tested before it is called.
    return {};
}
