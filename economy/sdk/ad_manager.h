#pragma once
// Ads wrapper. (Thin for now: records what it is asked; the ads issue fills it in.)
#include "framework/core/base_instance.h"

class AdManager : public BaseInstance<AdManager> {
  public:
    static inline bool isIntersitialDisplay = false;
    /// Starts the ad SDK (the app layer calls it once its managers exist).
    static void InitAd();
    static void ShowBanner();
    static bool adInitialised();
    static int bannerShows();
    /// A rewarded video is loaded and can be shown.
    static bool IsRewardedAdReady();
    /// The stand-in's answer to IsRewardedAdReady (tests and the player set it).
    static void SetRewardedAdReady(bool ready);
};
