/*
 * Computes scoring, speed and block draws from the numbers passed in, keeping no state of its own.
 * Two functions write back to the caller: `BlockSpeed` uses up one slowed block and `ScoreLanding`
 * updates the run. The score limits differ at the edges: a score of 50 still earns 1 gold but
 * already belongs to tier 2.
 */
#include "activities/tofu/tofu_rules.h"

#include <algorithm>

namespace tofu {

int ComboPoints(int combCount) {
    if (combCount <= 2) return 1;
    if (combCount <= 4) return 2;
    if (combCount <= 7) return 3;
    if (combCount <= 10) return 4;
    return 5;
}

int AddGoldCount(int score) {
    if (score <= 50) return 1;
    if (score <= 100) return 2;
    if (score <= 200) return 3;
    if (score <= 300) return 4;
    return 5;
}

int LandingGold(int score, bool doubleGold) {
    int g = AddGoldCount(score);
    return doubleGold ? g * 2 : g;
}

float MinSpeed(int score) {
    // The cap is reached at a score of 500.
    return std::min(static_cast<float>(score) / 1000.0f + 0.8f, 1.3f);
}

float BlockSpeed(int score, int combCount, float r, int& slowBlockCount) {
    float speed =
        (1.0f + static_cast<float>(combCount) / 300.0f) * MinSpeed(score) * (0.65f + 0.45f * r);
    if (slowBlockCount > 0) {
        // Lowered before use, so a count of 5 gives the factor 0.6 and a count of 1 gives 1.0.
        // With score 0, no combo and r = 1, the speed is 0.88; the factor 0.6 makes it 0.528,
        // which the floor lifts to 0.8.
        --slowBlockCount;
        speed *= 1.0f - static_cast<float>(slowBlockCount) / 10.0f;
    }
    return std::max(speed, 0.8f);
}

// Looks only at the first boundary above the previous spawn: going from 40 to 120 reports tier 2,
// not 3. From 300 on there is no boundary left and no marker.
TierMarker MarkerFor(int lastSpawnScore, int score) {
    int boundary = 0;
    int tier = 1;
    if (lastSpawnScore < 50) {
        boundary = 50, tier = 2;
    } else if (lastSpawnScore < 100) {
        boundary = 100, tier = 3;
    } else if (lastSpawnScore < 200) {
        boundary = 200, tier = 4;
    } else if (lastSpawnScore < 300) {
        boundary = 300, tier = 5;
    }
    if (boundary != 0 && score >= boundary) return {true, tier};
    return {false, 1};
}

int MaterialsIndex(int score) {
    if (score < 50) return 1;
    if (score < 100) return 2;
    if (score < 200) return 3;
    if (score < 300) return 4;
    return 5;
}

PropEnum DrawKind(bool guideDone, bool hasProtectedBubble, engine::Random& random) {
    // Returns before drawing, so blocks made during the guide do not advance the random sequence.
    if (!guideDone) return PropEnum::NONE;
    if (random.Range(0, 30) != 0) return PropEnum::NONE;
    if (hasProtectedBubble) return PropEnum::ROCKET;
    return random.Value() > 0.5f ? PropEnum::PROTECTED : PropEnum::ROCKET;
}

float DrawSide(engine::Random& random) {
    return random.Value() > 0.5f ? 0.65f : -0.65f;
}

engine::Color TofuColor(int score) {
    if (score < 50) return {1, 1, 1, 0.5f};
    if (score < 100) return {0, 1, 1, 0.5f};
    if (score < 200) return {0, 1, 0, 0.5f};
    if (score < 300) return {0, 0, 1, 0.5f};
    return {1, 0.5f, 0, 0.5f};
}

int ScoreLanding(RunScore& run, bool lastIsComplete, bool showAddScore, int addFlyScore,
                 int stackChildren, bool doubleGold, int* comboSoundIndex) {
    if (comboSoundIndex) *comboSoundIndex = -1;
    if (lastIsComplete) {
        int p = ComboPoints(run.combCount);
        // The count includes the base, so scoring needs at least one block on top of it.
        if (stackChildren > 1) {
            if (addFlyScore != 0) {
                p = addFlyScore;
                // Fly points replace the combo points and restart the combo: the sound index
                // becomes 0 and the next landing counts one perfect landing before it.
                run.combCount = 0;
            }
            run.score += p;
            // Gold uses the score after the points are added: 49 plus 2 makes 51, which earns 2
            // gold, or 4 when doubled.
            run.goldCount += LandingGold(run.score, doubleGold);
            if (comboSoundIndex) *comboSoundIndex = run.combCount;
            run.combCount += 1;
        }
        return showAddScore ? p : 0;
    }
    run.combCount = 0;
    // For an imperfect landing the flag decides whether the point is scored at all; for a perfect
    // one it affects just the returned value.
    if (!showAddScore) return 0;
    run.score += 1;
    return 1;
}

}  // namespace tofu
