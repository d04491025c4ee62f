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

TEST(TofuGame, FixedStepRefusesBadValues) {
    TofuGame g;
    for (float bad : {0.0f, -0.01f, NAN, INFINITY}) EXPECT_FALSE(g.SetFixedStep(bad));
    EXPECT_FLOAT_EQ(g.fixedStep(), 0.02f);
    EXPECT_TRUE(g.SetFixedStep(1 / 30.0f));
}

}  // namespace
