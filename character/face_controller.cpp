/*
 * Drives the object's clip player by clip names taken from the enum's value names, so renaming a
 * FaceAnimType value changes the clip that is looked up.
 */
#include "character/face_controller.h"

#include "framework/core/mlog.h"
#include "platform/engine/core/enum_name.h"

void FaceController::Awake() {
    // A player assigned beforehand is kept.
    if (!faceAnimation)
        faceAnimation = engine::MakeHandle(gameObject().GetComponent<engine::ClipPlayer>());
}

void FaceController::PlayFaceAnim(FaceAnimType type) {
    engine::ClipPlayer* player = faceAnimation.get();
    if (!player) {
        MLog::Error("FaceController: no face clip player on {0}", gameObject().name());
        return;
    }
    // Stopping comes before the lookup, so a missing clip leaves the face stopped.
    player->Stop();
    std::string name = engine::EnumName(type);
    if (!player->SetClip(name)) {
        MLog::Error("FaceController: no face clip {0}", name);
        return;
    }
    player->Play();
}

void FaceController::StopFaceAnim() {
    if (engine::ClipPlayer* player = faceAnimation.get()) player->Stop();
}

const std::string& FaceController::currentClip() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    engine::ClipPlayer* player = faceAnimation.get();
    return player ? player->clip() : none;
}
