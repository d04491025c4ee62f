#pragma once
// The ad manager: the one way the screens reach the ad-mediation SDK. It runs a
// rewarded unit (a screen asks ShowRewardVideo with the kind of its reward and
// follows the four events, which carry that kind), an interstitial unit with its
// cool-down, and the banner at the bottom of the app view. Every step goes to
// analytics, failed loads are retried 8 s later, and the revenue the SDK reports is
// added up and reported.
#include <functional>
#include <string>
#include <vector>

#include "economy/sdk/ad_event.h"
#include "economy/sdk/umeng_event.h"
#include "economy/sdk/video_ad_enum.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/core/per_runtime.h"

namespace sdk {
struct AdInfo;
struct AdError;
enum class AdUnit;
}  // namespace sdk

/// The stage events of a rewarded request, in the order of their event numbers.
enum class VideoStage : int {
    start = 0,
    no_ad,
    have,
    display,
    display_failed,
    display_complete,
    reward,
    ad_click
};

class AdManager : public BaseInstance<AdManager> {
  public:
    AdEvent RewardVideoComplete;
    AdEvent RewardVideoFail;
    AdEvent RewardVideoDiaplayed;
    AdEvent RewardVideoFailedDisplayed;
    VideoAdEnum adEnum = VideoAdEnum::UNLOCK_SKIN;
    bool isGetReward = false;
    int adCd = 30;
    int videoAdCd = 60;
    engine::DateTime nextInterstitialAdTime;
    // Settings on the manager object (no built-in values; none is logged).
    std::string SdkKey;
    std::string InterstitialID;
    std::string RewardID;
    std::string BannerID;
    bool isInitAd = false;
    double Revenue_Tag = 0.1;
    /// An interstitial is requested or on screen (the mini-game waits for it).
    static inline engine::PerRuntime<bool> isIntersitialDisplay = false;
    bool isTofuInterstitial = false;

    /// Starts the SDK; once.
    static void InitAd();
    /// Shows a rewarded ad for `kind`, or reports that none is there.
    static void ShowRewardVideo(VideoAdEnum kind);
    /// The rewarded unit holds a loaded ad (asked of the SDK, started or not).
    static bool IsRewardedAdReady();
    static void ShowInterstitial(float waitTime, bool isTofu);
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();

    /// What the manager's start calls with it: the lucky-chance manager's listener
    /// subscribes here (the composition root adds it). One listener per `name`: the
    /// registration, run again at each scene build, replaces its own listener.
    static void AddInitListener(const std::string& name, std::function<void(AdManager&)> fn);
    static size_t initListenerCount();

    // For tests and the player.
    static bool adInitialised();
    /// How many times ShowBanner was asked.
    static int bannerShows();
    /// Gives the simulated SDK's rewarded unit an ad at once (true), or takes it away.
    static void SetRewardedAdReady(bool ready);

    static void RegisterTemplates();

  protected:
    void OnInit() override;

  private:
    void InitAdImpl();
    void ShowRewardVideoImpl(VideoAdEnum kind);
    void ShowInterstitialImpl(bool isTofu, float waitTime);
    void ShowInterstitialCall();
    void ShowBannerImpl();
    void LoadRewarded();
    void LoadInterstitial();
    void LoadBanner();
    /// The generic stage event, then the kind's family event of the same stage.
    void SendStage(VideoAdEnum kind, VideoStage stage);
    void OnRevenuePaid(const sdk::AdInfo& info);
    engine::DateTime Now();
    bool BannerBlocked() const;

    // Rewarded callbacks.
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardReceived();
    void OnRewardedClicked();
    void OnRewardedHidden();
    void OnRewardedLoadFailed();
    // Interstitial callbacks.
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialHidden();
    void OnInterstitialLoadFailed();
    // Banner callbacks.
    void OnBannerLoaded();
    void OnBannerLoadFailed();
    void OnBannerCollapsed();
};

/// The event a stage sends for `kind`: its family's, or the generic one for a
/// kind without a family.
UmengEvent VideoStageEvent(VideoAdEnum kind, VideoStage stage);
