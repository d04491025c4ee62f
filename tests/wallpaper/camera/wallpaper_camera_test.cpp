// The wallpaper camera in the running app: the fixed angle on the wallpaper even
// with the body editor open, the editor's viewpoint in the app view, and her dance
// followed by its yaw (the dance wins over the editor).
#include <gtest/gtest.h>

#include <cmath>

#include "character/role.h"
#include "character/role_manager.h"
#include "economy/dressing/skin_controller.h"
#include "economy/skins/skin_manager.h"
#include "platform/engine/scene/camera.h"
#include "tests/support/app_harness.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"
#include "wallpaper/camera/wallpaper_camera_controller.h"

namespace {

class WallpaperCamera : public ::testing::Test {
  protected:
    // The app runs for four seconds before anything is looked up, because the controller, the main
    // role and the main camera are found in the running scene rather than built here.
    WallpaperCamera() {
        app.Build();
        app.Seconds(4);
        cam = app.rt->FindObjectOfType<WallPaperCameraController>();
        role = RoleManager::Instance()->mainRole();
        camera = &engine::Camera::main()->gameObject().transform();
    }
    // Both flags are statics and outlive `app`, so a test that left them set would start the next
    // one in the editor or in the app view.
    ~WallpaperCamera() override {
        SkinManager::isEditor = false;
        LiveWallpaperManagerDroid::isInActivity = false;
    }
    float Yaw() const { return camera->localRotation.EulerAngles().y; }

    AppHarness app;
    WallPaperCameraController* cam = nullptr;
    Role* role = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(WallpaperCamera, OnTheWallpaperTheEditorViewpointIsNotTaken) {
    ASSERT_TRUE(cam);
    // With speed 1 a single frame covers the whole turn, so the yaw can be compared with 20
    // directly instead of with a point on the way.
    cam->speed = 1;
    cam->wallpaperRotation = {0, 20, 0};
    SkinManager::Instance()->editorPoint = {0, 1.4f, -0.9f};
    SkinManager::isEditor = true;
    app.Frames(1);
    EXPECT_NEAR(Yaw(), 20, 1e-3f) << "speed 1 reaches the angle in one frame";
    EXPECT_NE(camera->localPosition, SkinManager::Instance()->editorPoint);
    // In the app view the editor's pose is taken at once.
    LiveWallpaperManagerDroid::isInActivity = true;
    app.Frames(2);
    // Set after two frames in the app view, so the check also proves that a later change of the
    // editor's rotation is picked up within one frame.
    SkinManager::Instance()->editorRotation = {5, 0, 0};
    app.Frames(1);
    EXPECT_EQ(camera->localPosition, SkinManager::Instance()->editorPoint);
    EXPECT_NEAR(camera->localRotation.EulerAngles().x, 5, 1e-3f);
}

TEST_F(WallpaperCamera, ASpeedOfZeroNeverMoves) {
    cam->speed = 0;
    cam->wallpaperRotation = {0, 45, 0};
    // Compared exactly after 30 frames, so even a tiny drift per frame towards 45 degrees would
    // fail.
    const engine::Quaternion before = camera->localRotation;
    app.Frames(30);
    EXPECT_EQ(camera->localRotation, before);
}

TEST_F(WallpaperCamera, HerDanceIsFollowedByTheYawAndWinsOverTheEditor) {
    auto* dresser = dynamic_cast<SkinController*>(role->skinController.get());
    ASSERT_TRUE(dresser);
    dresser->dancePoint->transform().localPosition = {2, 1, 0.3f};
    LiveWallpaperManagerDroid::isInActivity = true;
    SkinManager::isEditor = true;
    cam->speed = 1;
    role->ChangeState(RoleState::Dance);
    ASSERT_TRUE(role->isDance());
    app.Frames(1);
    // Worked out after the frame, from where the camera then stands. The yaw is measured from +z
    // towards +x, hence atan2(x, z): an offset of (1, 0, 1) would give 45 degrees.
    const engine::Vector3 to = dresser->dancePoint->transform().position() - camera->position();
    const float expected = std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(Yaw(), expected, 0.01f);
    // The dance point was moved sideways to x = 2 so that the right answer is clearly not zero; a
    // camera still facing straight ahead cannot pass by luck.
    EXPECT_GT(Yaw(), 10);
    EXPECT_EQ(cam->lookAtPoint, dresser->dancePoint->transform().position());
}

}  // namespace
