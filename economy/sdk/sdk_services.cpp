/*
 * Forwards the framework's service calls to the SDK managers, turning event names given as text
 * into enum members on the way.
 */
#include "economy/sdk/sdk_services.h"

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/fire_base_manager.h"
#include "economy/sdk/umeng_manager.h"

bool WrapperAnalytics::IsPresent() const {
    return UmengManager::IsInit();
}

void WrapperAnalytics::SendEvent(const std::string& name, const std::string& value) {
    // The text must match a member's name: "rank_login" becomes UmengEvent::rank_login.
    std::optional<UmengEvent> evt = engine::EnumFromName<UmengEvent>(name);
    if (!evt) {
        MLog::Error("no analytics event is named \"" + name + "\"");
        return;
    }
    if (value.empty())
        UmengManager::SendEvent(*evt);
    else
        UmengManager::SendEvent(*evt, value);
}

void WrapperAnalytics::InitAttribution() {
    UmengManager::InitAppsFlyer();
}

void WrapperSdks::InitCloudMessaging() {
    FireBaseManager::Instance()->InitFireBase();
}
void WrapperSdks::InitAds() {
    AdManager::InitAd();
}
void WrapperSdks::ShowBanner() {
    AdManager::ShowBanner();
}
void WrapperSdks::DestroyBanner() {
    AdManager::DestroyBanner();
}
void WrapperSdks::OnAppFocused() {
    // Clears the flag the mini-game waits on, so that a return to the app does not leave it
    // waiting for an interstitial.
    if (AdManager::IsInit()) AdManager::isIntersitialDisplay = false;
}
