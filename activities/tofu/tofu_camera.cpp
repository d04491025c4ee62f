/*
 * Eases the rig by a fraction of the remaining distance on each call, so the start methods only
 * set state and Update moves it.
 */
#include "activities/tofu/tofu_camera.h"

#include <algorithm>

namespace tofu {

void TofuCameraController::StartFollow() {
    cameraPitch = 15.0f;
    fieldOfView = 35.0f;
    isFollowing = true;
}

void TofuCameraController::StartOver() {
    isFollowing = false;
    cameraPitch = 0.0f;
    overFieldOfView.z = 90.0f;
}

void TofuCameraController::Update(float frameTime, int cameraMoveCount) {
    const float h = 0.1f * static_cast<float>(cameraMoveCount - 1);
    if (isFollowing) {
        // Only flight scales with frame time; the clamp stops a frame over 0.2 s from
        // overshooting.
        float t = IsFlying ? std::clamp(5.0f * frameTime, 0.0f, 1.0f) : 0.2f;
        rigPosition = engine::Vector3::Lerp(rigPosition, {0, h, 0}, t);
    } else {
        rigPosition = engine::Vector3::Lerp(rigPosition, {0, h / 2, h / 2}, 0.1f);
        fieldOfView += (overFieldOfView.z - fieldOfView) * 0.1f;
    }
}

}  // namespace tofu
