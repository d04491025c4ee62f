/*
 * Steers the camera once per frame in one of three ways: a dance has first claim, then the resting
 * angle, then the editor's viewpoint. Start picks the camera, and Update seeds the look-at point
 * before it moves anything. During a dance both the point and the yaw are eased, so the camera
 * trails her instead of snapping to her. Carried from frame to frame are the look-at point, the
 * cached resting rotation and the camera's own transform.
 */
#include "wallpaper/camera/wallpaper_camera_controller.h"

#include <cstring>

#include "character/role.h"
#include "character/role_dresser.h"
#include "character/role_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/camera.h"

namespace {
// A manager of the base layer, after her manager (which makes the main camera).
const engine::Template kTemplate{"WallPaperCameraController", [](engine::Object& root) {
                                     auto* c = root.AddComponent<WallPaperCameraController>();
                                     engine::Object* look =
                                         root.runtime().CreateObject("LookAt", &root);
                                     c->lookAtTrans = engine::MakeHandle(look);
                                     c->speed = 0.1f;
                                 }};

// Asks IsInit before it touches the instance, so callers get null and need a single test.
Role* MainRole() {
    return RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
}

// Null when she has no dresser or the dresser gives no such point; callers then keep the look-at
// point they had.
engine::Object* Point(Role& role, const char* name) {
    IRoleDresser* d = role.skinController.get();
    return d ? d->ReferencePoint(name) : nullptr;
}
}  // namespace

void WallPaperCameraController::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void WallPaperCameraController::Start() {
    // A camera set beforehand is kept. If there is no main camera at this moment the handle stays
    // empty, and UpdateCamera does nothing until one is set.
    if (!cameraObject)
        if (engine::Camera* main = engine::Camera::main())
            cameraObject = engine::MakeHandle(&main->gameObject());
}

void WallPaperCameraController::Update() {
    InitLookAtPoint();
    UpdateCamera();
}

void WallPaperCameraController::InitLookAtPoint() {
    // The flag limits this to one run, so the point eased during a dance is not overwritten on the
    // next frame.
    if (!RoleManager::IsInit() || lookAtReady) return;
    lookAtReady = true;
    if (Role* r = MainRole())
        if (engine::Object* p = Point(*r, "clothesPoint")) lookAtPoint = p->transform().position();
}

void WallPaperCameraController::UpdateCamera() {
    engine::Object* cam = cameraObject.get();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    Role* r = MainRole();
    if (r && r->isDance()) {
        // Clamped to 0..1 so a larger setting cannot overshoot. At 0.1, a target 10 units away is
        // 9 away after one frame and 8.1 after two.
        const float f = engine::Clamp01(speed);
        if (engine::Object* p = Point(*r, "dancePoint"))
            lookAtPoint = lookAtPoint + (p->transform().position() - lookAtPoint) * f;
        float yaw = 0;
        if (engine::Object* look = lookAtTrans.get()) {
            // The helper stands at the camera and looks at the point; its yaw is taken.
            look->transform().SetPosition(t.position());
            look->transform().SetRotation(
                engine::Quaternion::LookRotation(lookAtPoint - t.position()));
            yaw = look->transform().localRotation.EulerAngles().y;
        }
        // Pitch and roll come from the camera itself, so the blend aims at a new yaw only.
        const engine::Vector3 e = t.localRotation.EulerAngles();
        t.localRotation =
            engine::Quaternion::Lerp(t.localRotation, engine::Quaternion::Euler(e.x, yaw, e.z), f);
        return;
    }
    // The resting angle applies as the wallpaper, and in the app whenever the skin manager is
    // missing or the editor is closed. Past this block the skin manager is therefore known to
    // exist.
    if ((AppManager::IsInit() && AppManager::isWallpaper()) || !SkinManager::IsInit() ||
        !SkinManager::isEditor) {
        const engine::Vector3& e = wallpaperRotation;
        // Both the stored angle and its rotation start at zero, so they agree before the first
        // change.
        if (std::memcmp(&e, &restEuler_, sizeof e) != 0) {  // to the bit: -0 is not 0
            restEuler_ = e;
            restRotation_ = engine::Quaternion::Euler(e.x, e.y, e.z);
        }
        t.localRotation = engine::Quaternion::Lerp(t.localRotation, restRotation_, speed);
        return;
    }
    const SkinManager& m = *SkinManager::Instance();
    // Copied without a blend on each frame, so a change in the editor shows at once. This is the
    // one branch that writes the camera's position; the other two only turn it.
    t.localPosition = m.editorPoint;
    t.localRotation =
        engine::Quaternion::Euler(m.editorRotation.x, m.editorRotation.y, m.editorRotation.z);
}
