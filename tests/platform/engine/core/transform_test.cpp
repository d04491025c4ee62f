// World positions and rotations through chains of parents, and turns about an
// object's own axes.
#include <gtest/gtest.h>

#include "platform/engine/core/object.h"
#include "platform/engine/core/runtime.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class TransformTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::Object* root = rt.CreateObject("root");
    engine::Object* wheel = rt.CreateObject("wheel", root);
    engine::Object* slot = rt.CreateObject("slot", wheel);
};

TEST_F(TransformTest, AChildOfATurnedMovedAndScaledParentLiesWhereTheChainPutsIt) {
    root->transform().localPosition = {10, 0, 0};
    root->transform().localRotation = Quaternion::AngleAxis(90, Vector3::forward());
    root->transform().localScale = {2, 2, 2};
    wheel->transform().localPosition = {5, 0, 0};
    slot->transform().localPosition = {0, 3, 0};
    // The root turns x onto y and doubles: the wheel is 10 up; the slot's 3 up, doubled
    // and turned, points along -x.
    ExpectNear(wheel->transform().position(), {10, 10, 0});
    ExpectNear(slot->transform().position(), {4, 10, 0});

    // Setting a world position and reading it back goes through the same chain.
    slot->transform().SetPosition({-7, 2, 1});
    ExpectNear(slot->transform().position(), {-7, 2, 1});
    ExpectNear(root->transform().InverseTransformPoint(root->transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxisNotTheWorlds) {
    // The wheel is tipped 90 degrees about x, so its own z is the world's -y.
    root->transform().localRotation = Quaternion::AngleAxis(90, Vector3::right());
    slot->transform().localPosition = {0, 1, 0};
    ExpectNear(slot->transform().position(), {0, 0, 1});
    wheel->transform().Rotate(Vector3::forward(), -90);
    // A quarter turn clockwise about its own z takes the slot from its up to its right,
    // which is still the world's x; turning about the world's z would not move it.
    ExpectNear(slot->transform().position(), {1, 0, 0});
    ExpectNear(wheel->transform().forward(), root->transform().forward());
}

TEST_F(TransformTest, ManySmallTurnsKeepTheRotationAUnitOne) {
    slot->transform().localPosition = {0, 100, 0};
    for (int i = 0; i < 100000; ++i) wheel->transform().Rotate(Vector3::forward(), -3.6f);
    const Quaternion q = wheel->transform().localRotation;
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    EXPECT_NEAR(slot->transform().position().Magnitude(), 100.0f, 0.01f);
}

}  // namespace
