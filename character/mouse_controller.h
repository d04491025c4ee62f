#pragma once
// Touch reactions of the character: a press and release on the same body part
// makes her react to that part; a release after a horizontal move of more than
// touchMoveF pixels makes her turn. Touches are read only while this app is the
// current live wallpaper and nothing stands in the way (a screen, a bubble, the
// tutorial, a panel).
//
// Body parts are box colliders on her skeleton, known by their object names:
// "Head_M", "Chest_M", "Hip_L", "Hip_R", "Knee_L", "Knee_R", "Elbow_L",
// "Shoulder_L", "Elbow_R", "Shoulder_R". The main camera casts the ray.
#include <string>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

class Role;

class MouseController : public engine::Component {
  public:
    /// Set when something closes over the character, so that the closing tap never
    /// reaches her: the next frame's touch step clears it and does nothing else.
    static inline engine::PerRuntime<bool> Locking = false;

    engine::Vector3 downPosition{};
    engine::Vector3 upPosition{};
    bool pressed = false;
    engine::Handle<Role> role;
    float touchMoveF = 50;
    engine::Handle<engine::Object> downObject, upObject;
    bool swipedLeft = false, swipedRight = false;

    /// Evaluates a completed press and release (only while a press is followed).
    void TouchModel();
    /// The object of the first collider the main camera's ray through the screen
    /// point meets, or none.
    static engine::Object* PickObject(float screenX, float screenY);
    /// Sends LookAroundBody; called 0.1 s after a repeated limb touch.
    void test();
    /// The states call it when a touch reaction ends; it does nothing.
    static void OntouchNorra() {}
    /// Why a touch would be dropped now, or "" when it would be read. Only looks:
    /// the one-frame lock (Locking) is not among the reasons.
    static std::string IgnoredBecause();

  protected:
    void Update() override;

  private:
    /// True when a gate stops this frame's touch step.
    bool Gated(bool touched);
    void React(const std::string& part);
    void LimbLook(const std::string& key);
    /// The hungry or unhappy prompt instead of a reaction; false when neither holds.
    bool Prompt();
};
