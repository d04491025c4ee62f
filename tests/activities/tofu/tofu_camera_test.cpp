// The stacking game's camera rig: follow target by stack height, the fast follow
// of a rocket flight, and the pull-back after a death.
#include "activities/tofu/tofu_camera.h"

#include <gtest/gtest.h>

namespace {

TEST(TofuCamera, FollowsTheTopOfTheStack) {
    tofu::TofuCameraController cam;
    cam.StartFollow();
    cam.Update(1 / 60.0f, 1);
    EXPECT_FLOAT_EQ(cam.rigPosition.y, 0.0f);
    cam.Update(1 / 60.0f, 3);  // target 0.2, fraction 0.2
    EXPECT_NEAR(cam.rigPosition.y, 0.04f, 1e-6);
    for (int i = 0; i < 200; ++i) cam.Update(1 / 60.0f, 3);
    EXPECT_NEAR(cam.rigPosition.y, 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 35.0f);
}

TEST(TofuCamera, FlyingFollowUsesFiveTimesTheFrameTime) {
    tofu::TofuCameraController cam;
    cam.IsFlying = true;
    cam.Update(1 / 60.0f, 11);  // target 1.0
    EXPECT_NEAR(cam.rigPosition.y, 5.0f / 60.0f, 1e-5);
    tofu::TofuCameraController slow;
    slow.IsFlying = true;
    slow.Update(1.0f, 11);  // clamped to 1
    EXPECT_NEAR(slow.rigPosition.y, 1.0f, 1e-6);
}

TEST(TofuCamera, PullBackWidensTheViewAndFollowSnapsItBack) {
    tofu::TofuCameraController cam;
    cam.StartOver();
    EXPECT_FLOAT_EQ(cam.cameraPitch, 0.0f);
    cam.Update(1 / 60.0f, 21);  // h = 2: toward (0, 1, 1) by 0.1
    EXPECT_NEAR(cam.rigPosition.y, 0.1f, 1e-6);
    EXPECT_NEAR(cam.rigPosition.z, 0.1f, 1e-6);
    EXPECT_NEAR(cam.fieldOfView, 35.0f + 5.5f, 1e-4);
    for (int i = 0; i < 300; ++i) cam.Update(1 / 60.0f, 21);
    EXPECT_NEAR(cam.fieldOfView, 90.0f, 1e-3);
    cam.StartFollow();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(cam.cameraPitch, 15.0f);
    EXPECT_TRUE(cam.isFollowing);
}

}  // namespace
