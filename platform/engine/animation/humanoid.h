#pragma once
// The humanoid rig of a model: its bones by body part, as a model's animation
// controller maps them, and the look rotation the rig's posing uses.
#include <array>
#include <string>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

enum class HumanBodyBones {
    Hips,
    Spine,
    Neck,
    Head,
    LeftEye,
    RightEye,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    LeftThumbIntermediate,
    LeftMiddleProximal,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    RightThumbIntermediate,
    RightMiddleProximal,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    Count
};

/// The bone map of a model: each body part names the object that moves it.
class HumanoidRig : public Component {
  public:
    void SetBone(HumanBodyBones bone, Object* object) {
        bones_[static_cast<size_t>(bone)] = object ? object->handle() : Handle<Object>();
    }
    /// The bone's object, or nullptr when the rig has none for it.
    Object* GetBoneTransform(HumanBodyBones bone) const {
        return bone == HumanBodyBones::Count ? nullptr : bones_[static_cast<size_t>(bone)].get();
    }

  private:
    std::array<Handle<Object>, static_cast<size_t>(HumanBodyBones::Count)> bones_{};
};

}  // namespace engine
