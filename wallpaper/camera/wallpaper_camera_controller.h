#pragma once
// The main camera's aim: it follows her dance with its yaw, holds a fixed angle
// otherwise, and jumps to the body editor's viewpoint while the editor is open in
// the app view. Every blend is a fixed fraction per frame.
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

class WallPaperCameraController : public engine::Component {
  public:
    /// Adds the controller's template ("WallPaperCameraController") to the registry.
    static void RegisterTemplates();

    engine::Vector3 wallpaper{};          // kept from the template; not used
    engine::Vector3 wallpaperRotation{};  // Euler degrees, when she does not dance
    engine::Handle<engine::Object> lookAtTrans;
    float speed = 0.1f;
    bool lookAtReady = false;
    engine::Vector3 lookAtPoint{};
    /// The camera it moves: the main camera, found at start unless set.
    engine::Handle<engine::Object> cameraObject;

    void InitLookAtPoint();
    void UpdateCamera();

  protected:
    void Start() override;
    void Update() override;

  private:
    // The fixed angle as a rotation, made again only when the angle changes.
    engine::Vector3 restEuler_{};
    engine::Quaternion restRotation_ = engine::Quaternion::Euler(0, 0, 0);
};
