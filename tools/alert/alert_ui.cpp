/*
 * Drives one speech bubble: ShowAlert() turns a record into either the menu or a text bubble, and
 * Update() keeps its size, place, lifetime and ad wait current. IsMainBtnAlert picks between the
 * two modes, while alertType decides which answer buttons show and whether a timer runs. Answers
 * go through OnClickAnswer() to the stored onClick; menu buttons hand a BackAppCallType to the
 * app, send the character an event or open the store. Hide() also ends a pending ad wait and locks
 * the mouse, which timer expiry does not.
 */
#include "tools/alert/alert_ui.h"

#include <cmath>
#include <exception>

#include "character/mouse_controller.h"
#include "character/role.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/language/language_manager.h"
#include "framework/screens/tips_ui.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/ui/widgets.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

namespace {

// Accepts null, so a bubble that lacks one of its parts still runs through the same code.
void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

bool Shown(const engine::Object* o) {
    return o && o->activeSelf();
}

// Without the language manager a key reads as its own name, as for a missing text.
std::string LocalisedText(LanguageEnum key) {
    if (auto* lm = LanguageManager::Instance()) return lm->GetLanguage(key);
    MLog::Warn("AlertUI: no language manager for " + engine::EnumName(key));
    return engine::EnumName(key);
}

// A local position; with a rectangle, through its anchored position (the bubble's
// rectangles have no size, so the two are the same).
void SetLocal(engine::Object* o, engine::Vector3 p) {
    if (!o) return;
    if (auto* rect = o->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({p.x, p.y});
    o->transform().localPosition = p;
}

// Depth-first search below root: root itself is not tested, and the first match wins when a name
// occurs twice.
engine::Object* FindDescendant(engine::Object& root, const std::string& name) {
    for (engine::Object* child : root.children()) {
        if (child->name() == name) return child;
        if (engine::Object* o = FindDescendant(*child, name)) return o;
    }
    return nullptr;
}

// The character's speech colliders: above her head for a bubble that grows
// upwards, at her head for one that hangs down.
engine::BoxCollider* SpeechCollider(Role& role, bool up) {
    engine::Object* o =
        FindDescendant(role.gameObject(), up ? AlertUI::kUpColliderName : AlertUI::kColliderName);
    return o ? o->GetComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace

// The bubble's template is instantiated active so that this runs at once: the
// bubble waits hidden for its first ShowAlert.
void AlertUI::Awake() {
    gameObject().SetActive(false);
}

// Clears what the previous record left, including a pending ad wait, so a bubble can be shown
// again without a Hide() in between.
void AlertUI::ShowAlert(const AlertData& data) {
    waittingForADLoaded = false;
    ResetLoading();

    IsMainBtnAlert = data.alertType == AlertType::MainBtns;
    isUp = data.isUp;
    SetActive(upAlertTips, isUp);
    SetActive(downAlertTips, !isUp);

    // The menu has no text, timer or answer, so this branch leaves onClick, offset and the
    // auto-hide fields as they were. Update() ignores the timer while IsMainBtnAlert is true, and
    // data.OnAlert is not called.
    if (IsMainBtnAlert) {
        alertType = AlertType::MainBtns;
        SetActive(bgImage, false);
        SetActive(MainBtnAlert, true);
        SetActive(closePanel, true);
        SetLocal(MainBtnAlert, {-60, -50, 0});
        gameObject().SetActive(true);
        return;
    }

    SetActive(MainBtnAlert, false);
    SetActive(closePanel, false);
    SetActive(bgImage, true);

    std::string shownText = data.text;
    if (data.hasLanguage()) shownText = LocalisedText(data.language);

    onClick = data.OnClick;
    alertType = data.alertType;
    offset = data.offset;
    autoHide = false;
    // Start from no buttons; otherwise those of the previous kind would stay beside the ones
    // OnDoTextComplete() turns on.
    SetActive(okBtn, false);
    SetActive(cancelBtn, false);
    SetActive(facebookBtn, false);
    SetActive(tiktokBtn, false);

    // The pivot pins one edge: the bottom for a bubble that grows upwards, the top for one that
    // hangs down. Going from one line to two then moves only the opposite edge.
    bgPivot_ = isUp ? engine::Vector2{0.5f, 0} : engine::Vector2{0.5f, 1};
    if (auto* rect = bgImage ? bgImage->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetPivot(bgPivot_);
    SetLocal(bgImage, isUp ? engine::Vector3{-60, 0, 0} : engine::Vector3{-60, -55, 0});

    // Only the talking kinds time out. Other text kinds keep autoHide false and stay until an
    // answer, a Hide() call or another record.
    if (alertType == AlertType::NONE || alertType == AlertType::AiTalk ||
        alertType == AlertType::NONE_Say) {
        autoHide = true;
        autoHideLeft = data.autoHideTime;
    }

    SetText(shownText);
    // Called by hand so that size and place are set before the object is activated. The buttons
    // are still off, so this height covers the text only; the next Update() adds their room.
    Update();
    OnDoTextComplete();
    gameObject().SetActive(true);
    SetCamera();
    if (data.OnAlert) data.OnAlert();
}

void AlertUI::Update() {
    if (!IsMainBtnAlert) {
        UpdateSize();
        if (autoHide) {
            if (autoHideLeft > 0) autoHideLeft -= runtime().time().deltaTime;
            // Switches the object off directly instead of calling Hide(): no tap closed the
            // bubble, so MouseController::Locking is left alone.
            if (autoHideLeft <= 0) {
                autoHide = false;
                gameObject().SetActive(false);
            }
        }
    }
    SetCamera();
    // OnClickAdButton() starts this wait. Either an ad becomes ready and the app is called to show
    // it, or the 30 seconds run out and a tip appears. Hide() and ShowAlert() cancel it.
    if (IsLoadingAd) {
        if (AdManager::IsRewardedAdReady()) {
            ResetLoading();
            if (waittingForADLoaded) {
                waittingForADLoaded = false;
                CallBackTypeNew(BackAppCallType::ShowGetLuckyChanceAd);
            }
        } else {
            SetActive(LoadingBg, true);
            adWaitTimer -= runtime().time().deltaTime;
            if (adWaitTimer <= 0) {
                ResetLoading();
                waittingForADLoaded = false;
                TipsUI::ShowTips(LanguageEnum::DontHaveAd);
            }
        }
    }
}

// Lines of at most 500 pixels; a one-line bubble fits its text plus a margin.
void AlertUI::UpdateSize() {
    // A text width of 300 gives one line: 380 by 101, or 380 by 211 with buttons. A width of 1200
    // gives ceil(2.4) = 3 lines: 500 by 183. A width of 0 gives no lines and the minimum box, 120
    // by 60.
    float w = PreferredTextWidth();
    int lines = static_cast<int>(std::ceil(w / 500.0f));
    float width = lines > 1 ? 500.0f : w + 80.0f;
    if (width < 120) width = 120;
    float height = static_cast<float>(lines) * 41.0f + (AnyButtonShown() ? 170.0f : 60.0f);
    bgSize_ = {width, height};
    if (auto* rect = bgImage ? bgImage->rectTransform() : nullptr) rect->SetSizeDelta(bgSize_);
}

bool AlertUI::AnyButtonShown() const {
    return Shown(okBtn) || Shown(cancelBtn) || Shown(facebookBtn) || Shown(tiktokBtn);
}

void AlertUI::SetText(const std::string& text) {
    text_ = text;
    if (auto* label = alertText ? alertText->GetComponent<engine::Text>() : nullptr)
        label->text = text;
}

float AlertUI::PreferredTextWidth() const {
    // Asked every frame while she speaks: the label is found once per text object.
    engine::Text* label = label_.get();
    // labelOwner_ is only compared, never dereferenced; pointing alertText at another object
    // forces a new lookup. With no label the width is 0.
    if (!label || labelOwner_ != alertText) {
        label = alertText ? alertText->GetComponent<engine::Text>() : nullptr;
        label_ = engine::Handle<engine::Text>(label);
        labelOwner_ = alertText;
    }
    return label ? label->PreferredWidth() : 0;
}

// Without a character, a speech collider or a main camera the bubble keeps its last position.
void AlertUI::SetCamera() {
    Role* r = role.get();
    if (!r) return;
    auto* speech = static_cast<engine::BoxCollider*>(speech_.get());
    // A cached collider can be alive and still be the wrong one, after a change of character or of
    // side, so both are part of the test.
    if (!speech || speechOwner_ != r || speechUp_ != isUp) {
        speech = SpeechCollider(*r, isUp);
        speech_ = engine::Handle<engine::Component>(speech);
        speechOwner_ = r;
        speechUp_ = isUp;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!speech || !cam) return;
    engine::Vector3 lo, hi;
    speech->WorldBounds(lo, hi);
    // Top centre of the world box: bounds (1, 0, 2) to (3, 4, 4) give (2, 4, 3). The offset is
    // added after the projection, so it counts in screen pixels, not world units.
    engine::Vector3 top{(lo.x + hi.x) / 2, hi.y, (lo.z + hi.z) / 2};
    engine::Vector3 p = cam->WorldToScreenPoint(top) + offset;
    // The bubbles' canvas is in screen pixels, so the screen point is the position.
    if (auto* rect = gameObject().rectTransform())
        rect->SetAnchoredPosition({p.x, p.y});
    else
        transform().SetPosition(p);
}

void AlertUI::OnDoTextComplete() {
    switch (alertType) {
        case AlertType::OK:
            SetActive(okBtn, true);
            break;
        case AlertType::OK_AND_CANCEL:
            SetActive(okBtn, true);
            SetActive(cancelBtn, true);
            break;
        case AlertType::FACEBOOK_TIKTOK:
            SetActive(facebookBtn, true);
            SetActive(tiktokBtn, true);
            break;
        default:
            break;
    }
}

// Ends the current wait and rearms the 30 seconds. It leaves waittingForADLoaded alone, because
// Update() reads that flag right after calling this.
void AlertUI::ResetLoading() {
    adWaitTimer = 30;
    IsLoadingAd = false;
    SetActive(LoadingBg, false);
}

void AlertUI::Hide() {
    SetActive(closePanel, false);
    waittingForADLoaded = false;
    ResetLoading();
    autoHide = false;
    gameObject().SetActive(false);
    // The tap that closed the bubble must not also reach the character.
    MouseController::Locking = true;
}

void AlertUI::Hide(AlertType type) {
    // alertType keeps its value after closing, so without the visible() test a hidden bubble would
    // run Hide() again and lock the mouse.
    if (visible() && alertType == type) Hide();
}

void AlertUI::HideMainBtns() {
    if (visible() && IsMainBtnAlert) Hide();
}

bool AlertUI::visible() const {
    return gameObject().activeSelf();
}

bool AlertUI::isAlert() const {
    return visible() && alertType != AlertType::NONE;
}

std::string AlertUI::VisibleButtons() const {
    std::string out;
    auto add = [&out](const engine::Object* o, const char* name) {
        if (!Shown(o)) return;
        if (!out.empty()) out += ",";
        out += name;
    };
    add(okBtn, "ok");
    add(cancelBtn, "cancel");
    add(facebookBtn, "facebook");
    add(tiktokBtn, "tiktok");
    return out;
}

// A failing answer handler leaves the bubble open; nothing else is affected.
void AlertUI::OnClickAnswer(bool answer) {
    try {
        if (onClick) onClick(answer);
    } catch (const std::exception& ex) {
        MLog::Error(std::string("AlertUI OnClick failed: ") + ex.what());
        return;
    }
    // Closes 0.1 seconds after the handler returns, and also when no handler was set.
    Invoke("Hide", 0.1f, [this] { Hide(); });
}

void AlertUI::OnClickOk() {
    OnClickAnswer(true);
}
void AlertUI::OnClickTiktok() {
    OnClickAnswer(true);
}
void AlertUI::OnClickCancel() {
    OnClickAnswer(false);
}
void AlertUI::OnClickInstagram() {
    OnClickAnswer(false);
}

// Shared end of the shortcuts that continue in the app: the bubble closes, the app is launched if
// this runs as the wallpaper, and the type is handed over last.
void AlertUI::CallBackType(BackAppCallType type) {
    waittingForADLoaded = false;
    ResetLoading();
    Hide();
    if (AppManager::isWallpaper())
        if (auto* app = AppManager::Instance()) app->LaunchActivity();
    WittingbackAppCallManager::SetCallBackType(type);
}

void AlertUI::CallBackTypeNew(BackAppCallType type) {
    CallBackType(type);
}

void AlertUI::OnClockBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_alarm);
    CallBackType(BackAppCallType::Clock);
}
void AlertUI::OnNoteBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_note);
    CallBackType(BackAppCallType::Note);
}
void AlertUI::OnRandomChangeSkinBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_randomskin);
    CallBackType(BackAppCallType::RandomSkin);
}
void AlertUI::OnGameBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_game);
    CallBackType(BackAppCallType::Game);
}
void AlertUI::OnChatBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_chat);
    CallBackType(BackAppCallType::Chat);
}
void AlertUI::OnOpenAppBtnPressed() {
    CallBackType(BackAppCallType::None);
}
// Dancing, changing paper and leaving are events for the main character, so they bypass
// CallBackType() and do not launch the app.
void AlertUI::OnDanceBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_dance);
    Hide();
    EventManager::Send<int>(RoleEvent::MouseDance, ConstValue::MainRoleId);
}
void AlertUI::OnChangePaperBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_changepaper);
    Hide();
    EventManager::Send<int>(RoleEvent::Jump, ConstValue::MainRoleId);
}
void AlertUI::OnLeaveSceneBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_hideNorra);
    Hide();
    EventManager::Send<int>(RoleEvent::BtnLeave, ConstValue::MainRoleId);
}
void AlertUI::OnPravikBtnPressed() {
    UmengManager::SendEvent(UmengEvent::click_headPop_pravik);
    Invoke("OpenPravik", 0.1f, [this] { OpenPravik(); });
}
void AlertUI::OpenPravik() {
    Hide();
    AppManager::CallGooglePlay(pravikPackage);
}
void AlertUI::OnClickShopButton() {
    CallBackType(BackAppCallType::GoldShopUI);
}
void AlertUI::OnClickAdButton() {
    // A second press during the wait is ignored, so it cannot restart the 30 seconds.
    if (IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        CallBackType(BackAppCallType::ShowGetLuckyChanceAd);
        return;
    }
    // ResetLoading() clears IsLoadingAd, so the flags have to be set after it. From here Update()
    // polls for the ad.
    ResetLoading();
    IsLoadingAd = true;
    waittingForADLoaded = true;
}
void AlertUI::OnWeatherBtnPressed() {}
