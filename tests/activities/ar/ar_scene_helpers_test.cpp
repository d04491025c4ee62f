// The helpers around the placement scenes, and a placement scene opened whole:
// its session, the surface under a tap, and leaving it.
#include "activities/ar/ar_scene_helpers.h"

#include <gtest/gtest.h>

#include "activities/ar/ar_placement.h"
#include "activities/ar/ar_session.h"
#include "activities/ar/multiple_object_placement.h"
#include "framework/core/ar_event.h"
#include "framework/core/event_manager.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/plane_tracking.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/widgets.h"

namespace {

// Small tests each build their own runtime, add one helper component, step the frame loop and
// check the objects it controls. The PlacementScene tests at the end load whole scenes instead,
// report found surfaces through PlaneTracking and tap on them. They also check the state that
// outlives a scene: the static placement members, the current session, the main camera and the
// open and close events.
TEST(QualityPanel, EveryButtonShowsTheWarningForTwoSecondsAndNeverThePanel) {
    engine::Runtime rt;
    auto* o = rt.CreateObject("Quality");
    auto* q = o->AddComponent<AROcclussionQualityController>();
    auto* panel = rt.CreateObject("Panel");
    // The test does not assign bestOption, so the controller has to find it for itself. This child
    // of the panel is there to be found.
    rt.CreateObject("Best", panel);
    auto* warning = rt.CreateObject("Warning");
    q->qualityPanel = panel->handle();
    q->warningPanel = warning->handle();
    // Both panels were created active, and the controller's first frame is what hides them.
    rt.Step(0.01f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(warning->activeSelf());
    ASSERT_TRUE(q->bestOption);
    for (auto press : {&AROcclussionQualityController::ChangeQualityToBest,
                       &AROcclussionQualityController::ChangeQualityToMedium,
                       &AROcclussionQualityController::ChangeQualityToFastest,
                       &AROcclussionQualityController::ChangeQualityToNoOcclussion}) {
        (q->*press)();
        EXPECT_TRUE(warning->activeSelf());
        // The two runs bracket the two seconds: the warning is still up after 1.9 s and gone by
        // 2.1 s. It is down again before the next button is pressed, so one press cannot pass on
        // the strength of the one before.
        rt.RunFor(1.9, 0.01f);
        EXPECT_TRUE(warning->activeSelf());
        rt.RunFor(0.2, 0.01f);
        EXPECT_FALSE(warning->activeSelf());
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST(ShadowPlane, ShownWhilePlanesAreOffAndHiddenTheFrameAfterTheyAreSwitchedOn) {
    engine::Runtime rt;
    auto* planes = rt.CreateObject("Planes")->AddComponent<ShowDetectedPlanes>();
    rt.Step(0.01f);  // no shadow plane yet: nothing happens
    auto* shadow = rt.CreateObject("Shadow");
    shadow->tag = "ShadowPlane";
    // Hidden and created first, so a search that also took inactive objects would settle on this
    // one and the name check below would fail.
    shadow->SetActive(false);
    rt.CreateObject("Other")->tag = "ShadowPlane";
    rt.Step(0.01f);
    // The first active one was found (the hidden one is not found by tag).
    EXPECT_EQ(planes->shadowPlaneObject->name(), "Other");
    // The first call switches the planes on and the shadow plane goes. The component acts on this
    // in its next frame, hence the step before the check.
    planes->ShowHidePlanes();
    rt.Step(0.01f);
    EXPECT_FALSE(planes->shadowPlaneObject->activeSelf());
    // By now the shadow plane is inactive and a search by tag would miss it, so it can only come
    // back through the handle kept from the first find.
    planes->ShowHidePlanes();
    rt.Step(0.01f);
    EXPECT_TRUE(planes->shadowPlaneObject->activeSelf());  // remembered while hidden
}

TEST(Samples, OnlyTheSelectedTogglesSampleShows) {
    engine::Runtime rt;
    auto* jobs = rt.CreateObject("Jobs")->AddComponent<JobSwithcer>();
    std::vector<engine::Object*> samples;
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        samples.push_back(rt.CreateObject("Sample" + std::to_string(i)));
        toggles.push_back(
            rt.CreateObject("Toggle" + std::to_string(i))->AddComponent<engine::Toggle>());
        // The toggles all start locked, so the first frame must unlock the ones that may be
        // chosen. Number 0 is the current sample at the start and its toggle stays locked.
        toggles.back()->SetInteractable(false);
        jobs->sampleItems.push_back(samples.back()->handle());
        jobs->toggleItems.push_back(engine::Handle<engine::Toggle>(toggles.back()));
    }
    rt.Step(0.01f);
    EXPECT_FALSE(toggles[0]->IsInteractable());
    EXPECT_TRUE(toggles[1]->IsInteractable());
    struct Case {
        int toggle;
        bool on;
        std::vector<bool> shown;
        int current;
    };
    // The cases build on one another. Toggle 1 going off changes nothing, so the three samples are
    // still shown as they were created. Toggle 0 going on leaves sample 0 alone on view, and
    // toggle 2 then replaces it. Choosing 2 a second time gives the same result.
    for (Case c :
         {Case{1, false, {true, true, true}, 0}, Case{0, true, {true, false, false}, 0},
          Case{2, true, {false, false, true}, 2}, Case{2, true, {false, false, true}, 2}}) {
        // Set without notifying, so that the direct call below is the one that handles the change.
        toggles[c.toggle]->SetIsOnWithoutNotify(c.on);
        jobs->ChangeToggle(toggles[c.toggle]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(samples[i]->activeSelf(), c.shown[i]) << i;
        EXPECT_EQ(jobs->currentIndex, c.current);
    }
}

TEST(CameraMatcher, CopiesTheSourcesProjectionJustBeforeItsCameraRenders) {
    engine::Runtime rt;
    auto* src = rt.CreateObject("Source")->AddComponent<engine::Camera>();
    auto* own = rt.CreateObject("Own")->AddComponent<engine::Camera>();
    // The matcher sits on the camera that receives the values, and it is that camera's rendering,
    // not the source's, that sets off the copy.
    auto* m = own->gameObject().AddComponent<ARCameraMatcher>();
    m->sourceCamera = engine::Handle<engine::Camera>(src);
    src->nearClipPlane = 0.01f;
    src->farClipPlane = 77;
    src->orthographic = true;
    src->orthographicSize = 3;
    src->fieldOfView = 42;
    // The four matrices get a different element and value each, so a matrix copied into the wrong
    // field does not compare equal.
    src->cullingMatrix.m[1] = 2;
    src->nonJitteredProjectionMatrix.m[2] = 3;
    src->projectionMatrix.m[3] = 4;
    src->useJitteredProjectionMatrixForTransparentRendering = false;
    src->worldToCameraMatrix.m[4] = 5;
    src->stereoConvergence = 6;
    src->stereoSeparation = 0.07f;
    src->stereoTargetEye = engine::StereoTargetEyeMask::Left;
    src->sensorSize = {8, 9};
    src->gateFit = engine::GateFitMode::Overscan;
    EXPECT_EQ(own->fieldOfView, 60);  // nothing until it renders
    // Rendered directly, without stepping the runtime, so the copy cannot come from an ordinary
    // frame update.
    own->Render();
    EXPECT_EQ(own->nearClipPlane, 0.01f);
    EXPECT_EQ(own->farClipPlane, 77);
    EXPECT_TRUE(own->orthographic);
    EXPECT_EQ(own->orthographicSize, 3);
    EXPECT_EQ(own->fieldOfView, 42);
    EXPECT_EQ(own->cullingMatrix, src->cullingMatrix);
    EXPECT_EQ(own->nonJitteredProjectionMatrix, src->nonJitteredProjectionMatrix);
    EXPECT_EQ(own->projectionMatrix, src->projectionMatrix);
    EXPECT_FALSE(own->useJitteredProjectionMatrixForTransparentRendering);
    EXPECT_EQ(own->worldToCameraMatrix, src->worldToCameraMatrix);
    EXPECT_EQ(own->stereoConvergence, 6);
    EXPECT_EQ(own->stereoSeparation, 0.07f);
    EXPECT_EQ(own->stereoTargetEye, engine::StereoTargetEyeMask::Left);
    EXPECT_EQ(own->sensorSize, (engine::Vector2{8, 9}));
    EXPECT_EQ(own->gateFit, engine::GateFitMode::Overscan);
}

TEST(CameraPose, TheReadOutUsesItsFixedTextForms) {
    engine::Runtime rt;
    auto* show = rt.CreateObject("Show")->AddComponent<ARCameraPosShow>();
    auto* cam = rt.CreateObject("Cam");
    cam->transform().localPosition = {1, 2.5f, -3};
    show->arCamera = cam->handle();
    auto* t = rt.CreateObject("T")->AddComponent<engine::Text>();
    show->cameraInfoText = engine::Handle<engine::Text>(t);
    rt.Step(0.01f);
    // Positions have two decimals and rotations five. The rotation is a quaternion in the order x,
    // y, z, w, so an unturned camera reads 0, 0, 0, 1 and not three zero angles.
    EXPECT_EQ(t->text,
              "camera=>pos:(1.00, 2.50, -3.00),rotate:(0.00000, 0.00000, 0.00000, 1.00000)");
}

// Keeps the open and close events in the order they arrive, so a test can compare the whole
// sequence and notice one that is missing or sent twice.
class PlacementScene : public ::testing::Test {
  protected:
    engine::Runtime rt;
    std::vector<std::string> events;
    void SetUp() override {
        // The tap points below are pixels of this screen; x = 540 is its middle column.
        engine::Screen::SetSize(1080, 2400);
        EventManager::On(
            AREvent::OpenARScene,
            EventCallBack<>(std::function<void()>([this] { events.push_back("open"); })));
        EventManager::On(
            AREvent::CloseARScene,
            EventCallBack<>(std::function<void()>([this] { events.push_back("close"); })));
    }
};

TEST_F(PlacementScene, ATapOnASurfacePlacesTheObjectAndLeavingForTheMenuClearsIt) {
    // Stands for the app's own camera, which is the main one until a placement scene opens. The
    // scene's camera then takes over and this one is disabled until the scene is left.
    auto* appCam = rt.CreateObject("Main Camera");
    appCam->tag = "MainCamera";
    auto* app = appCam->AddComponent<engine::Camera>();
    ASSERT_TRUE(engine::SceneManager::LoadScene(ARScenes::kPlacement));
    rt.Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"open"}));
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->gameObject().name(), "AR Camera");
    EXPECT_FALSE(app->enabled());
    ARSession* session = ARSession::Current();
    ASSERT_NE(session, nullptr);
    // The flag is static, so it has to be false on entry whatever an earlier scene left in it.
    EXPECT_FALSE(PlaceOnPlane::isObjectPlaced);

    engine::Input::Tap({540, 900});  // no surface found yet: nothing
    rt.RunFor(0.1, 0.016f);
    EXPECT_FALSE(PlaceOnPlane::isObjectPlaced);
    // The tap after this has the same coordinates as the one that placed nothing. The surface is
    // the only thing that has changed in between.
    engine::TrackedPlane floor;
    floor.id = "floor";
    floor.size = {3, 3};
    floor.pose.position = {0, 0, 0.5f};
    engine::PlaneTracking::Add(floor);
    engine::Input::Tap({540, 900});
    rt.RunFor(0.1, 0.016f);
    ASSERT_TRUE(PlaceOnPlane::isObjectPlaced);
    engine::Object* placed = session->placeOnPlane->spawnedObject.get();
    EXPECT_NEAR(placed->transform().position().y, 0, 1e-5f);
    engine::PlaneHit hit;
    // The expected position comes from casting the same screen point through the scene's camera
    // again, which spares the test working out the projection by hand.
    ASSERT_TRUE(engine::PlaneTracking::Raycast(*engine::Camera::main(), {540, 900}, &hit));
    EXPECT_TRUE(engine::SamePoint(placed->transform().position(), hit.pose.position));
    EXPECT_TRUE(session->placeOnPlane->CatchScreen->activeSelf());
    EXPECT_FALSE(session->placeOnPlane->TipsObj->activeSelf());

    SceneHandler handler;
    // Leaving has to undo what does not vanish with the scene's objects: the static placed flag,
    // the disabled app camera and the current session.
    handler.BackFromCurrentScene();
    rt.Step(0.016f);
    EXPECT_FALSE(PlaceOnPlane::isObjectPlaced);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), ARScenes::kMenu);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(app->enabled());
    EXPECT_EQ(ARSession::Current(), nullptr);
    handler.GoToNextView();  // the scene after the menu is the placement scene
    rt.Step(0.016f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), ARScenes::kPlacement);
}

TEST_F(PlacementScene, ATouchOnASurfaceSpawnsTheChosenObjectThatGrowsAndSettles) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(ARScenes::kMultipleObjects));
    rt.Step(0.016f);
    engine::TrackedPlane wall;
    wall.id = "wall";
    wall.alignment = engine::PlaneAlignment::Vertical;
    wall.size = {4, 4};
    // The alignment is set above before it is used here to work out the rotation. The wall stands
    // at z = 1.5, which is the depth checked on the spawned object.
    wall.pose = {{0, 1, 1.5f}, engine::PlaneTracking::SurfaceRotation(wall.alignment, 0)};
    engine::PlaneTracking::Add(wall);
    engine::Input::Tap({540, 1600});
    // Long enough for the tap to be handled and for the object to grow and slide, so the position
    // below is the settled one.
    rt.RunFor(1.5, 0.016f);
    ARSession* session = ARSession::Current();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->multiplePlacement->planeKind, "Vertical");
    engine::Object* spawned = MultipleObjectPlacement::spawnedObject->get();
    ASSERT_NE(spawned, nullptr);
    // The test selects nothing, so this is the object the scene offers by default.
    EXPECT_EQ(spawned->name(), "ARCube");
    EXPECT_NEAR(spawned->transform().position().z, 1.5f, 1e-4f);
    EXPECT_TRUE(MultipleObjectPlacement::isObjectPlaced);
    // The scene goes, and with it every handle into it.
    engine::SceneManager::LoadScene(0);
    rt.Step(0.016f);
    // The static pointer is still there to be followed, but the handle it leads to must now be
    // empty, or later code would reach for an object that went with its scene.
    EXPECT_FALSE(*MultipleObjectPlacement::spawnedObject);
}

}  // namespace
