// Picking, pinching, twisting and tapping the placed object: thresholds, rates,
// limits and the release delay.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/ar/ar_placement.h"
#include "activities/ar/multiple_object_placement.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/scene/pose.h"
#include "tests/activities/ar/ar_fixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Two fingers: the first on the object, the second `d` pixels from it at `deg`.
Vector2 Second(Vector2 first, float d, float deg) {
    // The angle is given in degrees, while cos and sin take radians.
    float r = deg * 3.14159265f / 180.0f;
    return {first.x + std::cos(r) * d, first.y + std::sin(r) * d};
}

// Runs the picker and the pinch handler together: the picker sets hitObject from the first finger,
// and the pinch handler works on that object.
class Gestures : public ARFixture {
  protected:
    ScaleRotateHandler* pinch = nullptr;
    void SetUp() override {
        ARFixture::SetUp();
        session->AddComponent<TouchIndicatorHandler>();
        pinch = session->AddComponent<ScaleRotateHandler>();
    }
    /// The first finger holds the object; the second goes down `d0` away at `deg0`.
    Vector2 Hold(float d0, float deg0) {
        Vector2 a = OnObject();
        Input::Press(0, a);
        // The object must be picked before the second finger lands, or the gesture would have
        // nothing to act on.
        Frames(3);
        Input::Press(1, Second(a, d0, deg0));
        // One frame with both fingers down records the starting distance and angle that later
        // moves are measured against.
        Frames(1);
        return a;
    }
};

TEST_F(Gestures, PinchingStartsAtFortyPixelsAndRunsSlowerInwards) {
    struct Case {
        float from, to;
        float scale;  // after one move
        bool scaling;
    };
    // From 300 pixels, 339 and 261 are changes of 39 and do nothing, while 340 and 260 reach 40
    // and start scaling. One frame outwards takes the scale from 1 to 1.1, one frame inwards only
    // to 0.93.
    for (Case c : {Case{300, 339, 1.0f, false}, Case{300, 340, 1.1f, true},
                   Case{300, 260, 0.93f, true}, Case{300, 261, 1.0f, false}}) {
        obj->transform().localScale = Vector3::one();
        Vector2 a = Hold(c.from, 0);
        Input::Move(1, Second(a, c.to, 0));
        Frames(1);
        EXPECT_EQ(pinch->isScaling, c.scaling) << c.from << " -> " << c.to;
        EXPECT_NEAR(obj->transform().localScale.x, c.scale, 1e-4f) << c.from << " -> " << c.to;
        Input::Release(1, Second(a, c.to, 0));
        Input::Release(0, a);
        // Outlasts the 0.6 s for which a released object stays picked, so the next case begins
        // with a new pick.
        Seconds(1);
    }
}

TEST_F(Gestures, AFirstTwistHoldsTheGestureSoALaterPinchDoesNotScale) {
    struct Case {
        float degrees;  // of the second finger, from 60: the cosine measure changes by about
        bool rotating;
    };
    // cos(60) = 0.5; cos(64.25) = 0.4345 (a change of 0.0655); cos(64.2) = 0.4353 (0.0647).
    for (Case c : {Case{64.2f, false}, Case{64.3f, true}}) {
        obj->transform().localScale = Vector3::one();
        obj->transform().localRotation = engine::Quaternion::identity();
        Vector2 a = Hold(300, 60);
        // The distance stays at 300, so only the angle changes and a pinch cannot start here.
        Input::Move(1, Second(a, 300, c.degrees));
        Frames(1);
        EXPECT_EQ(pinch->isRotating, c.rotating) << c.degrees;
        // 200 pixels further out is five times what a pinch needs, so only a twist already under
        // way can keep it from scaling.
        Input::Move(1, Second(a, 500, c.degrees));  // now pinch out a long way
        Frames(1);
        EXPECT_EQ(pinch->isScaling, !c.rotating) << c.degrees;
        if (c.rotating) {
            EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1);
            // The fingers turned counter-clockwise by 4.3 degrees: so does the object.
            float yaw = engine::EulerAngles(obj->transform().rotation()).y;
            EXPECT_NEAR(yaw, 360 - 4.3f, 0.05f);
        }
        Input::Release(1, Second(a, 500, c.degrees));
        Input::Release(0, a);
        Seconds(1);
    }
}

TEST_F(Gestures, TwoFingersOnOnePointGiveNoAngleAndDoNotLatchATwist) {
    Vector2 a = Hold(300, 0);
    Input::Move(1, a);  // onto the first finger
    Frames(1);
    EXPECT_FALSE(pinch->isRotating);
    // With both fingers on one point the line between them has no length, and dividing by it would
    // give NaN. A stored NaN would make later threshold comparisons false.
    EXPECT_TRUE(std::isfinite(pinch->currentAngle));
}

// Has no picker: hitObject is set by hand, so the limits are tested without a finger on the
// screen.
class ScaleLimits : public ARFixture {
  protected:
    ScaleRotateHandler* pinch = nullptr;
    void SetUp() override {
        ARFixture::SetUp();
        pinch = session->AddComponent<ScaleRotateHandler>();
        Frames(1);
        TouchIndicatorHandler::hitObject = obj->handle();
    }
};

TEST_F(ScaleLimits, TheFloorTheCeilingAndTheSinkBetweenTenAndTwelve) {
    struct Case {
        float scale, after;
        bool canScale, label;
    };
    // A scale of 0.3 is raised to the floor at once, and 13 is cut to 12 with further scaling
    // blocked. 11 loses 11 * 0.01 in one frame, giving 10.89, and shows its label; 5 is left
    // alone.
    for (Case c : {Case{0.3f, 0.4f, true, false}, Case{13, 12, false, false},
                   Case{11, 11 - 11 * kDt, true, true}, Case{5, 5, true, false}}) {
        // Both can be left changed by the case before: 13 turns canScale off and 11 turns the
        // label on.
        pinch->canScale = true;
        details->SetPercentageIndicator(false);
        obj->transform().localScale = Vector3::one() * c.scale;
        Frames(1);
        EXPECT_NEAR(obj->transform().localScale.x, c.after, 1e-4f) << c.scale;
        EXPECT_EQ(pinch->canScale, c.canScale) << c.scale;
        EXPECT_EQ(details->scalePersentageIndicator()->activeSelf(), c.label) << c.scale;
    }
    // Between 10 and 12 it sinks back by itself, showing its percentage.
    obj->transform().localScale = Vector3::one() * 11;
    // At about 0.11 a frame the way from 11 to 10 takes some ten frames, and this runs 50.
    Seconds(0.5f);
    EXPECT_LE(obj->transform().localScale.x, 10.01f);
    EXPECT_EQ(details->percentageText().back(), '%');
}

// Fitting shrinks the object but keeps its earlier scale as initialScale, and the floor is counted
// from that. The floor can therefore lie above the fitted size.
TEST_F(ScaleLimits, AnObjectFittedByInitIsRaisedToTheFloorOfItsUnfittedScale) {
    auto* place = session->AddComponent<PlaceOnPlane>();
    place->spawnedObject = obj->handle();
    TouchIndicatorHandler::hitObject->reset();
    obj->transform().localScale = {2, 2, 2};
    place->Init();
    EXPECT_NEAR(obj->transform().localScale.x, 0.2f, 1e-5f);  // 2 x 0.1 / 1
    EXPECT_EQ(details->initialScale.x, 2);
    // The limits act on the touched object, so the floor takes effect only in the next frame: 0.2
    // goes up to 0.8.
    TouchIndicatorHandler::hitObject = obj->handle();
    Frames(1);
    EXPECT_NEAR(obj->transform().localScale.x, 0.8f, 1e-5f);  // 0.4 x 2
}

TEST_F(ScaleLimits, ABoxWithoutSizeIsNotFitted) {
    auto* place = session->AddComponent<PlaceOnPlane>();
    place->spawnedObject = obj->handle();
    // The fit divides by the box's size, as in 2 x 0.1 / 1 above. With a size of 0 there is no
    // usable result, and the scale must stay as it was.
    details->_boxColliderSize = {0, 0, 0};
    obj->transform().localScale = {2, 2, 2};
    place->keepObjectWithInClippingValue(obj);
    EXPECT_EQ(obj->transform().localScale.x, 2);
}

TEST(Percentage, TheLabelIsTheWholeNumberPartOfTheRatio) {
    struct Case {
        float scale, initial;
        const char* text;
    };
    // The ratio times 100 is cut, not rounded: 1.999 gives 199. 3 over 2 gives 150, and an initial
    // scale of 0 gives "0" instead of a division by zero.
    for (Case c : {Case{2.5f, 1, "250"}, Case{1, 1, "100"}, Case{0.4f, 1, "40"}, Case{3, 2, "150"},
                   Case{1.999f, 1, "199"}, Case{1, 0, "0"}})
        EXPECT_EQ(
            ScaleRotateHandler::PercentageOf(Vector3::one() * c.scale, Vector3::one() * c.initial),
            c.text)
            << c.scale << " / " << c.initial;
}

class Picking : public ARFixture {
  protected:
    void SetUp() override {
        ARFixture::SetUp();
        session->AddComponent<TouchIndicatorHandler>();
    }
};

TEST_F(Picking, TheTouchedObjectStaysFor06sAfterTheFingerLifts) {
    // Both ways a touch can end must run the same release delay.
    for (bool cancel : {false, true}) {
        Vector2 a = OnObject();
        Input::Press(0, a);
        Frames(3);
        EXPECT_EQ(TouchIndicatorHandler::hitObject->get(), obj);
        EXPECT_TRUE(TouchIndicatorHandler::isTouchedTheObject);
        // Switched on by hand, so that the last check proves that letting go of the object hides
        // it.
        details->SetPercentageIndicator(true);
        if (cancel)
            Input::Cancel(0);  // the system takes the touch away: it ends like a release
        else
            Input::Release(0, a);
        Frames(1);
        EXPECT_FALSE(TouchIndicatorHandler::isTouchedTheObject);
        // About 0.51 s after the lift the object is still held; the next wait brings it to about
        // 0.71 s, past the 0.6 s delay.
        Seconds(0.5f);
        EXPECT_EQ(TouchIndicatorHandler::hitObject->get(), obj) << cancel;
        Seconds(0.2f);
        EXPECT_EQ(TouchIndicatorHandler::hitObject->get(), nullptr) << cancel;
        EXPECT_FALSE(details->scalePersentageIndicator()->activeSelf());
    }
}

TEST_F(Picking, ATouchBesideTheObjectPicksNothing) {
    // A point near the corner of the 1080 by 2400 screen, far from the object in its middle.
    Input::Press(0, {20, 20});
    Frames(3);
    EXPECT_EQ(TouchIndicatorHandler::hitObject->get(), nullptr);
    EXPECT_FALSE(TouchIndicatorHandler::isTouchedTheObject);
}

TEST_F(ARFixture, DoubleTapCountsTwoTapsWithinHalfASecondAndAMoveLateCancels) {
    auto* tap = session->AddComponent<DoubleTap>();
    Frames(1);
    Input::Tap({500, 500});
    Frames(2);
    EXPECT_EQ(tap->tapCount, 1);
    Input::Tap({500, 500});
    Frames(2);
    EXPECT_EQ(tap->tapCount, 0);  // two taps: handled (the single-object scene resets nothing)
    EXPECT_EQ(obj->transform().localScale.x, 1);
    // Runs past the half-second window, so the cancelling case below starts a new sequence.
    Seconds(0.6f);
    EXPECT_FALSE(tap->isCounting);
    // A finger that moves more than 0.2 s into the sequence cancels it.
    Input::Press(0, {500, 500});
    Frames(1);
    Seconds(0.25f);
    // The press is now about 0.26 s old, so this 20 pixel move falls after the 0.2 s mark and
    // clears the count.
    Input::Move(0, {520, 500});
    Frames(1);
    EXPECT_EQ(tap->tapCount, 0);
    Input::Release(0, {520, 500});
    Frames(1);
}

TEST(ScaleGuide, ShowsOnTheFirstSurfaceOnlyAlsoAfterARestart) {
    // One store shared by two runtimes stands for the saved settings that outlive a restart.
    auto prefs = std::make_shared<engine::MemoryPrefStore>();
    for (bool first : {true, false}) {
        engine::Runtime::Options o;
        o.prefs = prefs;
        engine::Runtime rt(o);
        auto* guide = rt.CreateObject("Guide");
        auto* place = rt.CreateObject("Place")->AddComponent<PlaceOnPlane>();
        place->Guide_Scale_Obj = guide->handle();
        // Hidden beforehand, so a visible guide can only come from the call below.
        guide->SetActive(false);
        place->onScanPlaneSuccess();
        EXPECT_EQ(guide->activeSelf(), first);
        place->onScanPlaneSuccess();
        rt.Step(0.01f);
    }
    // The flag is stored as the text "True", not as a number or a boolean; another spelling would
    // fail here.
    EXPECT_EQ(prefs->GetString("Guide_AR_ScaleBool", ""), "True");
}

// The placed object's indicators and scale, changed only through the touched object: the
// same calls act on it while it is touched and leave it as it was once nothing is.
TEST(MultipleObjectStatics, WithoutATouchedObjectTheyDoNothing) {
    engine::Runtime rt;
    auto* placed = rt.CreateObject("Placed");
    auto* d = placed->AddComponent<SpawningObjectDetails>();
    auto* touch = rt.CreateObject("TouchIndicator", placed);
    auto* percent = rt.CreateObject("Percent", placed);
    // The text sits two levels below the percentage object, and percentageText must still find it
    // there.
    auto* label = rt.CreateObject("Label", rt.CreateObject("Box", percent));
    auto* text = label->AddComponent<engine::Text>();
    d->_touchIndicator = touch->handle();
    d->_scalePersentageIndicator = percent->handle();
    d->initialScale = {1, 1, 1};
    // isObjectPlaced is static and outlasts this test, so its value is kept here and put back at
    // the end.
    const bool placedBefore = MultipleObjectPlacement::isObjectPlaced;
    MultipleObjectPlacement::isObjectPlaced = true;

    // The touched round comes first and proves that the calls do work, which gives meaning to the
    // round where nothing may change.
    for (bool touched : {true, false}) {
        SCOPED_TRACE(touched ? "touched" : "nothing touched");
        TouchIndicatorHandler::hitObject =
            touched ? placed->handle() : engine::Handle<engine::Object>{};
        touch->SetActive(false);
        percent->SetActive(false);
        // Differs from the initial scale of 1, so a reset can be told from no change: 1 when
        // touched, 2 when not.
        placed->transform().localScale = {2, 2, 2};
        text->text = "";

        MultipleObjectPlacement::showTouchIndicator();
        EXPECT_EQ(touch->activeSelf(), touched);
        MultipleObjectPlacement::ShowScalePercentageIndicator("50");
        EXPECT_EQ(percent->activeSelf(), touched);
        EXPECT_EQ(d->percentageText(), touched ? "50%" : "");
        MultipleObjectPlacement::resetToInitialScale();
        EXPECT_EQ(placed->transform().localScale.x, touched ? 1.0f : 2.0f);

        // Without a touched object the show calls left both off. Turning them on by hand gives the
        // hide calls something to hide in either round.
        touch->SetActive(true);
        percent->SetActive(true);
        MultipleObjectPlacement::hideTouchIndicator();
        MultipleObjectPlacement::hideScalePercentageIndicator();
        EXPECT_EQ(touch->activeSelf(), !touched);
        EXPECT_EQ(percent->activeSelf(), !touched);
    }
    // hitObject is static too, and must not go on naming an object whose runtime ends with this
    // test.
    TouchIndicatorHandler::hitObject = {};
    MultipleObjectPlacement::isObjectPlaced = placedBefore;
}

}  // namespace
