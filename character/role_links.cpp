/*
 * Passes the character's requests on to the bubble and surroundings interfaces found through
 * Service, and supplies the two default bubble bodies that log a warning. The remaining functions
 * read or build AlertData records, or ask the UI and mouse classes directly. A speech is either
 * built by MakeSpeech for the caller or sent over the bus by SendSpeech.
 */
#include "character/role_links.h"

#include "character/model/alert_data.h"
#include "character/mouse_controller.h"
#include "character/role.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/language/language_enum.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/enum_name.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId AiTalkUI = ScreenId::Named("AiTalkUI");
}  // namespace UIEnum

void IRoleBubble::CreateAlert(Role& /*role*/) {
    MLog::Warn("Role: no AlertManager, she has no speech bubble");
}

void IRoleBubble::ShowAlert(Role& /*role*/, const AlertData& /*data*/) {
    MLog::Warn("Role: no speech bubble to show");
}

namespace RoleLinks {
namespace {
// Looked up on every call; no reference is kept here between calls.
IRoleBubble& Bubble() {
    return Service<IRoleBubble>::Get();
}
IRoleSurroundings& Surroundings() {
    return Service<IRoleSurroundings>::Get();
}
}  // namespace

void CreateAlert(Role& role) {
    Bubble().CreateAlert(role);
}

bool AlertShows(const Role& role) {
    return Bubble().AlertShows(role);
}

// Callers that know AlertData only by its forward declaration get the kind as a number, so
// reordering AlertType changes what they compare with.
int AlertTypeOf(const AlertData& data) {
    return static_cast<int>(data.alertType);
}

bool IsKneel(const AlertData& data) {
    return data.isKneel;
}

void AddClickHandler(AlertData& data, std::function<void(bool)> handler) {
    data.AddOnClick(std::move(handler));
}

void ShowAlert(Role& role, std::shared_ptr<AlertData> data) {
    if (!data) {
        MLog::Warn("Role: no speech bubble to show");
        return;
    }
    // The bubble gets a plain reference, not a share in the record. RoleManager puts records back
    // in the pool right after showing them, so an implementation has to copy what it needs later.
    Bubble().ShowAlert(role, *data);
}

void HideAlert(Role& role) {
    Bubble().HideAlert(role);
}

void HideMainBtnsAlert(Role& role) {
    Bubble().HideMainBtnsAlert(role);
}

std::shared_ptr<AlertData> MakeSpeech(const std::string& text, const std::string& languageKey,
                                      float autoHideTime) {
    auto data = AlertData::Get();
    data->alertType = AlertType::NONE;
    data->text = text;
    // An empty key leaves the language field as AlertData::Get() delivered it. An unknown key is
    // only logged, and the record is still returned with its text and time.
    if (!languageKey.empty()) {
        if (auto key = engine::EnumFromName<LanguageEnum>(languageKey))
            data->language = *key;
        else
            MLog::Warn("Role: no localisation key " + languageKey);
    }
    data->autoHideTime = autoHideTime;
    return data;
}

void SendSpeech(const std::string& languageKey, float autoHideTime) {
    // The argument's type, shared_ptr<AlertData>, has to match the one RoleManager subscribes
    // OnShowAlert with. That handler also returns the record to the pool, so the sender neither
    // keeps it nor puts it back.
    EventManager::Send(RoleEvent::ShowAlert, MakeSpeech("", languageKey, autoHideTime));
}

bool IsClockPopShowing() {
    return Surroundings().IsClockPopShowing();
}
bool IsRandomSkinLockPanelShowing() {
    return Surroundings().IsRandomSkinLockPanelShowing();
}
void OnRoundStateComplete() {
    Surroundings().OnRoundStateComplete();
}
void ChangeLuckyChance(int delta) {
    Surroundings().ChangeLuckyChance(delta);
}

bool IsAiTalkShown() {
    return UIManager::isActive(UIEnum::AiTalkUI);
}

void OnTouchNorra() {
    MouseController::OntouchNorra();
}

}  // namespace RoleLinks
