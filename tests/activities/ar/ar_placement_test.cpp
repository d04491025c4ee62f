// Moving placed objects: the drag target, the animated move, the freeze while
// twisting, the appearance of spawned objects and the surface kinds.
#include "activities/ar/ar_placement.h"

#include <gtest/gtest.h>

#include "activities/ar/multiple_object_placement.h"
#include "platform/engine/scene/pose.h"
#include "tests/activities/ar/ar_fixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Checks how placed objects are dragged, moved, held still and made to appear, mostly by running a
// frame and then calling the placement component's step by hand. This fixture attaches a
// PlaceOnPlane to the session and gives it the base fixture's object and camera, as if that object
// had just been placed. The placed flag is static and so shared between tests, which is why it is
// set anew for each one. Further down, surface kinds are checked without a scene, and
// MultipleObjectPlacement is tested on an object of its own.
class Placing : public ARFixture {
  protected:
    PlaceOnPlane* place = nullptr;
    void SetUp() override {
        ARFixture::SetUp();
        place = session->AddComponent<PlaceOnPlane>();
        place->spawnedObject = obj->handle();
        place->ArCamera = cam->gameObject().handle();
        PlaceOnPlane::isObjectPlaced = true;
    }
};

TEST_F(Placing, TheDragTargetKeepsTheFingersDistanceToTheObject) {
    Vector3 feet = cam->WorldToScreenPoint(obj->transform().position());
    // The finger lands 30 right of and 200 above the object's screen point. That offset is taken
    // off again, so the press yields the object's own point, and a move of 100 to the right yields
    // feet.x + 100 and not finger.x + 100.
    Vector2 finger{feet.x + 30, feet.y + 200};
    Vector2 at;
    Input::Press(0, finger);
    Frames(1);
    ASSERT_TRUE(place->TryGetTouchPosition(at));  // Began: a grab
    EXPECT_NEAR(at.x, feet.x, 1e-3f);
    EXPECT_NEAR(at.y, feet.y, 1e-3f);
    EXPECT_FALSE(place->isDragging);
    Input::Move(0, {finger.x + 100, finger.y});
    Frames(1);
    ASSERT_TRUE(place->TryGetTouchPosition(at));  // Moved: the same offset, now dragging
    EXPECT_NEAR(at.x, feet.x + 100, 1e-3f);
    EXPECT_TRUE(place->isDragging);
    Input::Release(0, {finger.x + 100, finger.y});
    Frames(1);
    EXPECT_FALSE(place->TryGetTouchPosition(at));
    // The out parameter is cleared as well, so a caller that ignores the result does not go on
    // with the last target.
    EXPECT_EQ(at, Vector2{});
    EXPECT_FALSE(place->isDragging);
    Frames(1);
    EXPECT_FALSE(place->TryGetTouchPosition(at));  // no finger
}

TEST_F(Placing, TheAnimatedMoveArrivesAndTurnsToItsTarget) {
    engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    place->StartMoveTo({1, 0, 0}, turn);
    // The limit of 200 turns a move that never arrives into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 200 && place->isMovingToTarget; ++i) {
        Frames(1);
        place->SendObjectToDetectedPosition();
    }
    EXPECT_FALSE(place->isMovingToTarget);
    EXPECT_FALSE(place->isRotatingToTarget);
    EXPECT_TRUE(engine::SamePoint(obj->transform().position(), {1, 0, 0}));
    EXPECT_TRUE(engine::SameRotation(obj->transform().rotation(), turn));
    // A move of no length ends at once (no division by its zero length).
    place->StartMoveTo({1, 0, 0}, turn);
    place->SendObjectToDetectedPosition();
    EXPECT_FALSE(place->isMovingToTarget);
    EXPECT_TRUE(std::isfinite(obj->transform().position().x));
}

TEST_F(Placing, WhileTwoFingersTwistTheObjectStaysWhereItStood) {
    obj->transform().SetPosition({0.5f, 0, 0});
    // The pose has to be remembered before the nudge, because this is the position (x = 0.5) that
    // the freeze puts back in place of 0.7.
    place->RememberPose();
    Input::Press(0, {100, 100});
    Input::Press(1, {300, 100});
    Frames(2);
    obj->transform().SetPosition({0.7f, 0, 0});  // nudged while turning
    obj->transform().SetRotation(engine::Quaternion::Euler(0, 20, 0));
    place->freezePositionWhenRotate();
    EXPECT_TRUE(engine::SamePoint(obj->transform().position(), {0.5f, 0, 0}));
}

TEST(PlaneKinds, EulerAnglesRoundedHalfToEvenTellHorizontalFromVertical) {
    struct Case {
        Vector3 euler;
        const char* kind;
    };
    // The x and z angles are rounded and y is ignored. Half to even sends 0.5 to 0 and 359.5 to
    // 360, both level, while 1.5 goes to 2 and 358.5 to 358, both upright. Rounding halves away
    // from zero would turn 0.5 into 1.
    for (Case c : {Case{{0.4f, 120, 359.6f}, "Horizontal"}, Case{{0, 30, 2.5f}, "Vertical"},
                   Case{{0.5f, 0, 0}, "Horizontal"}, Case{{1.5f, 0, 0}, "Vertical"},
                   Case{{359.5f, 0, 0}, "Horizontal"}, Case{{0, 0, 358.5f}, "Vertical"},
                   Case{{90, 0, 0}, "Vertical"}, Case{{0, 0, 0}, "Horizontal"}})
        EXPECT_EQ(MultipleObjectPlacement::RecognizeEuler(c.euler), c.kind)
            << c.euler.x << ", " << c.euler.z;
    // The same decision starting from a rotation: a turn of 77 degrees about y leaves a floor a
    // floor.
    EXPECT_EQ(MultipleObjectPlacement::RecognizePlane(engine::Quaternion::Euler(0, 77, 0)),
              "Horizontal");
    EXPECT_EQ(MultipleObjectPlacement::RecognizePlane(engine::Quaternion::Euler(270, 10, 0)),
              "Vertical");
}

TEST_F(ARFixture, ASpawnedObjectGrowsIn02sAndSlidesOff015sLater) {
    engine::TemplateRegistrar tpl("TestSpawnable", [](engine::Object& o) {
        // The template's scale of 2 differs from the initial scale of 1 on the fixture's object,
        // so the last two checks can tell whose details were written.
        o.AddComponent<SpawningObjectDetails>()->_boxColliderSize = {1, 1, 1};
        o.transform().localScale = {2, 2, 2};
    });
    auto* mop = rt.CreateObject("Objects")->AddComponent<MultipleObjectPlacement>();
    engine::Object* o = mop->spawnObject("TestSpawnable");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(MultipleObjectPlacement::spawnScale->x, 2);
    mop->StartAppearance({0, 0, 0}, {1, 0, 0});
    // The small starting size is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 0.1f);
    auto run = [&](float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient such as 5.9999 gives 6
        // frames and not 5.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Frames(1);
            mop->SendObjectToDetectedPosition();
        }
    };
    run(0.1f);
    // Half of the 0.2 s has passed, so the scale is about 0.1 + 1.9 * 0.5 = 1.05. The tolerance
    // leaves room for a frame more or less.
    EXPECT_NEAR(o->transform().localScale.x, 0.1f + 1.9f * 0.5f, 0.1f);
    run(0.12f);
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 2);
    EXPECT_TRUE(mop->isMoving);
    EXPECT_EQ(o->transform().position().x, 0);  // waiting its 0.15 s
    // The clock goes from 0.22 s to 0.32 s, still short of 0.2 + 0.15 = 0.35 s when the slide
    // begins. The next run ends at 0.62 s, well into it.
    run(0.1f);
    EXPECT_EQ(o->transform().position().x, 0);
    run(0.3f);
    EXPECT_GT(o->transform().position().x, 0);
    run(2);
    EXPECT_FALSE(mop->isMoving);
    EXPECT_TRUE(engine::SamePoint(o->transform().position(), {1, 0, 0}));
    EXPECT_TRUE(MultipleObjectPlacement::isObjectPlaced);
    EXPECT_EQ(details->initialScale.x, 1);  // the fixture's own object is untouched
    EXPECT_EQ(o->GetComponent<SpawningObjectDetails>()->initialScale.x, 2);
}

}  // namespace
