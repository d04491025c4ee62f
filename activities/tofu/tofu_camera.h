#pragma once
// The stacking game's camera rig: keeps the top of the stack in view during a
// run and pulls back to show the whole tower after a death. Eases per frame, so
// the caller passes the frame time and the stack height it frames.
#include "platform/engine/core/math.h"

namespace tofu {

class TofuCameraController {
  public:
    bool IsFlying = false;
    bool isFollowing = true;
    /// The third component holds the field of view the camera widens to after a death.
    engine::Vector3 overFieldOfView{};

    engine::Vector3 rigPosition{};
    /// Euler x of the camera object under the rig, in degrees.
    float cameraPitch = 15.0f;
    float fieldOfView = 35.0f;

    void StartFollow();
    void StartOver();
    void SetIsFlying(bool value) { IsFlying = value; }
    /// One frame of the follow: `cameraMoveCount` is the stack height in blocks.
    void Update(float frameTime, int cameraMoveCount);
};

}  // namespace tofu
