/*
 * Turns button presses into scene loads and keeps small pieces of the placement scenes up to date.
 * Presses go through SceneHandler, which loads by name or by build index; InitialData records the
 * chosen prefab in a per-runtime slot before it asks for the load. The other components work from
 * Start, Update or the pre-render hook and reach their targets through handles that are tested
 * before use, so a scene may leave some of them unset.
 */
#include "activities/ar/ar_scene_helpers.h"

#include <cstdio>

#include "activities/ar/ar_placement.h"
#include "activities/ar/multiple_object_placement.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/tags.h"
#include "platform/engine/ui/widgets.h"

using engine::Handle;
using engine::Object;
using engine::SceneManager;

engine::PerRuntime<Handle<Object>> InitialData::SpawningObject;

// ---- SceneHandler ----

void SceneHandler::GoToNextView() {
    // Relies on the registered build order: from the menu at index 1 this opens the single-object
    // scene at index 2.
    SceneManager::LoadScene(SceneManager::activeBuildIndex() + 1);
}

void SceneHandler::BackFromCurrentScene() {
    // Tested first, so the placed flags keep their values when the menu cannot be loaded and the
    // user stays in this scene.
    if (!SceneManager::CanStreamedLevelBeLoaded(ARScenes::kMenu)) return;
    // The flags belong to the classes and not to an object of the scene, so loading the menu does
    // not clear them by itself.
    PlaceOnPlane::isObjectPlaced = false;
    MultipleObjectPlacement::isObjectPlaced = false;
    SceneManager::LoadScene(ARScenes::kMenu);
}

void SceneHandler::ARMeasurement() {
    SceneManager::LoadScene(ARScenes::kMeasurement);
}

void SceneHandler::ARTile() {
    SceneManager::LoadScene(ARScenes::kTilling);
}

void SceneHandler::ARMultipleObjects() {
    SceneManager::LoadScene(ARScenes::kMultipleObjects);
}

void SceneHandler::ARConfigurator() {
    SceneManager::LoadScene(ARScenes::kConfigurator);
}

engine::Routine SceneHandler::LoadYourAsyncScene() {
    // Index 0 is the app itself. The operation is kept in the routine and polled once a frame
    // until it is done.
    auto op = SceneManager::LoadSceneAsync(0);
    while (!op->isDone) co_await engine::NextFrame{};
}

// ---- InitialData ----

void InitialData::ShowPrefabInARView(Object* prefab) {
    // A null prefab stores an empty handle, which replaces the earlier choice, and the scene
    // change still goes ahead.
    SpawningObject = prefab ? prefab->handle() : Handle<Object>();
    // A local handler is enough, because the method called touches only SceneManager's static
    // functions and no owning object.
    SceneHandler handler;
    handler.GoToNextView();
}

void InitialData::ARConfigurator(Object* prefab) {
    SpawningObject = prefab ? prefab->handle() : Handle<Object>();
    SceneHandler handler;
    handler.ARConfigurator();
}

// ---- ShowDetectedPlanes ----

void ShowDetectedPlanes::Update() {
    if (!shadowPlaneObject) {
        // A search walks the whole scene: while there is no shadow plane it is
        // searched for again only once objects were added or removed (a placed
        // object brings its plane), and once a second for one shown later.
        engine::Runtime& rt = runtime();
        const size_t objects = rt.ObjectCount();
        // The stored count starts at the largest size_t, so the first Update searches. If a search
        // at frame 100 finds nothing among 40 objects, the next one waits for a count other than
        // 40 or for frame 160.
        if (objects == searchedObjects_ && rt.time().frameCount < nextSearchFrame_) return;
        searchedObjects_ = objects;
        nextSearchFrame_ = rt.time().frameCount + kSearchFrames;
        Object* o = engine::FindWithTag(rt, "ShadowPlane");
        if (!o) return;
        shadowPlaneObject = o->handle();
    }
    // Applied every frame, so a flip by ShowHidePlanes shows at the next Update. The shadow plane
    // is visible while planeEnable is false.
    shadowPlaneObject->SetActive(!planeEnable);
}

// ---- AROcclussionQualityController ----

void AROcclussionQualityController::Start() {
    if (Object* p = qualityPanel.get()) {
        p->SetActive(false);
        if (Object* best = p->Find("Best")) bestOption = best->handle();
    }
    if (Object* w = warningPanel.get()) w->SetActive(false);
}

void AROcclussionQualityController::ShowQualityPanel(bool show) {
    // Without occlusion support the argument is ignored: the quality buttons pass false and still
    // bring up the warning.
    if (occlusionSupported) {
        if (Object* p = qualityPanel.get()) p->SetActive(show);
        return;
    }
    if (Object* w = warningPanel.get()) w->SetActive(true);
    StartRoutine(HideWarning());
}

engine::Routine AROcclussionQualityController::HideWarning() {
    co_await engine::WaitSeconds{kWarningSeconds};
    // Resolved again after the wait, since the panel may have gone in the meantime.
    if (Object* w = warningPanel.get()) w->SetActive(false);
}

// ---- ARCameraMatcher ----

void ARCameraMatcher::OnEnable() {
    ownCamera = Handle<engine::Camera>(gameObject().GetComponent<engine::Camera>());
}

void ARCameraMatcher::OnPreRender() {
    engine::Camera* src = sourceCamera.get();
    engine::Camera* own = ownCamera.get();
    if (!src || !own) return;
    // Copying just before rendering picks up what was changed on the source camera earlier in the
    // frame.
    own->nearClipPlane = src->nearClipPlane;
    own->farClipPlane = src->farClipPlane;
    own->orthographic = src->orthographic;
    own->orthographicSize = src->orthographicSize;
    own->fieldOfView = src->fieldOfView;
    own->cullingMatrix = src->cullingMatrix;
    own->nonJitteredProjectionMatrix = src->nonJitteredProjectionMatrix;
    own->projectionMatrix = src->projectionMatrix;
    own->useJitteredProjectionMatrixForTransparentRendering =
        src->useJitteredProjectionMatrixForTransparentRendering;
    own->worldToCameraMatrix = src->worldToCameraMatrix;
    own->stereoConvergence = src->stereoConvergence;
    own->stereoSeparation = src->stereoSeparation;
    own->stereoTargetEye = src->stereoTargetEye;
    own->sensorSize = src->sensorSize;
    own->gateFit = src->gateFit;
}

// ---- ARCameraPosShow ----

std::string ARCameraPosShow::VectorText(engine::Vector3 v) {
    char buf[96];
    // Two decimals: {0, 1.4, -1.6} reads "(0.00, 1.40, -1.60)". Longer text would be cut at the
    // buffer's end.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

std::string ARCameraPosShow::RotationText(engine::Quaternion q) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(q.x),
                  static_cast<double>(q.y), static_cast<double>(q.z), static_cast<double>(q.w));
    return buf;
}

void ARCameraPosShow::Update() {
    if (engine::Text* t = thisInfoText.get())
        t->text = engine::Format("this=>pos:{0},rotate:{1}", VectorText(transform().position()),
                                 RotationText(transform().rotation()));
    Object* cam = arCamera.get();
    // The component's own pose is already written by now, so it shows even without a camera.
    if (!cam) return;
    if (engine::Text* t = cameraInfoText.get())
        t->text =
            engine::Format("camera=>pos:{0},rotate:{1}", VectorText(cam->transform().position()),
                           RotationText(cam->transform().rotation()));
    if (engine::Text* t = locaCameraInfoText.get())
        t->text = engine::Format("cameraLocal=>pos:{0},rotate:{1}",
                                 VectorText(cam->transform().localPosition),
                                 RotationText(cam->transform().localRotation));
}

// ---- JobSwithcer ----

void JobSwithcer::Start() {
    for (size_t i = 1; i < toggleItems.size(); ++i)
        if (engine::Toggle* t = toggleItems[i].get()) t->SetInteractable(true);
}

void JobSwithcer::ChangeToggle(engine::Toggle* toggle) {
    // A toggle that was switched off changes nothing; the one switched on does the work for the
    // group.
    if (!toggle || !toggle->isOn()) return;
    // Stops at the shorter list. With currentIndex 0 and the second toggle on, item 0 is hidden,
    // item 1 is shown and currentIndex becomes 1.
    for (size_t i = 0; i < toggleItems.size() && i < sampleItems.size(); ++i) {
        Object* sample = sampleItems[i].get();
        if (toggleItems[i].get() != toggle) {
            if (sample) sample->SetActive(false);
        } else if (static_cast<int>(i) != currentIndex) {
            if (sample) sample->SetActive(true);
            currentIndex = static_cast<int>(i);
        }
    }
}

void CardRotation::Start() {
    if (Object* cam = engine::FindWithTag(runtime(), "MainCamera")) camera_ = cam->handle();
}

void CardRotation::Update() {
    // The direction runs from the card to the camera, and is taken anew each frame because either
    // may move.
    if (Object* cam = camera_.get())
        transform().SetRotation(
            engine::LookRotation(cam->transform().position() - transform().position()));
}

void SettingsPanel::Update() {
    // HideSettings only flips the flag; panel and button follow here, and the button stays
    // disabled while the panel is open.
    SetActive(panel, isOpen);
    if (engine::Button* b = button.get()) b->SetInteractable(!isOpen);
}
