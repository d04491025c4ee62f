#pragma once
// Rigid bodies: a world of axis-aligned boxes stepped at a fixed step. Bullet does
// the work (physics_world_bullet.cpp); no Bullet header shows here, so a user of
// the engine needs none.
//
// - A dynamic box falls under the world's gravity, rests on kinematic boxes and is
//   pushed by them; it never turns. Turning its gravity off keeps its velocity (it
//   coasts); a caller that wants it to stop sets the velocity itself. In the
//   step a box lands its velocity still reads the speed that closed the gap;
//   from the next step, zero.
// - A kinematic box moves only when code moves it (SetPosition, as often as it
//   likes between steps). Its velocity reads as its last step's move over the
//   step. Making a dynamic box kinematic zeroes its velocity; making it dynamic
//   again starts it at rest. A kinematic box meets no other kinematic box.
// - A box's size can change; it keeps its centre.
// - A box at rest for a while sleeps (costs nothing a step); any change code makes
//   to the world wakes every box. A setter given the value already there (a host
//   syncing its state every step) changes nothing and wakes nothing.
// - Contact begins: after each fixed step, every pair that touches now (0.1 mm
//   apart or less, at least one of the two dynamic) and did not after the
//   previous step is reported once, lower id first, pairs in id order. A pair
//   that parts and touches again is reported again. The handler may change the
//   world (move, switch, remove).
// - Steps: Advance(frameTime) adds the frame time, at most kMaxFrameTime, to an
//   accumulator and runs the whole fixed steps it holds (0..n a frame); Step()
//   runs one, for a host that runs its own fixed steps (the runtime's
//   Stage::Physics, frame step 3).
// An unknown id is ignored by setters and reads as zero or false.
#include <functional>
#include <memory>

#include "platform/engine/core/math.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic };
using BodyId = int;  // from 1; 0 is none

class PhysicsWorld {
  public:
    /// The catch-up bound of one frame, as the runtime's.
    static constexpr float kMaxFrameTime = 0.3333333f;
    using ContactHandler = std::function<void(BodyId a, BodyId b)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vector3 gravity);
    Vector3 gravity() const;
    /// Seconds of one step; refused (false, unchanged) unless positive and finite.
    bool SetFixedStep(float seconds);
    float fixedStep() const;
    /// The fixed steps this frame owes; returns how many ran. A negative or
    /// non-finite frame time counts as zero.
    int Advance(float frameTime);
    /// One fixed step and its contact begins.
    void Step();

    /// A box of `size` centred at `center`; 0 when the size is not positive and finite.
    BodyId AddBox(BodyType type, Vector3 center, Vector3 size);
    void Remove(BodyId id);
    bool Has(BodyId id) const;

    /// False (unchanged) unless every side is positive and finite.
    bool SetBoxSize(BodyId id, Vector3 size);
    Vector3 BoxSize(BodyId id) const;
    void SetPosition(BodyId id, Vector3 center);
    Vector3 Position(BodyId id) const;
    /// Ignored for a kinematic box, which code moves.
    void SetVelocity(BodyId id, Vector3 velocity);
    Vector3 Velocity(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;
    void SetGravityEnabled(BodyId id, bool on);
    bool GravityEnabled(BodyId id) const;
    /// Keeps a dynamic box from moving along the named world axes (pushes and
    /// gravity along them have no effect).
    void FreezePosition(BodyId id, bool x, bool y, bool z);

    void SetContactHandler(ContactHandler handler);
    /// Whether the two touched after the last step.
    bool Touching(BodyId a, BodyId b) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
