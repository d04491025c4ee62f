#pragma once
// Lucky chances: the count the heart spends on a random surprise (an outfit, a
// wallpaper change, a dance or food), refilled by rewarded videos; and the random
// outfit put on when her spin ends. Chances come back by themselves, one every
// 300 s up to 30, counted from the stored local time of the last step. The random
// source is the runtime's unless a test sets `randomRange` / `randomValue`.
#include <functional>
#include <vector>

#include "economy/catalogue/skin_types.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/random.h"
#include "platform/engine/ui/widgets.h"

class LuckSkinUIController;

class LuckySkinManager : public BaseInstance<LuckySkinManager> {
  public:
    static constexpr int DefaultLuckyChance = 30;
    static constexpr float kHeartCooldown = 2.0f;
    /// One chance comes back every kRegenSeconds, up to kRegenCap.
    static constexpr int kRegenSeconds = 300;
    static constexpr int kRegenCap = 30;

    /// The heart widget and its button (none on a manager made without its template).
    engine::Handle<LuckSkinUIController> luckSkinUIController;
    engine::Handle<engine::Object> HeartObj;
    /// The "+n" text that floats up when chances are added.
    engine::Handle<engine::Text> ShowEffectObj;
    bool addEffectPlaying = false;
    /// Run the regeneration check in the next frame.
    static inline engine::PerRuntime<bool> forceUpdate = false;

    /// The count, 0 or more (stored under "luckySkinChance").
    int luckyChance = 0;
    float heartCooldown = 0;
    bool isOldPlayer = false;
    std::vector<SkinTypeEnum> randomKinds;
    /// Random integer in [min, max) and value in [0, 1]; the manager's own stream
    /// unless a test sets them (so that other draws do not change the surprises).
    std::function<int(int, int)> randomRange;
    std::function<float()> randomValue;
    // What happened, for the player and tests.
    int roundsCompleted = 0;
    int rewardVideosAsked = 0;

    static int LuckyChance() { return IsInit() ? Instance()->luckyChance : 0; }
    bool IsVipLucky() const { return isOldPlayer; }

    /// Adds `num` (negative to spend); never below 0; stored and announced.
    void ChangeLuckyChance(int num);
    /// The heart: spends a chance on a random surprise.
    void OnClickHeart();
    void RandomLuckySkin();
    /// Draws and applies a random outfit once the spin ends.
    void OnRoundStateComplete();
    /// Asks for the rewarded video that gives five chances.
    void CallRewardVideo();
    /// The regeneration check ("lastGetLuckyChanceTimeStr").
    void FatchLuckyTime();
    /// True when a uniform value in [0, 1] is below `percent`, or one in [min, max]
    /// below `target` (from the manager's stream).
    bool randomBool(float percent);
    bool randomBool(float min, float max, float target);
    /// Subscribes the rewarded-video handler (the ad manager's start calls it).
    void InitAdListener();

    /// Template "LuckySkinManager", carrying the heart; in the app layer before "AdManager".
    static void RegisterTemplates();

  protected:
    void OnInit() override;
    void Update() override;

  private:
    void showAddEffect(int n);
    int Range(int min, int max);
    float Value();
    bool adListening_ = false;
    engine::Random random_;  // seeded from the runtime's seed at init
};

/// Writes the random-update chance count into its text each frame, once the local
/// data record exists.
class RandomUpdateChanceUtil : public engine::Component {
  public:
    engine::Handle<engine::Text> goldText;

  protected:
    void Update() override;
};

/// The heart's count text; it has no behaviour of its own.
class LuckyHeartUtil : public engine::Component {
  public:
    engine::Handle<engine::Text> goldText;
};
