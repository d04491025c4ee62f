#include "character/role_links.h"

#include "character/mouse_controller.h"
#include "character/role.h"
#include "framework/core/role_event.h"
#include "framework/core/event_manager.h"
#include "framework/language/language_enum.h"
#include "framework/core/mlog.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/enum_name.h"
#include "character/model/alert_data.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_ui.h"

namespace RoleLinks {

void CreateAlert(Role& role) {
    AlertManager* manager = AlertManager::Instance();
    if (!manager) {
        MLog::Warn("Role: no AlertManager, she has no speech bubble");
        return;
    }
    role.alert = engine::Handle<AlertUI>(manager->CreateAlert(&role));
}

bool AlertShows(const Role& role) {
    AlertUI* bubble = role.alert.get();
    return bubble && bubble->isAlert();
}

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
    AlertUI* bubble = role.alert.get();
    if (!bubble || !data) {
        MLog::Warn("Role: no speech bubble to show");
        return;
    }
    bubble->ShowAlert(*data);
}

void HideAlert(Role& role) {
    if (AlertUI* bubble = role.alert.get()) bubble->Hide();
}

void HideMainBtnsAlert(Role& role) {
    if (AlertUI* bubble = role.alert.get()) bubble->HideMainBtns();
}

std::shared_ptr<AlertData> MakeSpeech(const std::string& text, const std::string& languageKey,
                                      float autoHideTime) {
    auto data = AlertData::Get();
    data->alertType = AlertType::NONE;
    data->text = text;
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
    EventManager::Send(RoleEvent::ShowAlert, MakeSpeech("", languageKey, autoHideTime));
}

bool IsAiTalkShown() {
    return UIManager::isActive(UIEnum::AiTalkUI);
}

void OnTouchNorra() {
    MouseController::OntouchNorra();
}

}  // namespace RoleLinks
