#pragma once
// Counts the rewarded ads displayed per calendar day and reports the running count
// ("a_ad_<n>", and "n_ad_<n>" in the first run after installation). The day and
// the count survive restarts in the store; a new day is looked for every 10 s.
#include <optional>
#include <string>

#include "platform/engine/core/datetime.h"
#include "platform/engine/core/object.h"

class AdStatisticsManager : public engine::Component {
  public:
    /// The component, set when it is created; null when there is none.
    static AdStatisticsManager* Instance();

    bool isNewUser = false;
    engine::DateTime lastDay;
    float checkTimer = 0;
    int todayPlaySum = 0;

    /// One rewarded ad was displayed.
    void PlayRewardVideo();
    /// "2024,3,7" as a day; nullopt unless it is three whole numbers making a real date.
    static std::optional<engine::DateTime> ParseLastDay(const std::string& text);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void StoreLastDay();
};

/// The rewarded ad's loading overlay: objects set on the scene, no behaviour.
class VideoAdLoading : public engine::Component {
  public:
    engine::Handle<engine::Object> bg;
    engine::Handle<engine::Object> loading;
    engine::Handle<engine::Object> button;
    engine::Handle<engine::Object> time;
};
