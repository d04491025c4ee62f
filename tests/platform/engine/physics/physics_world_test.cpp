#include "platform/engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/platform/engine/physics/landing_replay.h"

namespace {

using engine::BodyId;
using engine::BodyType;
using engine::PhysicsWorld;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A world with the game's gravity and step, a block on the floor and the
// contacts it reports.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    PhysicsWorld world;
    std::vector<std::pair<BodyId, BodyId>> begins;
    BodyId floor = 0;

    void SetUp() override {
        world.SetGravity({0, -9.8f, 0});
        ASSERT_TRUE(world.SetFixedStep(kStep));
        world.SetContactHandler([this](BodyId a, BodyId b) { begins.push_back({a, b}); });
        // Top face at y = 0.1.
        floor = world.AddBox(BodyType::Kinematic, {0, 0.05f, 0}, {0.28f, 0.1f, 0.28f});
    }
    BodyId Box(float bottom, Vector3 size = {0.4f, 0.9f, 0.4f}) {
        return world.AddBox(BodyType::Dynamic, {0, bottom + size.y / 2, 0}, size);
    }
    float Bottom(BodyId id) { return world.Position(id).y - world.BoxSize(id).y / 2; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

TEST_F(PhysicsWorldTest, AFallingBoxComesToRestOnTheTopOfTheBoxBelow) {
    struct Case {
        float drop;  // height of her feet above the top
        Vector3 size;
    } cases[] = {{0.0f, {0.4f, 0.9f, 0.4f}},
                 {0.05f, {0.4f, 0.9f, 0.4f}},
                 {0.35f, {0.4f, 0.9f, 0.4f}},
                 {3.85f, {0.4f, 0.9f, 0.4f}},  // the rocket's height: 8.7 m/s at the top
                 {0.35f, {0.1f, 0.1f, 0.1f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        begins.clear();
        BodyId her = Box(0.1f + c.drop, c.size);
        Steps(150);
        EXPECT_NEAR(Bottom(her), 0.1f, 1e-4f);
        EXPECT_NEAR(world.Velocity(her).y, 0.0f, 1e-3f);
        EXPECT_EQ(begins.size(), 1u);
        EXPECT_TRUE(world.Touching(floor, her));
        world.Remove(her);
    }
}

TEST_F(PhysicsWorldTest, AFastSmallBoxStopsOnAThinBlockInsteadOfPassingThrough) {
    world.SetGravity({});
    for (float speed : {5.0f, 10.0f, 20.0f, 30.0f}) {  // 30 m/s: 0.6 m a step
        SCOPED_TRACE(speed);
        BodyId box = Box(3.0f, {0.1f, 0.1f, 0.1f});
        world.SetVelocity(box, {0, -speed, 0});
        Steps(50);
        EXPECT_NEAR(Bottom(box), 0.1f, 1e-4f);
        world.Remove(box);
    }
}

TEST_F(PhysicsWorldTest, TheLandingStepEndsOnTheTopNeverInside) {
    BodyId her = Box(0.45f);
    std::vector<float> atBegin;
    world.SetContactHandler([&](BodyId, BodyId) { atBegin.push_back(Bottom(her)); });
    float lowest = 1;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        lowest = std::min(lowest, Bottom(her));
    }
    // The step that reports the contact is the one that brought her down on it.
    ASSERT_EQ(atBegin.size(), 1u);
    EXPECT_NEAR(atBegin[0], 0.1f, 1e-4f);
    EXPECT_GT(lowest, 0.1f - 1e-4f);
}

TEST_F(PhysicsWorldTest, AContactBeginsOnceAndAgainOnlyAfterTheBoxesPart) {
    BodyId her = Box(0.2f);
    Steps(100);  // lands and rests
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0], std::make_pair(floor, her));
    // Lifted clear, she falls back: a new contact.
    world.SetPosition(her, {0, 0.1f + 0.3f + 0.45f, 0});
    world.Step();
    EXPECT_FALSE(world.Touching(floor, her));
    Steps(100);
    EXPECT_EQ(begins.size(), 2u);
    // A second block under her is one more pair; two kinematic boxes never meet.
    BodyId side = world.AddBox(BodyType::Kinematic, {1, 0.05f, 0}, {0.28f, 0.1f, 0.28f});
    world.SetPosition(side, {0.28f, 0.05f, 0});  // beside the floor, touching it, under her edge
    Steps(10);
    ASSERT_EQ(begins.size(), 3u);
    EXPECT_EQ(begins[2], std::make_pair(her, side));
    EXPECT_FALSE(world.Touching(floor, side));
}

TEST_F(PhysicsWorldTest, AHandlerMayRemoveABoxOfALaterPair) {
    BodyId her = Box(0.3f);
    BodyId other = world.AddBox(BodyType::Kinematic, {0.33f, 0.05f, 0}, {0.28f, 0.1f, 0.28f});
    std::vector<std::pair<BodyId, BodyId>> seen;
    world.SetContactHandler([&](BodyId a, BodyId b) {
        seen.push_back({a, b});
        world.Remove(other);
    });
    Steps(60);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(floor, her));
    EXPECT_FALSE(world.Has(other));
    EXPECT_NEAR(Bottom(her), 0.1f, 1e-4f);
}

TEST_F(PhysicsWorldTest, MakingABoxKinematicZeroesItsVelocityAndCodeMovesIt) {
    BodyId her = Box(2.0f);
    Steps(10);
    ASSERT_LT(world.Velocity(her).y, -1.0f);
    Vector3 at = world.Position(her);
    world.SetKinematic(her, true);
    EXPECT_TRUE(world.IsKinematic(her));
    EXPECT_EQ(world.Velocity(her), Vector3{});
    Steps(20);
    EXPECT_EQ(world.Position(her), at);  // no gravity, no fall
    EXPECT_EQ(world.Velocity(her), Vector3{});
    world.SetVelocity(her, {0, 5, 0});  // code moves a kinematic box, not a velocity
    world.Step();
    EXPECT_EQ(world.Position(her), at);
    // Moved by code, its velocity is the move over the step.
    world.SetPosition(her, at + Vector3{0.1f, 0, 0});
    world.Step();
    EXPECT_NEAR(world.Velocity(her).x, 0.1f / kStep, 1e-3f);
    // Dynamic again: it starts at rest and falls from there.
    world.SetKinematic(her, false);
    EXPECT_EQ(world.Velocity(her), Vector3{});
    world.Step();
    EXPECT_NEAR(world.Velocity(her).y, -9.8f * kStep, 1e-4f);
}

TEST_F(PhysicsWorldTest, GravityOffKeepsTheVelocityAndTheBoxCoasts) {
    BodyId her = Box(3.0f);
    Steps(10);
    float vy = world.Velocity(her).y;
    ASSERT_NEAR(vy, -9.8f * kStep * 10, 1e-3f);
    float y = world.Position(her).y;
    world.SetGravityEnabled(her, false);
    EXPECT_FALSE(world.GravityEnabled(her));
    Steps(5);
    EXPECT_NEAR(world.Velocity(her).y, vy, 1e-5f);
    EXPECT_NEAR(world.Position(her).y, y + vy * kStep * 5, 1e-4f);
    // Stopped by code, it stays in the air.
    world.SetVelocity(her, {});
    y = world.Position(her).y;
    Steps(20);
    EXPECT_NEAR(world.Position(her).y, y, 1e-6f);
    // The world's gravity changed meanwhile reaches it when its gravity is back on.
    world.SetGravity({0, -2, 0});
    Steps(1);
    EXPECT_NEAR(world.Velocity(her).y, 0, 1e-6f);
    world.SetGravityEnabled(her, true);
    Steps(1);
    EXPECT_NEAR(world.Velocity(her).y, -2 * kStep, 1e-5f);
}

TEST_F(PhysicsWorldTest, AResizedBoxRestsByItsNewSize) {
    BodyId her = Box(0.1f);
    Steps(30);
    ASSERT_NEAR(Bottom(her), 0.1f, 1e-4f);
    // Taller about its centre: its bottom goes into the floor and is put out on top.
    ASSERT_TRUE(world.SetBoxSize(her, {0.4f, 1.2f, 0.4f}));
    EXPECT_EQ(world.BoxSize(her), (Vector3{0.4f, 1.2f, 0.4f}));
    Steps(30);
    EXPECT_NEAR(Bottom(her), 0.1f, 1e-4f);
    // Shorter: it falls the difference and lands again.
    ASSERT_TRUE(world.SetBoxSize(her, {0.4f, 0.6f, 0.4f}));
    Steps(60);
    EXPECT_NEAR(Bottom(her), 0.1f, 1e-4f);
    // A floor narrowed out from under a box off the centre line lets it fall past.
    world.SetPosition(her, {0.25f, 0.1f + 0.3f, 0});
    Steps(5);
    ASSERT_NEAR(Bottom(her), 0.1f, 1e-4f);
    ASSERT_TRUE(world.SetBoxSize(floor, {0.02f, 0.1f, 0.28f}));
    Steps(30);
    EXPECT_LT(Bottom(her), 0.0f);
    // Sizes that are not positive and finite are refused.
    for (Vector3 bad : {Vector3{0, 1, 1}, Vector3{1, -1, 1},
                        Vector3{1, 1, std::numeric_limits<float>::quiet_NaN()},
                        Vector3{std::numeric_limits<float>::infinity(), 1, 1}}) {
        EXPECT_FALSE(world.SetBoxSize(her, bad));
        EXPECT_EQ(world.AddBox(BodyType::Kinematic, {}, bad), 0);
    }
    EXPECT_EQ(world.BoxSize(her), (Vector3{0.4f, 0.6f, 0.4f}));
}

TEST_F(PhysicsWorldTest, ABlockMovedByCodeMeetsHerSideWithoutMovingHerOffTheLine) {
    BodyId her = Box(0.1f);
    world.FreezePosition(her, true, false, true);
    Steps(5);
    begins.clear();
    // One block height up, sliding in from the left each frame.
    BodyId block = world.AddBox(BodyType::Kinematic, {-1, 0.15f, 0}, {0.28f, 0.1f, 0.28f});
    float x = -1;
    // Slides until the contact, as the game's block does (it stops there).
    for (int frame = 0; frame < 120 && begins.empty(); ++frame) {
        x += 0.5f / 60;
        world.SetPosition(block, {x, 0.15f, 0});
        world.Advance(1 / 60.0f);
    }
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0], std::make_pair(her, block));
    // Her side is 0.2 from the line, the block's 0.14 from its centre.
    EXPECT_NEAR(x, -0.34f, 0.5f / 60 + 1e-3f);
    Steps(10);
    EXPECT_EQ(world.Position(her).x, 0.0f);
    EXPECT_NEAR(Bottom(her), 0.1f, 1e-4f);
    EXPECT_EQ(begins.size(), 1u);
}

TEST(PhysicsWorldStep, TheStepIsRefusedUnlessPositiveAndFinite) {
    PhysicsWorld world;
    for (float bad :
         {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(world.SetFixedStep(bad)) << bad;
        EXPECT_EQ(world.fixedStep(), 0.02f);
    }
    EXPECT_TRUE(world.SetFixedStep(0.01f));
    EXPECT_EQ(world.fixedStep(), 0.01f);
}

TEST(PhysicsWorldStep, AFrameRunsTheWholeStepsItsAccumulatorHolds) {
    struct Case {
        float step;
        std::vector<float> frames;
        std::vector<int> steps;
    } cases[] = {
        {0.02f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {0.02f, {0.05f, 0.05f}, {2, 3}},
        {0.02f, {1 / 30.0f, 1 / 30.0f, 1 / 30.0f}, {1, 2, 2}},
        {0.02f, {10.0f}, {16}},  // a long frame catches up a third of a second
        {0.02f, {-1.0f, std::numeric_limits<float>::quiet_NaN(), 0.02f}, {0, 0, 1}},
        {0.005f, {1 / 60.0f}, {3}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        ASSERT_TRUE(world.SetFixedStep(c.step));
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(world.Advance(c.frames[i]), c.steps[i]) << c.step << " frame " << i;
    }
}

TEST(PhysicsWorldStep, AFallLandsInTheSameStepAtThirtySixtyAndAHundredTwentyFps) {
    struct Run {
        float fps, landedAt, restY;
    };
    std::vector<Run> runs;
    for (float fps : {30.0f, 60.0f, 120.0f}) {
        PhysicsWorld world;
        world.SetGravity({0, -9.8f, 0});
        world.SetFixedStep(kStep);
        BodyId floor = world.AddBox(BodyType::Kinematic, {0, 0.05f, 0}, {0.28f, 0.1f, 0.28f});
        BodyId her = world.AddBox(BodyType::Dynamic, {0, 1.1f + 0.45f, 0}, {0.4f, 0.9f, 0.4f});
        bool landed = false;
        world.SetContactHandler([&](BodyId, BodyId) { landed = true; });
        float landedAt = -1;
        for (int frame = 1; frame <= static_cast<int>(fps) * 2; ++frame) {
            world.Advance(1 / fps);
            if (landed && landedAt < 0) landedAt = static_cast<float>(frame) / fps;
        }
        EXPECT_TRUE(world.Touching(floor, her));
        runs.push_back({fps, landedAt, world.Position(her).y});
    }
    // A fall of 1 m takes 0.45 s, 23 steps: the landing's frame is the first
    // that ends at or after the 23rd step, at every rate.
    for (const Run& r : runs) {
        SCOPED_TRACE(r.fps);
        EXPECT_GE(r.landedAt, 23 * kStep - 1e-4f);
        EXPECT_LT(r.landedAt, 23 * kStep + 1 / r.fps);
        EXPECT_NEAR(r.restY, 0.1f + 0.45f, 1e-4f);
    }
}

// The game's landing: the outcome and her height at rest on the world match the
// game's own vertical body, and the world's outcome is the same at 30, 60 and
// 120 fps wherever the game's own is.
TEST(PhysicsWorldLanding, TheGamesLandingsMatchItsOwnBodyAtEveryFrameRate) {
    int landings = 0, sideHits = 0;
    for (int k = 1; k <= 90; ++k) {
        if (k % 3 == 0) continue;  // taps on a step boundary hang on float rounding
        float tap = static_cast<float>(k) / 30;
        landing::Outcome own[3], phys[3];
        int i = 0;
        for (float fps : {30.0f, 60.0f, 120.0f}) {
            SCOPED_TRACE(testing::Message() << "tap " << tap << " at " << fps << " fps");
            landing::Scenario s;
            s.fps = fps;
            s.tapTime = tap;
            landing::Result p = landing::Run(s, true), o = landing::Run(s, false);
            own[i] = o.outcome;
            phys[i] = p.outcome;
            EXPECT_EQ(p.outcome, o.outcome);
            if (p.outcome == landing::Outcome::Landed) {
                EXPECT_NEAR(p.contactTime, o.contactTime, 1e-4f);
                EXPECT_NEAR(p.feetAtContact, 2 * landing::kBlockH, 1e-3f);
                EXPECT_NEAR(p.feetAtRest, 2 * landing::kBlockH, 1e-3f);
                ++landings;
            } else {
                // A side hit that grazes (her feet level with the block's top as
                // it arrives) may count a step or two later than the game's test.
                EXPECT_NEAR(p.contactTime, o.contactTime, 0.05f);
                ++sideHits;
            }
            ++i;
        }
        if (own[0] == own[1] && own[1] == own[2]) {
            EXPECT_EQ(phys[0], phys[1]) << tap;
            EXPECT_EQ(phys[1], phys[2]) << tap;
        }
    }
    EXPECT_GT(landings, 0);
    EXPECT_GT(sideHits, 0);
}

}  // namespace
