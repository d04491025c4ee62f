#pragma once
// Plays the face clips of the states on the face object's clip player.
#include "character/face_anim_type.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/object.h"

class FaceController : public engine::Component {
  public:
    /// Stops the player, makes the clip named after `type` its clip and plays it.
    void PlayFaceAnim(FaceAnimType type);
    void StopFaceAnim();
    /// The face clip as last played ("" before the first).
    const std::string& currentClip() const;

    engine::Handle<engine::ClipPlayer> faceAnimation;

  protected:
    void Awake() override;
};
