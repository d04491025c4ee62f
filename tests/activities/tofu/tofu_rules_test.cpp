// The stacking game's arithmetic: points by combo, gold tiers, block speed with
// the relive slow-down and floor, tier markers and the seeded special draws.
#include "activities/tofu/tofu_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tofu::PropEnum;

// The cases stand on both sides of each band edge, at combos 3, 5, 8 and 11. The points come from
// the combo before the landing, which is raised afterwards: a landing at combo 2 still gives 1
// point and leaves 3, so the next one gives 2.
TEST(TofuRules, PerfectLandingPointsFollowTheComboBands) {
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {2, 1}, {3, 2},  {4, 2},  {5, 3},
                                                    {7, 3}, {8, 4}, {10, 4}, {11, 5}, {40, 5}};
    for (auto [comb, points] : cases) {
        tofu::RunScore run{10, comb, 0};
        // The 0 means no rocket flight, and the 5 keeps this landing off the base block, which is
        // scored differently.
        int shown = tofu::ScoreLanding(run, true, true, 0, 5, false);
        EXPECT_EQ(shown, points) << "combo " << comb;
        EXPECT_EQ(run.score, 10 + points) << "combo " << comb;
        EXPECT_EQ(run.combCount, comb + 1);
    }
}

TEST(TofuRules, ImperfectLandingGivesOneAndEndsTheCombo) {
    tofu::RunScore run{20, 6, 7};
    // A combo of 6 would be worth 3 points to a perfect landing; here it counts for nothing and is
    // lost.
    EXPECT_EQ(tofu::ScoreLanding(run, false, true, 0, 5, false), 1);
    EXPECT_EQ(run.score, 21);
    EXPECT_EQ(run.combCount, 0);
    EXPECT_EQ(run.goldCount, 7);  // only perfect landings earn gold
    // The first block of a run (no landing to score) only clears the combo.
    tofu::RunScore first{0, 3, 0};
    EXPECT_EQ(tofu::ScoreLanding(first, false, false, 0, 1, false), 0);
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(first.combCount, 0);
}

TEST(TofuRules, PerfectLandingOnTheBaseBlockAddsNothingButStillShows) {
    tofu::RunScore run{0, 0, 0};
    // The returned number is what the screen shows, and here it parts from the score: 1 is
    // returned while score, gold and combo all stay at 0.
    EXPECT_EQ(tofu::ScoreLanding(run, true, true, 0, 1, false), 1);
    EXPECT_EQ(run.score, 0);
    EXPECT_EQ(run.goldCount, 0);
    EXPECT_EQ(run.combCount, 0);
}

TEST(TofuRules, RocketFlightScoresItsBlocksAndRestartsTheCombo) {
    tofu::RunScore run{40, 9, 0};
    // Starts at a value the call is not expected to write, so the 0 checked below must have come
    // from ScoreLanding.
    int sound = -2;
    // The 22 points of the flight replace the combo's points, which would be 4 at combo 9. The
    // score goes from 40 to 62, the combo begins again at 1, and the gold is 2 because 62 lies in
    // the tier from 51 to 100.
    EXPECT_EQ(tofu::ScoreLanding(run, true, true, 22, 30, false, &sound), 22);
    EXPECT_EQ(run.score, 62);
    EXPECT_EQ(run.combCount, 1);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(run.goldCount, 2);
}

TEST(TofuRules, GoldTiersTurnOnePointAfterTheBoundaryAndDouble) {
    const std::vector<std::pair<int, int>> cases = {{1, 1},   {50, 1},  {51, 2},  {100, 2},
                                                    {101, 3}, {200, 3}, {201, 4}, {300, 4},
                                                    {301, 5}, {999, 5}};
    for (auto [score, gold] : cases) {
        EXPECT_EQ(tofu::LandingGold(score, false), gold) << score;
        EXPECT_EQ(tofu::LandingGold(score, true), 2 * gold) << score;
    }
    // The tier is taken from the score after the landing's points are added. 49 becomes 50, still
    // the first tier, so 1 gold is doubled to 2; then 50 becomes 51, the second tier, so 2 are
    // doubled to 4.
    tofu::RunScore run{49, 0, 0};
    tofu::ScoreLanding(run, true, true, 0, 3, true);  // to 50: 1 doubled
    tofu::ScoreLanding(run, true, true, 0, 3, true);  // to 51: 2 doubled
    EXPECT_EQ(run.goldCount, 2 + 4);
}

TEST(TofuRules, SpeedFormulaFloorAndCap) {
    // BlockSpeed takes this counter by reference and uses it up; at 0 there is no slow-down.
    int slow = 0;
    // Score 0, combo 0: between the 0.8 floor and 0.88.
    EXPECT_FLOAT_EQ(tofu::BlockSpeed(0, 0, 0.0f, slow), 0.8f);
    // By the formula below, a third argument of 1 gives 0.8 * (0.65 + 0.45) = 0.88. With 0 it
    // would give 0.8 * 0.65 = 0.52, which the floor lifts to 0.8.
    EXPECT_NEAR(tofu::BlockSpeed(0, 0, 1.0f, slow), 0.88f, 1e-6);
    EXPECT_FLOAT_EQ(tofu::MinSpeed(500), 1.3f);
    EXPECT_FLOAT_EQ(tofu::MinSpeed(2000), 1.3f);
    // The minimum climbs evenly from 0.8 at score 0 to 1.3 at score 500, so half way it is 0.8 +
    // 0.25 = 1.05, and past 500 it stays put.
    EXPECT_NEAR(tofu::MinSpeed(250), 1.05f, 1e-6);
    // Combo raises the speed: (1 + 30/300) * 1.3 * (0.65 + 0.45).
    EXPECT_NEAR(tofu::BlockSpeed(600, 30, 1.0f, slow), 1.1f * 1.3f * 1.1f, 1e-5);
}

TEST(TofuRules, SixBlocksAfterAReliveAreSlowedThenTheFloorApplies) {
    int slow = 6;
    const float base = 1.1f * 1.3f * 1.1f;
    // One factor for each slowed block. The base is about 1.573, so the first block would get
    // 0.787 and is lifted to 0.8, while the second gets 0.944 and is above the floor. The sixth
    // runs at full speed but still uses up the counter.
    const std::vector<float> factors = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (float f : factors) {
        float s = tofu::BlockSpeed(600, 30, 1.0f, slow);
        EXPECT_NEAR(s, std::max(base * f, 0.8f), 1e-5) << f;
    }
    EXPECT_EQ(slow, 0);
    EXPECT_NEAR(tofu::BlockSpeed(600, 30, 1.0f, slow), base, 1e-5);
    // At a low score the slowed speed stands on the floor.
    slow = 6;
    EXPECT_FLOAT_EQ(tofu::BlockSpeed(10, 0, 1.0f, slow), 0.8f);
}

TEST(TofuRules, TierMarkerTurnsAtEachBoundaryOnce) {
    struct Case {
        int last, score;
        bool active;
        int tier;
    };
    // A boundary counts when the new score reaches it and the last one was below it. The step from
    // 90 to 250 passes both 100 and 200 and must show tier 3, the lower of the two. Steps that
    // reach no boundary report tier 1, whatever the score.
    const std::vector<Case> cases = {
        {0, 49, false, 1},    {48, 50, true, 2},    {40, 62, true, 2},   {62, 99, false, 1},
        {62, 100, true, 3},   {150, 199, false, 1}, {150, 200, true, 4}, {299, 300, true, 5},
        {300, 900, false, 1}, {90, 250, true, 3},
    };
    for (const auto& c : cases) {
        auto m = tofu::MarkerFor(c.last, c.score);
        EXPECT_EQ(m.addOneActive, c.active) << c.last << "->" << c.score;
        EXPECT_EQ(m.tier, c.tier) << c.last << "->" << c.score;
    }
}

// Colours and materials change on the boundary score itself, at 50, 100, 200 and 300, whereas the
// gold tier changes one point later.
TEST(TofuRules, EffectColourAndMaterialIndexBands) {
    EXPECT_EQ(tofu::TofuColor(49), engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(tofu::TofuColor(50), engine::Color(0, 1, 1, 0.5f));
    EXPECT_EQ(tofu::TofuColor(199), engine::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(tofu::TofuColor(200), engine::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(tofu::TofuColor(300), engine::Color(1, 0.5f, 0, 0.5f));
    const std::vector<std::pair<int, int>> idx = {{0, 1}, {50, 2}, {100, 3}, {299, 4}, {300, 5}};
    for (auto [s, i] : idx) EXPECT_EQ(tofu::MaterialsIndex(s), i) << s;
}

TEST(TofuRules, SpecialBlocksAreOneInThirtyOnlyAfterTheGuide) {
    engine::Random rnd(7);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(tofu::DrawKind(false, false, rnd), PropEnum::NONE);

    engine::Random a(42);
    int special = 0, rockets = 0, bubbles = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        PropEnum k = tofu::DrawKind(true, false, a);
        if (k != PropEnum::NONE) ++special;
        if (k == PropEnum::ROCKET) ++rockets;
        if (k == PropEnum::PROTECTED) ++bubbles;
    }
    // One in 30 of 30000 draws is 1000. The spread to expect by chance is about 31, so 150 leaves
    // ample room, and the fixed seed makes the count the same at each run.
    EXPECT_NEAR(special, n / 30, 150);
    EXPECT_GT(rockets, 300);
    EXPECT_GT(bubbles, 300);

    // While she carries the bubble every special block is a rocket.
    engine::Random b(42);
    // The second argument says that the bubble is already carried.
    for (int i = 0; i < n; ++i) EXPECT_NE(tofu::DrawKind(true, true, b), PropEnum::PROTECTED);
}

TEST(TofuRules, SideDrawIsEitherEdgeAndRepeatsForASeed) {
    // Two generators with the same seed have to be advanced in step, one draw each per pass, or
    // the comparison would fail for a reason unrelated to DrawSide.
    engine::Random a(3), b(3);
    int left = 0;
    for (int i = 0; i < 200; ++i) {
        float s = tofu::DrawSide(a);
        EXPECT_EQ(s, tofu::DrawSide(b));
        EXPECT_TRUE(s == 0.65f || s == -0.65f);
        if (s < 0) ++left;
    }
    // An even draw gives about 100 of 200; the wide limits only catch a side that is strongly
    // preferred.
    EXPECT_GT(left, 50);
    EXPECT_LT(left, 150);
}

}  // namespace
