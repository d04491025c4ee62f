#include "character/role_links.h"

#include "character/role.h"
#include "framework/mlog.h"
#include "framework/ui_manager.h"

// The speech bubble is not in yet: the character has no bubble, so nothing shows
// and every request is dropped with a log line.
namespace RoleLinks {

void CreateAlert(Role&) {}
bool AlertShows(const Role&) {
    return false;
}
int AlertTypeOf(const AlertData&) {
    return 0;
}
bool IsKneel(const AlertData&) {
    return false;
}
void AddClickHandler(AlertData&, std::function<void(bool)>) {}
void ShowAlert(Role&, std::shared_ptr<AlertData>) {}
void HideAlert(Role&) {}
void HideMainBtnsAlert(Role&) {}

std::shared_ptr<AlertData> MakeSpeech(const std::string& text, const std::string& languageKey,
                                      float autoHideTime) {
    MLog::Log("bubble (no bubble yet): {0}{1} {2}s", text, languageKey, autoHideTime);
    return nullptr;
}

void SendSpeech(const std::string& languageKey, float autoHideTime) {
    MLog::Log("bubble (no bubble yet): {0} {1}s", languageKey, autoHideTime);
}

bool IsAiTalkShown() {
    return UIManager::IsInit() && UIManager::Instance()->IsShown(UIEnum::AiTalkUI);
}

void OnTouchNorra() {}

}  // namespace RoleLinks
