/*
 * Fixes how a camera maps world points to screen pixels with depth, and pixels back to rays and
 * world points. The fixture gives each test a new runtime, a 1000 by 2000 screen and a tagged
 * camera one unit up at z = -10, so expected numbers can be worked out by hand. Tests then change
 * fields on that camera and read the results directly, without stepping the runtime. The last two
 * tests cover which camera counts as main and what extreme settings give.
 */
#include "platform/engine/scene/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    Camera* cam = nullptr;
    void SetUp() override {
        engine::Screen::SetSize(1000, 2000);
        auto* o = rt.CreateObject("Main Camera");
        o->tag = "MainCamera";
        cam = o->AddComponent<Camera>();
        o->transform().localPosition = {0, 1, -10};
    }
};

TEST_F(CameraTest, PerspectiveProjectionPutsTheAxisAtTheCentreAndTheFrustumEdgesAtTheBorders) {
    cam->fieldOfView = 90;  // half-height = depth
    ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {500, 1000, 10});
    // At depth 10 the half-height is 10 and the half-width 5 (aspect 0.5).
    ExpectNear(cam->WorldToScreenPoint({0, 11, 0}), {500, 2000, 10});
    // x and y count from the lower left: the corner 5 left of and 10 below the axis lands on pixel
    // (0, 0).
    ExpectNear(cam->WorldToScreenPoint({-5, -9, 0}), {0, 0, 10});
    // A point behind the camera reports a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, -20}).z, 0);
}

TEST_F(CameraTest, ARayThroughAProjectedPointPassesThroughThatPoint) {
    struct Case {
        bool ortho;
        float fov;
        Vector3 euler;
        Vector3 world;
    };
    const Case cases[] = {
        {false, 60, {0, 0, 0}, {0.7f, 1.8f, 2.0f}},
        {false, 35, {10, 30, 0}, {3.0f, 0.2f, -4.0f}},
        {true, 60, {0, 0, 0}, {-2.0f, 3.0f, 5.0f}},
        {true, 60, {0, -45, 0}, {-6.0f, 0.5f, -6.0f}},
    };
    for (const auto& c : cases) {
        cam->orthographic = c.ortho;
        cam->fieldOfView = c.fov;
        cam->orthographicSize = 5;
        cam->transform().localRotation = engine::Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z);
        Vector3 s = cam->WorldToScreenPoint(c.world);
        ASSERT_GT(s.z, 0) << "case must lie in front of the camera";
        // s carries the depth in z. The ray needs only the pixel, while ScreenToWorldPoint below
        // uses the depth to land back on the same point.
        engine::Ray r = cam->ScreenPointToRay(s);
        EXPECT_NEAR(r.direction.Magnitude(), 1, 1e-4f);
        // The world point lies on the ray: its distance from the ray line is ~0.
        Vector3 toP = c.world - r.origin;
        float along = Vector3::Dot(toP, r.direction);
        EXPECT_GT(along, 0);
        ExpectNear(r.GetPoint(along), c.world, 2e-3f);
        ExpectNear(cam->ScreenToWorldPoint(s), c.world, 2e-3f);
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndStartOnTheNearPlane) {
    cam->orthographic = true;
    cam->orthographicSize = 4;
    cam->nearClipPlane = 0.5f;
    engine::Ray a = cam->ScreenPointToRay({0, 0, 0});
    engine::Ray b = cam->ScreenPointToRay({1000, 2000, 0});
    ExpectNear(a.direction, {0, 0, 1});
    ExpectNear(b.direction, {0, 0, 1});
    // Half-height 4 and aspect 0.5 give half-width 2, so pixel (0, 0) starts at x = -2, y = 1 - 4
    // = -3. The near plane adds 0.5 to z = -10.
    ExpectNear(a.origin, {-2, -3, -9.5f});
    ExpectNear(b.origin, {2, 5, -9.5f});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto* other = rt.CreateObject("Background Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);  // the untagged one never counts
    other->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), other);
    cam->SetEnabled(true);
    // Order follows the time of enabling, not creation: switching cam off and on again puts it
    // behind other.
    EXPECT_EQ(Camera::main(), other);  // enabled earlier now
}

TEST_F(CameraTest, DegenerateSettingsGiveFiniteAnswers) {
    cam->fieldOfView = 0;
    engine::Screen::SetSize(0, 0);                     // clamped to one pixel
    Vector3 s = cam->WorldToScreenPoint({0, 1, -10});  // in the camera's own plane
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    engine::Ray r = cam->ScreenPointToRay({5, 5, 0});
    EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.origin.y));
}

}  // namespace
