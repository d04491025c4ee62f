#include "economy/sdk/ad_manager.h"

namespace {
bool g_init = false;
int g_banners = 0;
bool g_rewardedReady = false;
const bool kReset = (engine::StaticResets::Add([] {
                         g_init = false;
                         g_banners = 0;
                         g_rewardedReady = false;
                         AdManager::isIntersitialDisplay = false;
                     }),
                     true);
}  // namespace

void AdManager::InitAd() {
    g_init = true;
    MLog::Log("InitAd");
}
void AdManager::ShowBanner() {
    ++g_banners;
}
bool AdManager::adInitialised() {
    return g_init;
}
int AdManager::bannerShows() {
    return g_banners;
}
bool AdManager::IsRewardedAdReady() {
    return g_rewardedReady;
}
void AdManager::SetRewardedAdReady(bool ready) {
    g_rewardedReady = ready;
}
