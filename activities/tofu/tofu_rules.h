#pragma once
// The stacking game's arithmetic: points by combo, gold by score, block speed with
// its relive slow-down and floor, the tier marker, the special-block and side
// draws and the effect colour. Pure functions over the run's numbers, so the
// manager and the tests share one source of truth.
#include "platform/engine/core/math.h"
#include "platform/engine/core/random.h"

namespace tofu {

/// Kind of a block.
enum class PropEnum { NONE = 0, PROTECTED = 1, ROCKET = 2 };

/// Points of a perfect landing made with `combCount` perfect landings before it.
int ComboPoints(int combCount);
/// Gold of one perfect landing that brought the score to `score` (1..5).
int AddGoldCount(int score);
/// Gold of that landing, doubled while double gold runs.
int LandingGold(int score, bool doubleGold);

/// Base speed of the next block: score / 1000 + 0.8, at most 1.3.
float MinSpeed(int score);
/// Speed of the next normal block for draw r in [0, 1]. A positive
/// `slowBlockCount` is lowered by one and slows this block (0.5 .. 1.0); the
/// result is never below 0.8.
float BlockSpeed(int score, int combCount, float r, int& slowBlockCount);

struct TierMarker {
    bool addOneActive = false;
    int tier = 1;  // 1..5
};
/// Marker of a block spawned at `score` when the previous normal block was
/// spawned at `lastSpawnScore`: it turns at the first spawn at or past 50, 100,
/// 200 and 300.
TierMarker MarkerFor(int lastSpawnScore, int score);
/// Tier of the current score's band (1 below 50 .. 5 from 300).
int MaterialsIndex(int score);

/// Kind of a new normal block: before the tap guide is done always NONE; after,
/// one in 30 is special, a rocket while she carries the bubble.
PropEnum DrawKind(bool guideDone, bool hasProtectedBubble, engine::Random& random);
/// Start x of a normal block: +0.65 or -0.65.
float DrawSide(engine::Random& random);

/// The landing effects' colour by score.
engine::Color TofuColor(int score);

/// The numbers of a run that a landing changes.
struct RunScore {
    int score = 0;
    int combCount = 0;
    int goldCount = 0;
};
/// Scores the landing just made (perfect when `lastIsComplete`); `stackChildren`
/// counts the stack's blocks including the base. Returns the points to show as
/// "+p", or 0 when nothing is shown.
int ScoreLanding(RunScore& run, bool lastIsComplete, bool showAddScore, int addFlyScore,
                 int stackChildren, bool doubleGold, int* comboSoundIndex = nullptr);

}  // namespace tofu
