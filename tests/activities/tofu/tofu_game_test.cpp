// One run of the stacking game, frame by frame: a timed tap lands, no tap or an
// early tap dies from the side, the rocket flight, the bubble, the relive and the
// result's gold. The same taps in game time give the same outcome at 30, 60 and
// 120 frames per second.
#include "activities/tofu/tofu_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using tofu::PropEnum;
using tofu::TofuGame;
using tofu::TofuScreen;

struct GameRun {
    explicit GameRun(int fps, tofu::TofuHost host = {})
        : dt(1.0f / static_cast<float>(fps)), g(host) {
        g.ResetTofuGame();
        g.StartPlay();
    }
    /// One frame: the game's own fixed steps, or (`stepGiven`) one physics step of the
    /// frame's length handed in from outside, as the app's fixed update does.
    void Advance() {
        if (stepGiven) {
            g.PhysicsStep(dt);
            g.Frame(dt);
        } else {
            g.Advance(dt);
        }
    }
    void For(double seconds) {
        double end = g.time + seconds;
        while (g.time < end - 1e-9) Advance();
    }
    bool Until(const std::function<bool()>& done, double limit = 30) {
        double end = g.time + limit;
        while (!done()) {
            if (g.time > end) return false;
            Advance();
        }
        return true;
    }
    /// Waits for a block she has not landed on, then taps at the game time a good player would.
    void TapOnTime(const std::function<void(tofu::TofuBlock&)>& tweak = {}) {
        ASSERT_TRUE(Until([&] {
            return g.blocks.size() > 1 && g.blocks.back().isMoving &&
                   !g.blocks.back().isJumpComplete;
        }));
        tofu::TofuBlock& b = g.blocks.back();
        if (tweak) tweak(b);
        float lead = std::max(b.moveSpeed * 0.62f, 0.37f);
        double tapAt = g.time + b.startDelay + (std::fabs(b.startX) - lead) / b.moveSpeed;
        ASSERT_TRUE(Until([&] { return g.time >= tapAt; }));
        g.Tap();
        Advance();  // the tap is read in the frame's update
        ASSERT_TRUE(g.isJump);
    }
    float dt;
    TofuGame g;
    bool stepGiven = false;
};

// The app steps the game's physics by the global step (0.02 s, or a dance track's period
// during a dance): the world must move by that step, as the game's timers count it. (Her
// rise moves a share of the way each step, so only the fall is the same in game time.)
TEST(TofuPhysicsStep, AFallTakesTheSameGameTimeWhateverStepTheWorldIsGiven) {
    double took[2] = {0, 0};
    const int fps[2] = {50, 30};  // steps of 0.02 s and 1/30 s
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(fps[i]);
        GameRun r(fps[i]);
        r.stepGiven = true;
        r.TapOnTime();
        ASSERT_TRUE(r.Until([&] { return !r.g.isJumpMoving; }));
        const double falling = r.g.time;
        ASSERT_TRUE(r.Until([&] { return !r.g.isJump; }));
        took[i] = r.g.time - falling;
        EXPECT_EQ(r.g.score, 1);
        EXPECT_NEAR(r.g.roleY, 0.2f, 1e-3) << "on the block's top";
    }
    // Within two of the longer steps of each other.
    EXPECT_NEAR(took[0], took[1], 2.0 / 30) << "0.02 s steps: " << took[0] << " s";
}

class TofuAtFrameRates : public testing::TestWithParam<int> {};

TEST_P(TofuAtFrameRates, ATimedTapLandsOnTheBlockAndScores) {
    GameRun r(GetParam());
    for (int i = 0; i < 3; ++i) {
        r.TapOnTime();
        ASSERT_TRUE(r.Until([&] { return !r.g.isJump; }));
    }
    r.For(0.05);
    EXPECT_TRUE(r.g.isPlaying);
    EXPECT_EQ(r.g.score, 3);
    EXPECT_EQ(r.g.combCount, 3) << "every landing was perfect";
    EXPECT_EQ(r.g.blocks.size(), 5u) << "base, three landed blocks, the next one";
    EXPECT_EQ(r.g.cameraMoveCount, 4);
    EXPECT_EQ(r.g.GetGoldCount, 3);
    EXPECT_NEAR(r.g.roleY, 0.4f, 1e-3);
}

TEST_P(TofuAtFrameRates, NoTapMeansASideHitThenTheStartScreen) {
    GameRun r(GetParam());
    ASSERT_TRUE(r.Until([&] { return !r.g.isPlaying; }));
    const tofu::TofuBlock& b = r.g.blocks.back();
    EXPECT_TRUE(b.moveDir > 0 ? r.g.isFlyLeft : r.g.isFlyRight);
    EXPECT_TRUE(r.g.kinematic);
    EXPECT_EQ(r.g.screen, TofuScreen::Playing);
    r.For(3.9);
    EXPECT_EQ(r.g.screen, TofuScreen::Playing) << "frozen for 2 s, then the camera pulls back";
    EXPECT_FALSE(r.g.camera.isFollowing);
    r.For(0.2);
    EXPECT_EQ(r.g.screen, TofuScreen::Start) << "no score, no gold: straight back to the start";
    EXPECT_EQ(r.g.blocks.size(), 1u);
}

TEST_P(TofuAtFrameRates, AnEarlyTapComesDownBeforeTheBlockAndDies) {
    GameRun r(GetParam());
    ASSERT_TRUE(r.Until([&] { return r.g.blocks.size() == 2; }));
    r.g.Tap();
    ASSERT_TRUE(r.Until([&] { return !r.g.isPlaying; }));
    EXPECT_EQ(r.g.score, 0);
}

TEST_P(TofuAtFrameRates, ARocketLiftsHerOverItsFastBlocks) {
    GameRun r(GetParam());
    r.TapOnTime([](tofu::TofuBlock& b) { b.propEnum = PropEnum::ROCKET; });
    ASSERT_TRUE(r.Until([&] { return r.g.isRocketFlying; }));
    EXPECT_EQ(r.g.cameraMoveCount, 21);
    ASSERT_TRUE(r.Until([&] { return !r.g.isJump; }, 10));
    r.For(0.05);
    const int n = r.g.settings().rocketFlyNum;
    EXPECT_EQ(r.g.score, n);
    EXPECT_EQ(r.g.combCount, 1);
    EXPECT_EQ(r.g.blocks.size(), static_cast<size_t>(1 + 1 + n + 1));
    EXPECT_FLOAT_EQ(r.g.blocks.back().startDelay > 0.6f ? 1.0f : 0.0f, 1.0f)
        << "the block after a rocket waits 0.75 s";
    EXPECT_TRUE(r.g.isPlaying);
}

TEST_P(TofuAtFrameRates, ATapInTheFrameTheBlockReachesHerSideClearsIt) {
    // The frame slides the block against her side and reads the tap; the next physics
    // step moves her for the jump before it looks for contacts, so it meets the block
    // where the rise put her: above it, not against its side.
    GameRun r(GetParam());
    const float reach = r.g.settings().roleHalfWidth + r.g.settings().blockHalfWidth;
    ASSERT_TRUE(r.Until([&] {
        const tofu::TofuBlock& b = r.g.blocks.back();
        return r.g.blocks.size() > 1 && b.isMoving && b.startDelay <= 0 &&
               std::fabs(b.x) - b.moveSpeed * r.dt < reach;
    }));
    r.g.Tap();
    r.g.Advance(r.dt);
    ASSERT_LT(std::fabs(r.g.blocks.back().x), reach) << "the block is at her side";
    ASSERT_TRUE(r.g.isJump);
    ASSERT_TRUE(r.Until([&] { return !r.g.isJump || !r.g.isPlaying; }));
    r.For(0.05);
    EXPECT_TRUE(r.g.isPlaying);
    EXPECT_EQ(r.g.score, 1);
    EXPECT_NEAR(r.g.roleY, 0.2f, 1e-3) << "on the block's top";
}

INSTANTIATE_TEST_SUITE_P(Fps, TofuAtFrameRates, testing::Values(30, 60, 120));

TEST(TofuGame, TheBubbleTakesOneSideHitAndTheRunGoesOn) {
    GameRun r(60);
    r.g.combCount = 4;
    ASSERT_TRUE(r.Until([&] { return r.g.blocks.size() == 2; }));
    r.g.hasProtectedBubble = true;
    ASSERT_TRUE(r.Until([&] { return !r.g.hasProtectedBubble; }));
    EXPECT_TRUE(r.g.isPlaying);
    EXPECT_EQ(r.g.blocks.size(), 1u);
    r.For(1.05);
    EXPECT_EQ(r.g.blocks.size(), 2u) << "a new block a second later";
    EXPECT_EQ(r.g.combCount, 0);
}

TEST(TofuGame, ReliveTwiceThenTheResultPaysOnceAndKeepsTheBest) {
    int paid = 0, best = 0, payments = 0;
    tofu::TofuHost host;
    host.changeGold = [&](int g) { paid += g, ++payments; };
    host.setMaxScore = [&](int s) { best = std::max(best, s); };
    GameRun r(60, host);
    for (int death = 0; death < 3; ++death) {
        ASSERT_TRUE(r.Until([&] { return r.g.blocks.size() >= 2 && r.g.blocks.back().isMoving; }));
        r.g.score = std::max(r.g.score, 15);
        r.g.GetGoldCount = 6;
        ASSERT_TRUE(r.Until([&] { return !r.g.isPlaying; }));
        r.For(4.05);
        if (death < 2) {
            ASSERT_EQ(r.g.screen, TofuScreen::Relive) << death;
            size_t blocks = r.g.blocks.size();
            r.g.RelivePaid();
            r.For(0.02);
            EXPECT_EQ(r.g.reliveCount, death + 1);
            EXPECT_EQ(r.g.slowBlockCount, 6);
            EXPECT_EQ(r.g.blocks.size(), blocks - 1) << "the block that hit her is gone";
            EXPECT_EQ(r.g.screen, TofuScreen::Playing);
        }
    }
    ASSERT_EQ(r.g.screen, TofuScreen::Result) << "a third death goes to the result";
    EXPECT_TRUE(r.g.ClaimGold(true));
    EXPECT_FALSE(r.g.ClaimGold(true)) << "a claim pays once";
    EXPECT_FALSE(r.g.ClaimGold(false));
    r.For(1.05);
    EXPECT_EQ(r.g.screen, TofuScreen::Start);
    EXPECT_EQ(paid, 12);
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(best, 15);
}

TEST(TofuGame, TheReliveCountdownHandsOverToTheResult) {
    GameRun r(60);
    ASSERT_TRUE(r.Until([&] { return r.g.blocks.size() == 2; }));
    r.g.score = 12;
    r.g.GetGoldCount = 3;
    ASSERT_TRUE(r.Until([&] { return r.g.screen == TofuScreen::Relive; }));
    r.For(4.9);
    EXPECT_EQ(r.g.screen, TofuScreen::Relive);
    r.For(0.2);
    EXPECT_EQ(r.g.screen, TofuScreen::Result);
    r.g.RelivePaid();  // a late pay-out after the offer closed changes nothing
    r.For(0.1);
    EXPECT_EQ(r.g.reliveCount, 0);
    r.g.CloseResult();
    EXPECT_EQ(r.g.screen, TofuScreen::Start);
}

TEST(TofuGame, BeforeTheGuideIsDoneBlocksAreSlowAndWaitForTheGuideTap) {
    int guideTaps = 0;
    tofu::TofuHost host;
    host.isTofuGuide = [&] { return guideTaps > 1; };
    host.tofuGuide = [&] { ++guideTaps; };
    GameRun r(60, host);
    ASSERT_TRUE(r.Until([&] { return r.g.blocks.size() == 2; }));
    EXPECT_FLOAT_EQ(r.g.blocks.back().moveSpeed, 0.64f);
    EXPECT_NEAR(r.g.blocks.back().startDelay, 0.2f - r.dt, 1e-5) << "0.2 s, one frame gone";
    ASSERT_TRUE(r.Until([&] { return r.g.guideShown; }));
    float x = r.g.blocks.back().x;
    r.For(1.0);
    EXPECT_FLOAT_EQ(r.g.blocks.back().x, x) << "the block waits while the guide shows";
    EXPECT_LE(std::fabs(x), 0.35f);
    r.g.Tap();
    r.For(0.02);
    EXPECT_EQ(guideTaps, 1);
    EXPECT_FALSE(r.g.guideShown);
    EXPECT_TRUE(r.g.isJump);
    ASSERT_TRUE(r.Until([&] { return !r.g.isJump; }));
    EXPECT_TRUE(r.g.isPlaying);
    EXPECT_EQ(r.g.score, 1);
}

// The combo ring runs down the perfect landings from the top: at most 13, never the
// base, stopping at the first landing that was not perfect.
TEST(TofuGame, TheComboRingRunsDownThePerfectLandings) {
    struct Case {
        size_t blocks;
        std::vector<size_t> imperfect;
        std::vector<size_t> rings;
    };
    for (const Case& c : {Case{6, {3}, {5, 4}}, Case{5, {}, {4, 3, 2, 1}},
                          Case{16, {2}, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
                          Case{4, {3}, {}}, Case{1, {}, {}}}) {
        std::vector<std::pair<size_t, engine::Color>> played;
        tofu::TofuHost host;
        host.combEffect = [&](size_t i, engine::Color col) { played.push_back({i, col}); };
        TofuGame g(host);
        g.ResetTofuGame();
        g.score = 120;
        g.blocks.resize(c.blocks);
        for (size_t i = 0; i < g.blocks.size(); ++i) g.blocks[i].isComplete = true;
        for (size_t i : c.imperfect) g.blocks[i].isComplete = false;
        g.PlayComb();
        EXPECT_EQ(g.combPlayed, c.rings) << c.blocks << " blocks";
        ASSERT_EQ(played.size(), c.rings.size());
        for (auto& [i, col] : played) EXPECT_EQ(col, tofu::TofuColor(120)) << i;
    }
}

// The moves nothing in the run starts: a throw to either side, the rocket's stop, the
// camera's climb, a block's small lift one physics step later.
TEST(TofuGame, TheUnstartedMovesChangeWhatTheyName) {
    GameRun r(60);
    r.g.isJump = true;
    r.g.DeathFlyLeft();
    EXPECT_TRUE(r.g.isFlyLeft);
    EXPECT_FALSE(r.g.isFlyRight);
    EXPECT_FALSE(r.g.isJump);
    EXPECT_TRUE(r.g.kinematic);
    r.g.DeathFlyRight();
    EXPECT_TRUE(r.g.isFlyRight);
    r.g.isRocketFlying = r.g.isRocketFalling = true;
    r.g.RocketStop();
    EXPECT_FALSE(r.g.isRocketFlying);
    EXPECT_FALSE(r.g.isRocketFalling);
    const int count = r.g.cameraMoveCount;
    r.g.AddCameraCount(3);
    EXPECT_TRUE(r.g.camera.IsFlying);
    EXPECT_EQ(r.g.cameraMoveCount, count + 3);
    r.g.AddCameraCount(1);
    EXPECT_FALSE(r.g.camera.IsFlying);
    EXPECT_EQ(r.g.cameraMoveCount, count + 4);
    const float y = r.g.blocks[0].y;
    r.g.Shake(0);
    EXPECT_EQ(r.g.blocks[0].y, y) << "not before the next physics step";
    r.For(0.05);
    EXPECT_NEAR(r.g.blocks[0].y, y + 0.001f, 1e-6f);
    r.g.Shake(99);  // no such block: nothing
    r.For(0.05);
}

TEST(TofuGame, FixedStepRefusesBadValues) {
    TofuGame g;
    for (float bad : {0.0f, -0.01f, NAN, INFINITY}) EXPECT_FALSE(g.SetFixedStep(bad));
    EXPECT_FLOAT_EQ(g.fixedStep(), 0.02f);
    EXPECT_TRUE(g.SetFixedStep(1 / 30.0f));
}

}  // namespace
