/*
 * Builds boxes in a runtime and checks which one a ray meets, how far off, and which it passes
 * over. The Physics calls are static and are not handed the runtime, so they must find the
 * colliders of the fixture's rt by themselves. The last test takes a world point to the screen and
 * casts back through that point, so projection and ray have to agree.
 */
#include "platform/engine/physics/raycast.h"

#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"

namespace {

using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

class RaycastTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // Returns the collider, from which a test reaches its object to switch either off; pos is the
    // box's centre.
    engine::BoxCollider* Box(const char* name, Vector3 pos, Vector3 size = {1, 1, 1}) {
        auto* o = rt.CreateObject(name);
        o->transform().localPosition = pos;
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
};

TEST_F(RaycastTest, TheNearestColliderAlongTheRayWins) {
    Box("far", {0, 0, 10});
    Box("near", {0, 0, 5});
    Box("aside", {3, 0, 2});
    RaycastHit hit;
    // The near box's front face is at 5 - 0.5 = 4.5. Counted in lengths of this direction the
    // distance would be 2.25, so 4.5 shows it is in world units.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 2}}, &hit));  // direction need not be unit
    EXPECT_EQ(hit.object->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    // Out of range, behind the origin, or pointing away: nothing.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, &hit));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, &hit));  // no direction
}

TEST_F(RaycastTest, InactiveDisabledAndIgnoredCollidersAreSkipped) {
    auto* a = Box("a", {0, 0, 3});
    auto* b = Box("b", {0, 0, 6});
    Box("c", {0, 0, 9});
    RaycastHit hit;
    a->gameObject().SetActive(false);
    b->SetEnabled(false);
    // Both nearer boxes must be skipped, each for its own reason, for the farthest to win.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, &hit));
    EXPECT_EQ(hit.object->name(), "c");
    a->gameObject().SetActive(true);
    // Active again, so only its layer keeps this box out.
    a->gameObject().layer = Physics::kIgnoreRaycastLayer;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, &hit));
    EXPECT_EQ(hit.object->name(), "c");
}

TEST_F(RaycastTest, ThroughTheCameraAPointOnTheScreenHitsWhatIsDrawnThere) {
    engine::Screen::SetSize(1080, 2400);
    auto* camObj = rt.CreateObject("cam");
    camObj->transform().localPosition = {0, 1, -4};
    auto* cam = camObj->AddComponent<engine::Camera>();
    auto* target = Box("target", {0.5f, 1.5f, 0}, {0.2f, 0.2f, 0.2f});
    Vector3 s = cam->WorldToScreenPoint(target->transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, s, &hit));
    EXPECT_EQ(hit.collider, target);
    // Beyond the far plane nothing is hit.
    cam->farClipPlane = 3;
    // The box's front is 3.9 ahead of the camera, past the far plane at 3.
    EXPECT_FALSE(Physics::RaycastFromScreen(*cam, s, &hit));
    cam->farClipPlane = 1000;
    cam->orthographic = true;
    // The other projection puts the centre elsewhere on the screen, so the earlier point can't be
    // reused.
    s = cam->WorldToScreenPoint(target->transform().position());
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, s, &hit));
    EXPECT_EQ(hit.collider, target);
}

}  // namespace
