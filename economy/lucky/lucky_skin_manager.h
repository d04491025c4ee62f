#pragma once
// Lucky chances and the random outfit. (Thin: the economy issue fills it in; for
// now it counts what it was given.)
#include "framework/core/base_instance.h"

class LuckySkinManager : public BaseInstance<LuckySkinManager> {
  public:
    void ChangeLuckyChance(int delta) { luckyChance += delta; }
    /// Draws and applies a random outfit once the spin ends.
    void OnRoundStateComplete() { ++roundsCompleted; }
    /// Asks for the rewarded video that gives lucky chances.
    void CallRewardVideo() { ++rewardVideosAsked; }

    int luckyChance = 0;
    int roundsCompleted = 0;
    int rewardVideosAsked = 0;
};
