/*
 * Runs rewarded, interstitial and banner ads over one SDK and reports their stages to analytics.
 * InitAd sets the key, installs the callbacks and starts the first loads; show requests before
 * that display nothing. SDK callbacks look up the current manager, and adEnum and isGetReward
 * carry a rewarded request from its show to the moment it is hidden, when the outcome is raised.
 * Rewarded videos and interstitials both move nextInterstitialAdTime, which spaces out the
 * interstitials.
 */
#include "economy/sdk/ad_manager.h"

#include <charconv>
#include <cmath>

#include "economy/sdk/ad_statistics_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_host.h"
#include "framework/app/app_manager.h"
#include "framework/data/data_util.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/sdk/ads/ads_sdk.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId ChatCheckUI = ScreenId::Named("ChatCheckUI");
}  // namespace UIEnum

namespace {
engine::PerRuntime<int> g_bannerShows = 0;
std::vector<std::pair<std::string, std::function<void(AdManager&)>>> g_initListeners;

const engine::Template kTemplate{"AdManager", [](engine::Object& root) {
                                     root.AddComponent<AdManager>();
                                     root.AddComponent<AdStatisticsManager>();
                                 }};

constexpr const char* kRevenueKey = "curRevenueStr";
constexpr const char* kCanShowInterAdKey = "CanShowInterAd";
constexpr float kReloadSeconds = 8.0f;
constexpr uint32_t kBlack = 0x000000ff;

sdk::AdsSdk& Sdk() {
    return sdk::Ads::Get();
}

// Each callback finds the manager when it reaches the main thread; with none
// there (a new app instance), it is dropped.
template <void (AdManager::*Fn)()>
auto Call() {
    // The generic parameters let one wrapper fit callbacks with different arguments, which it
    // drops. A handler that needs them, such as the revenue one, has a lambda of its own.
    return [](const auto&...) {
        if (AdManager* m = AdManager::Instance()) (m->*Fn)();
    };
}

// to_chars writes the shortest text that reads back as the same double and ignores the locale, so
// storing the total loses nothing. It adds no terminator, hence the end pointer; 32 bytes hold any
// double in this form.
std::string NumberText(double d) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// The first event of each family; its stages follow in the generic order.
struct Family {
    VideoAdEnum kind;
    UmengEvent first;
};
constexpr Family kFamilies[] = {
    {VideoAdEnum::UNLOCK_SKIN, UmengEvent::video_unlock_skin_start},
    {VideoAdEnum::TO_FU_RELIVE, UmengEvent::video_tofu_relive_start},
    {VideoAdEnum::SPIN, UmengEvent::video_spin_start},
    {VideoAdEnum::FREE_GOLD, UmengEvent::video_gold_shop_start},
    {VideoAdEnum::SIGN_DOUBLE_GOLD, UmengEvent::video_sign_video_start},
    {VideoAdEnum::LUCK_SPIN_DOUBLE_GOLD, UmengEvent::video_spin_gold_start},
    {VideoAdEnum::TOFU_DOUBLE_GOLD, UmengEvent::video_tofu_double_gold_start},
    {VideoAdEnum::OFFLINE_UNLOCK, UmengEvent::video_offline_unlock_start},
    {VideoAdEnum::OFFLINE_REWARD, UmengEvent::video_offline_reward3_start},
    {VideoAdEnum::EnterChat, UmengEvent::video_enterchat_start},
};
}  // namespace

// Adds the stage's number to the first event of the family, so each family in UmengEvent has to
// list its stages without gaps and in the order of VideoStage. A kind with no row in kFamilies
// uses the family that starts at video_start.
UmengEvent VideoStageEvent(VideoAdEnum kind, VideoStage stage) {
    UmengEvent first = UmengEvent::video_start;
    for (const Family& f : kFamilies)
        if (f.kind == kind) first = f.first;
    return static_cast<UmengEvent>(static_cast<int>(first) + static_cast<int>(stage));
}

void AdManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

// A name that is already there gets its function replaced in place, so registering twice does not
// make a listener run twice.
void AdManager::AddInitListener(const std::string& name, std::function<void(AdManager&)> fn) {
    for (auto& [n, f] : g_initListeners)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    g_initListeners.emplace_back(name, std::move(fn));
}

size_t AdManager::initListenerCount() {
    return g_initListeners.size();
}

// Listeners run in the order they were first added. One added after this point is not called for
// this manager, so registration has to come before the manager is created.
void AdManager::OnInit() {
    for (auto& entry : g_initListeners) entry.second(*this);
}

engine::DateTime AdManager::Now() {
    return runtime().clock().LocalNow();
}

void AdManager::SendStage(VideoAdEnum kind, VideoStage stage) {
    // TRYUSE_SKIN has no row in kFamilies and so stands for the generic family. Giving it a row
    // would move the overall counts to that row's events.
    UmengManager::SendEvent(VideoStageEvent(VideoAdEnum::TRYUSE_SKIN, stage));  // generic
    UmengManager::SendEvent(VideoStageEvent(kind, stage));
    if (stage == VideoStage::display_complete)
        UmengManager::SendSingularEvent(SingularEvent::on_ad_completed);
    if (stage == VideoStage::ad_click) UmengManager::SendSingularEvent(SingularEvent::on_ad_click);
}

// ---- start ----

void AdManager::InitAd() {
    if (AdManager* m = Instance()) m->InitAdImpl();
}

void AdManager::InitAdImpl() {
    // A second call would install the callbacks and start the loads again, and would reset the
    // state of a video that is being shown.
    if (isInitAd) return;
    adEnum = VideoAdEnum::UNLOCK_SKIN;
    isGetReward = false;
    isInitAd = true;

    sdk::AdsSdk& ads = Sdk();
    ads.SetSdkKey(SdkKey);
    ads.Initialize([] {});

    sdk::AdCallbacks inter;
    inter.loadFailed = Call<&AdManager::OnInterstitialLoadFailed>();
    inter.loaded = [](const auto&...) {};
    inter.displayFailed = Call<&AdManager::OnInterstitialDisplayFailed>();
    inter.hidden = Call<&AdManager::OnInterstitialHidden>();
    inter.displayed = Call<&AdManager::OnInterstitialDisplayed>();
    inter.revenuePaid = [](const std::string&, const sdk::AdInfo& info) {
        if (AdManager* m = Instance()) m->OnRevenuePaid(info);
    };
    // For each ad unit the callbacks are set before its load starts, so that the first result
    // finds its handler.
    ads.SetCallbacks(sdk::AdUnit::Interstitial, inter);
    LoadInterstitial();

    sdk::AdCallbacks banner;
    banner.loaded = Call<&AdManager::OnBannerLoaded>();
    banner.loadFailed = Call<&AdManager::OnBannerLoadFailed>();
    banner.collapsed = Call<&AdManager::OnBannerCollapsed>();
    // The three units share one revenue handler, so their amounts go into the same running total.
    banner.revenuePaid = inter.revenuePaid;
    ads.SetCallbacks(sdk::AdUnit::Banner, banner);
    ads.SetBannerBackgroundColor(BannerID, kBlack);
    LoadBanner();

    sdk::AdCallbacks rewarded;
    rewarded.loadFailed = Call<&AdManager::OnRewardedLoadFailed>();
    rewarded.displayFailed = Call<&AdManager::OnRewardedDisplayFailed>();
    rewarded.rewardReceived = Call<&AdManager::OnRewardReceived>();
    rewarded.displayed = Call<&AdManager::OnRewardedDisplayed>();
    rewarded.hidden = Call<&AdManager::OnRewardedHidden>();
    rewarded.loaded = [](const auto&...) { MLog::Log("激励视频加载完成"); };
    rewarded.clicked = Call<&AdManager::OnRewardedClicked>();
    rewarded.revenuePaid = inter.revenuePaid;
    ads.SetCallbacks(sdk::AdUnit::Rewarded, rewarded);
    LoadRewarded();

    // Keeps interstitials away for the first 30 s after the start.
    nextInterstitialAdTime = Now().AddSeconds(30);
}

void AdManager::LoadRewarded() {
    Sdk().Load(sdk::AdUnit::Rewarded, RewardID);
}
void AdManager::LoadInterstitial() {
    Sdk().Load(sdk::AdUnit::Interstitial, InterstitialID);
}

// ---- rewarded ----

void AdManager::ShowRewardVideo(VideoAdEnum kind) {
    if (AdManager* m = Instance()) m->ShowRewardVideoImpl(kind);
}

// The start stage is sent before any check, so requests that find no ad are counted too. On the
// no_ad paths neither RewardVideoComplete nor RewardVideoFail is raised: a caller must not wait
// for an answer.
void AdManager::ShowRewardVideoImpl(VideoAdEnum kind) {
    SendStage(kind, VideoStage::start);
    if (!isInitAd) {
        SendStage(kind, VideoStage::no_ad);
        return;
    }
    // The SDK callbacks do not bring the kind along, so it is kept here for the stages and events
    // that follow.
    adEnum = kind;
    if (Sdk().IsReady(sdk::AdUnit::Rewarded, RewardID)) {
        // Holds interstitials back while the video plays; OnRewardedHidden replaces this time with
        // one counted from the video's end.
        nextInterstitialAdTime = Now().AddSeconds(120);
        // Cleared before the show, so that only a reward received during this video can count for
        // it.
        isGetReward = false;
        Sdk().Show(sdk::AdUnit::Rewarded, RewardID);
        SendStage(adEnum, VideoStage::have);
    } else {
        SendStage(adEnum, VideoStage::no_ad);
        // Too late for this request, but the next one may find a video ready.
        LoadRewarded();
    }
}

bool AdManager::IsRewardedAdReady() {
    AdManager* m = Instance();
    return Sdk().IsReady(sdk::AdUnit::Rewarded, m ? m->RewardID : std::string());
}

void AdManager::OnRewardedDisplayed() {
    if (AdStatisticsManager* stats = AdStatisticsManager::Instance()) stats->PlayRewardVideo();
    RewardVideoDiaplayed.Raise(adEnum);
    SendStage(adEnum, VideoStage::display);
}

// This path raises its own event, not RewardVideoFail, and loads another video for the next
// request.
void AdManager::OnRewardedDisplayFailed() {
    RewardVideoFailedDisplayed.Raise(adEnum);
    SendStage(adEnum, VideoStage::display_failed);
    LoadRewarded();
}

void AdManager::OnRewardReceived() {
    MLog::Log("激励视频获得奖励 " + engine::EnumName(adEnum));
    SendStage(adEnum, VideoStage::reward);
    // The reward is only noted here; subscribers hear of it in OnRewardedHidden, after the video
    // has left the screen.
    isGetReward = true;
}

void AdManager::OnRewardedClicked() {
    SendStage(adEnum, VideoStage::ad_click);
}

// Decides the outcome: a video hidden with isGetReward set raises RewardVideoComplete, one left
// early raises RewardVideoFail. The new interstitial time is set first, so a subscriber that asks
// for an interstitial at once meets the fresh pause.
void AdManager::OnRewardedHidden() {
    nextInterstitialAdTime = Now().AddSeconds(AppManager::isInTofuGame ? 30 : videoAdCd);
    SendStage(adEnum, VideoStage::display_complete);
    if (isGetReward) {
        RewardVideoComplete.Raise(adEnum);
        isGetReward = false;
    } else {
        RewardVideoFail.Raise(adEnum);
    }
    LoadRewarded();
}

// One reload waits at a time: a load that a request started and that fails while a
// reload is pending joins it, so failures never add up to reload chains of their own.
void AdManager::OnRewardedLoadFailed() {
    if (!IsInvoking("LoadRewardedAd"))
        Invoke("LoadRewardedAd", kReloadSeconds, [this] { LoadRewarded(); });
}

// ---- interstitial ----

void AdManager::ShowInterstitial(float waitTime, bool isTofu) {
    if (AdManager* m = Instance()) m->ShowInterstitialImpl(isTofu, waitTime);
}

// The first two checks return before interstitial_start is sent, so that event leaves out requests
// made while the setting is off or the guide is unfinished. It does count requests made before
// InitAd.
void AdManager::ShowInterstitialImpl(bool isTofu, float waitTime) {
    if (!DataUtil::GetBoolOrDefault(kCanShowInterAdKey, false)) return;
    isTofuInterstitial = isTofu;
    if (!GuideManager::isAllGuideComplete()) return;
    UmengManager::SendEvent(UmengEvent::interstitial_start);
    if (isTofuInterstitial) UmengManager::SendEvent(UmengEvent::interstitial_tofu_start);
    if (!isInitAd) return;
    // Set at the request already, so the flag covers the waiting second too. The exits of
    // ShowInterstitialCall that show nothing clear it again.
    isIntersitialDisplay = true;
    // Whatever the wait asked, a waiting request shows one second later.
    if (waitTime != 0)
        Invoke("ShowInterstitialCall", 1.0f, [this] { ShowInterstitialCall(); });
    else
        ShowInterstitialCall();
}

void AdManager::ShowInterstitialCall() {
    // The pause is checked when the ad is due, not when it was asked for, so a video shown during
    // the wait still holds it back.
    if (Now() < nextInterstitialAdTime) {
        isIntersitialDisplay = false;
        UmengManager::SendEvent(UmengEvent::interstitial_have_time);
        return;
    }
    if (!Sdk().IsReady(sdk::AdUnit::Interstitial, InterstitialID)) {
        isIntersitialDisplay = false;
        UmengManager::SendEvent(UmengEvent::interstitial_no_ad);
        LoadInterstitial();
        return;
    }
    // The pause first counts from the show; OnInterstitialHidden starts it again from the close,
    // so time spent on the ad does not use it up.
    nextInterstitialAdTime = Now().AddSeconds(adCd);
    Sdk().Show(sdk::AdUnit::Interstitial, InterstitialID);
    UmengManager::SendEvent(UmengEvent::interstitial_have);
    if (isTofuInterstitial) UmengManager::SendEvent(UmengEvent::interstitial_tofu_have);
    UmengManager::SendEvent(UmengEvent::interstitial_show);
}

void AdManager::OnInterstitialDisplayed() {
    isIntersitialDisplay = true;
    UmengManager::SendEvent(UmengEvent::interstitial_display);
    UmengManager::SendTenjin(UmengEvent::interstitial_display);
    if (isTofuInterstitial) UmengManager::SendEvent(UmengEvent::interstitial_tofu_display);
}

void AdManager::OnInterstitialDisplayFailed() {
    isIntersitialDisplay = false;
    UmengManager::SendEvent(UmengEvent::interstitial_display_failed);
    LoadInterstitial();
}

void AdManager::OnInterstitialHidden() {
    isIntersitialDisplay = false;
    UmengManager::SendEvent(UmengEvent::interstitial_display_complete);
    UmengManager::SendTenjin(UmengEvent::interstitial_display_complete);
    if (isTofuInterstitial) UmengManager::SendEvent(UmengEvent::interstitial_tofu_display_complete);
    // The tofu game has a fixed pause of 30 s instead of adCd, as it does after a rewarded video.
    nextInterstitialAdTime = Now().AddSeconds(AppManager::isInTofuGame ? 30 : adCd);
    LoadInterstitial();
}

void AdManager::OnInterstitialLoadFailed() {
    // As with rewarded videos, a failure while a reload is pending starts no second one.
    if (!IsInvoking("LoadInterstitialAd"))
        Invoke("LoadInterstitialAd", kReloadSeconds, [this] { LoadInterstitial(); });
}

// ---- banner ----

void AdManager::LoadBanner() {
    // Only starts the banner's creation; OnBannerLoaded later decides whether it is shown or
    // hidden.
    UmengManager::SendEvent(UmengEvent::banner_load_start);
    Sdk().CreateBanner(BannerID, sdk::BannerPosition::BottomCenter);
}

bool AdManager::BannerBlocked() const {
    return UIManager::isActive(UIEnum::ChatCheckUI) || !AppManager::IsSelfWallpaper() ||
           AppManager::isWallpaper();
}

void AdManager::OnBannerLoaded() {
    // The load can end well after it was started, when the app may be in another state, so whether
    // a banner fits is decided here again.
    if (!AppManager::IsSelfWallpaper() || AppManager::isWallpaper() ||
        UIManager::isActive(UIEnum::ChatCheckUI)) {
        Sdk().HideBanner(BannerID);
    } else {
        ShowBannerImpl();
        UmengManager::SendEvent(UmengEvent::banner_show);
        UmengManager::SendTenjin(UmengEvent::banner_show);
    }
    MLog::Log("Banner Load Complete");
}

void AdManager::ShowBanner() {
    // Counts requests, including those that show nothing because there is no manager or the banner
    // is blocked.
    ++g_bannerShows;
    if (AdManager* m = Instance()) m->ShowBannerImpl();
}

void AdManager::ShowBannerImpl() {
    if (!isInitAd || BannerBlocked()) return;
    // After the activity was destroyed the old banner is not shown again: it is destroyed and a
    // new one is created in its place.
    if (AppHost().TakeActivityDestroyed()) {
        Sdk().DestroyBanner(BannerID);
        LoadBanner();  // it shows itself once loaded
        return;
    }
    Sdk().ShowBanner(BannerID);
    UmengManager::SendEvent(UmengEvent::banner_show);
    UmengManager::SendTenjin(UmengEvent::banner_show);
}

void AdManager::HideBanner() {
    AdManager* m = Instance();
    if (m && m->isInitAd) Sdk().HideBanner(m->BannerID);
}

void AdManager::DestroyBanner() {
    AdManager* m = Instance();
    if (m && m->isInitAd) Sdk().DestroyBanner(m->BannerID);
}

// A collapsed banner is replaced: the old one is destroyed before one with the same id is created.
void AdManager::OnBannerCollapsed() {
    Sdk().DestroyBanner(BannerID);
    LoadBanner();
    MLog::Log("banner 崩溃了");
    UmengManager::SendEvent(UmengEvent::banner_collapsed);
}

void AdManager::OnBannerLoadFailed() {
    UmengManager::SendEvent(UmengEvent::banner_load_failed);
}

// ---- revenue ----

void AdManager::OnRevenuePaid(const sdk::AdInfo& info) {
    engine::Log::Info("*****AD===>" + info.format + ":" + info.ToText());
    // An amount that is no amount (NaN, infinite, below 0) would spoil or lower the
    // running total and reach the reports: it is left out.
    if (!std::isfinite(info.revenue) || info.revenue < 0) {
        MLog::Warn("ad revenue " + NumberText(info.revenue) + " of " + info.format +
                   " is not an amount; left out of the total");
        return;
    }
    // The running total is kept as invariant text; text that is not a number counts as 0.
    std::string stored = DataUtil::GetString(kRevenueKey, "0");
    double total = 0;
    // Stored text passes the same tests as a new amount, so a bad value cannot carry on into later
    // sums.
    if (!engine::ParseFloat(stored, &total) || !std::isfinite(total) || total < 0) {
        MLog::Warn("curRevenueStr \"" + stored + "\" is not a number; counting from 0");
        total = 0;
    }
    total += info.revenue;
    MLog::Log("当前总收入:" + NumberText(total));
    // The total starts again from 0, and the part above the tag is not carried over. If the tag
    // were 1, a stored 0.9 plus 0.25 would be reported as 1.15 and 0 stored.
    if (total >= Revenue_Tag) {
        UmengManager::SendRevenue_ad_tag(total);
        total = 0;
    }
    // Stored after the check, so that the restart is kept too and the same total is not reported
    // again after the next payment.
    DataUtil::SetString(kRevenueKey, NumberText(total));
    UmengManager::SendRevenue_ad_everyTime(info);
}

// ---- tests and the player ----

bool AdManager::adInitialised() {
    AdManager* m = Instance();
    return m && m->isInitAd;
}

int AdManager::bannerShows() {
    return g_bannerShows;
}

// Works on simulated ads only and does nothing with another SDK. The pump at the end lets waiting
// callbacks run before this returns.
void AdManager::SetRewardedAdReady(bool ready) {
    sdk::SimulatedAds* ads = sdk::Ads::Simulated();
    if (!ads) return;
    if (ready)
        ads->Ready(sdk::AdUnit::Rewarded);
    else
        ads->Discard(sdk::AdUnit::Rewarded);
    ads->thread().Pump();
}
