// The pet: only the load of the current choice keeps its pet; it walks its path
// and ends each walk just past (or before) its target; the eat chance is drawn
// once per visit; it joins her dance at the nearest dance point and walks back.
#include <gtest/gtest.h>

#include "character/role_state.h"
#include "platform/engine/scene/path.h"
#include "tests/economy/skin_fixture.h"

namespace {

// Here pet is the controller from the base fixture and pet->pet the loaded animal. Tests set the
// controller's fields directly to start from a known state and then advance it with Frame.
class Pet : public SkinFixture {
  protected:
    // A pet in the holder, its marked places far away unless a test moves them.
    void WithPet(int id = 1) {
        // The choice only starts a load. CompleteAll finishes it, and the frame lets the
        // controller take the result over.
        skins->UpdatePet(id);
        rt.resources().CompleteAll();
        Frame();
        ASSERT_TRUE(pet->pet);
        pet->eatPoint = pet->sleepPoint = {100, 0, 100};
    }
    int LivePets() const {
        int n = 0;
        // A destroyed child may still be listed, so only the live ones are counted.
        for (auto* c : pet->gameObject().children()) n += !c->destroyed();
        return n;
    }
};

TEST_F(Pet, OfTwoQuickChoicesOnlyTheCurrentOneIsKept) {
    skins->UpdatePet(1);
    skins->UpdatePet(2);
    // The loads finish in the opposite order to the choices, so the outdated pet arrives when the
    // current one is already in place.
    Complete({"Pets/Pet2"});
    Frame();
    Complete({"Pets/Pet1"});  // late, and no longer chosen
    Frame();
    ASSERT_EQ(LivePets(), 1);
    EXPECT_EQ(pet->pet->name(), "Pet2");
    EXPECT_TRUE(pet->petAnimator);
    EXPECT_EQ(pet->pet->transform().localScale, engine::Vector3::one() * 1.5f);
    EXPECT_TRUE(pet->shadowFollow->activeSelf());
    // No pet: the holder empties and the shadow goes.
    skins->UpdatePet(0);
    Frame();
    EXPECT_EQ(LivePets(), 0);
    EXPECT_FALSE(pet->shadowFollow->activeSelf());
}

TEST_F(Pet, AWalkEndsJustPastItsTargetGoingUpAndJustBeforeItGoingDown) {
    WithPet();
    // The second round starts from wherever the first one ended, which is why the target is set
    // relative to the current distance.
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        pet->state = PetState::WALK;
        pet->forward = up;
        pet->targetDistance = pet->pathDistance + (up ? 0.3f : -0.3f);
        int frames = 0;
        while (pet->state == PetState::WALK && frames++ < 2000) Frame();
        // Going up, this runs from -0.3 to the first value of at least 0.1, so the pet passes its
        // target. Going down, it runs from 0.3 to the first value of at most 0.1, so the pet stops
        // short of it. Either way it overshoots that mark by less than one step; the factor 1.01
        // allows for rounding.
        const float past = pet->pathDistance - pet->targetDistance;
        const float step = pet->speed * kDt;
        if (up) {
            EXPECT_GE(past, 0.1f);
            EXPECT_LT(past, 0.1f + step * 1.01f);
        } else {
            EXPECT_LE(past, 0.1f);
            EXPECT_GT(past, 0.1f - step * 1.01f);
        }
        // Which of the three it does at the end of a walk is not fixed, so each is accepted.
        EXPECT_TRUE(pet->state == PetState::IDLE || pet->state == PetState::ATTACK ||
                    pet->state == PetState::JUMP);
        // Its place is the path's point at its distance.
        auto* path = pet->loopPath.get();
        auto at = pet->pet->transform().position();
        EXPECT_NEAR((at - path->GetPointAtDistance(pet->pathDistance)).Magnitude(), 0, 1e-4f);
        // It waits, then walks on.
        pet->waitTimer = 0.05f;
        Frame();
        Frame();
        Frame();
        Frame();
        EXPECT_EQ(pet->state, PetState::WALK);
    }
}

TEST_F(Pet, TheEatChanceIsDrawnOncePerVisitAndLeavingReArmsIt) {
    WithPet();
    pet->state = PetState::WALK;
    pet->forward = true;
    // A target this far ahead keeps the walk from ending by itself during the test.
    pet->targetDistance = pet->pathDistance + 100;
    // Puts the bowl right under the pet, so it is in reach from the first frame.
    pet->eatPoint = pet->pet->transform().position();
    pet->pointChecked = true;  // drawn already on this visit
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(pet->state, PetState::WALK) << "no second draw at the same place";
    EXPECT_TRUE(pet->pointChecked);
    pet->eatPoint = {100, 0, 100};
    Frame();
    EXPECT_FALSE(pet->pointChecked) << "away from both places, the draw is armed again";
}

TEST_F(Pet, AtItsBowlOrBedItSometimesEatsOrSleepsForItsWaitThenWalksOn) {
    WithPet();
    struct Case {
        PetState stop;
        int animation;
    };
    for (Case c : {Case{PetState::EAT, 4}, Case{PetState::SLEEP, 5}}) {
        SCOPED_TRACE(c.animation);
        int stops = 0, visits = 0;
        // Fixed seeds make the draws repeatable. Visits are counted in the loop header, so a visit
        // that ends in continue is counted as well.
        for (uint64_t seed = 0; seed < 40; ++seed, ++visits) {
            rt.random().Seed(seed);
            pet->state = PetState::WALK;
            pet->forward = true;
            pet->targetDistance = pet->pathDistance + 100;
            pet->pointChecked = false;
            // A reference, so the assignments below move the pet's own bowl or bed.
            engine::Vector3& place = c.stop == PetState::EAT ? pet->eatPoint : pet->sleepPoint;
            place = pet->pet->transform().position();
            Frame();
            // Moved away after a single frame, so each visit gets one draw.
            place = {100, 0, 100};
            if (pet->state != c.stop) {
                EXPECT_EQ(pet->state, PetState::WALK);
                continue;
            }
            ++stops;
            Frame();
            EXPECT_EQ(pet->petAnimator->GetInt("animation"), c.animation);
            // Starts at 1 because one frame of the stop has already been run for the animation
            // check.
            int frames = 1;
            while (pet->state == c.stop && frames < 1000) {
                Frame();
                ++frames;
            }
            EXPECT_EQ(pet->state, PetState::WALK);
            EXPECT_NEAR(frames * kDt, pet->AutoChangeNextTime, 2 * kDt);
        }
        // A chance of 0.3 a visit: over 40 visits it stops at least once and not always.
        EXPECT_GT(stops, 0);
        EXPECT_LT(stops, visits);
    }
}

TEST_F(Pet, SheDancesAndItGoesToTheNearestDancePointThenBackToItsPath) {
    WithPet();
    // The first point is 0.3 from the pet and is the one it should choose over the far one.
    pet->dancePoints = {pet->pet->transform().position() + engine::Vector3{0, 0, -0.3f}, {5, 0, 5}};
    role->ChangeState(RoleState::Dance);
    ASSERT_TRUE(role->isDance());
    Frame();
    EXPECT_EQ(pet->state, PetState::DANCE);
    EXPECT_EQ(pet->dancePoint, pet->dancePoints.front());
    Frame();
    EXPECT_EQ(pet->petAnimator->GetInt("animation"), 1) << "walking to its point";
    for (int i = 0; i < 240; ++i) Frame();
    EXPECT_EQ(pet->petAnimator->GetInt("animation"), 3) << "dancing at its point";
    role->ChangeState(RoleState::Idle);
    Frame();
    EXPECT_EQ(pet->state, PetState::DANCE_STOP);
    int frames = 0;
    while (pet->state == PetState::DANCE_STOP && frames++ < 2000) Frame();
    EXPECT_EQ(pet->state, PetState::WALK);
    // A long count rules out a jump straight back to the path.
    EXPECT_GT(frames, 60) << "it walked back";
    auto at = pet->pet->transform().position();
    EXPECT_LT((at - pet->loopPath->GetPointAtDistance(pet->pathDistance)).Magnitude(), 0.06f);
}

TEST(LoopPathTest, DistancesWrapBothWays) {
    engine::Runtime rt;
    auto* path = rt.CreateObject("Path")->AddComponent<engine::LoopPath>();
    path->points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    EXPECT_FLOAT_EQ(path->length(), 4);
    // The path is a square with sides of 1, so distances repeat every 4. 4.5 is the same place as
    // 0.5, and -0.5 is the same as 3.5, halfway down the last side.
    const std::pair<float, engine::Vector3> cases[] = {
        {0.5f, {0.5f, 0, 0}}, {1.5f, {1, 0, 0.5f}}, {4.5f, {0.5f, 0, 0}}, {-0.5f, {0, 0, 0.5f}}};
    for (auto& [d, p] : cases) {
        auto got = path->GetPointAtDistance(d);
        EXPECT_NEAR((got - p).Magnitude(), 0, 1e-5f) << d;
    }
    // Heading along the second side: +z.
    auto fwd = path->GetRotationAtDistance(1.5f) * engine::Vector3::forward();
    EXPECT_NEAR((fwd - engine::Vector3{0, 0, 1}).Magnitude(), 0, 1e-5f);
    // A path without points has no length to wrap around, and the answer is then the origin.
    path->points.clear();
    EXPECT_EQ(path->GetPointAtDistance(3), engine::Vector3::zero());
}

}  // namespace
