#include "economy/sdk/sdk_services.h"

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/fire_base_manager.h"
#include "economy/sdk/umeng_manager.h"

void WrapperAnalytics::SendEvent(const std::string& name, const std::string& value) {
    UmengManager::SendEvent(name, value);
}
void WrapperAnalytics::InitAttribution() {
    UmengManager::InitAppsFlyer();
}

void WrapperSdks::InitCloudMessaging() {
    FireBaseManager::Instance().InitFireBase();
}
void WrapperSdks::InitAds() {
    AdManager::InitAd();
}
void WrapperSdks::ShowBanner() {
    AdManager::ShowBanner();
}
void WrapperSdks::OnAppFocused() {
    if (AdManager::IsInit()) AdManager::isIntersitialDisplay = false;
}
