/*
 * The step lives in the current runtime's time; an override holds only the value it replaced.
 */
#include "platform/engine/physics/physics_step.h"

#include <cmath>

#include "platform/engine/core/runtime.h"

namespace engine {

float PhysicsStep::Get() {
    return Runtime::Current().time().fixedDeltaTime;
}

bool PhysicsStep::Set(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return false;
    Runtime::Current().time().fixedDeltaTime = seconds;
    return true;
}

bool PhysicsStepOverride::Set(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return false;
    // Saved once: 0.02 changed to 0.01, then 0.005, still restores 0.02.
    if (!saved_) saved_ = PhysicsStep::Get();
    return PhysicsStep::Set(seconds);
}

void PhysicsStepOverride::Restore() {
    if (!saved_) return;
    // Without a current runtime there is no step to put back.
    if (Runtime::HasCurrent()) PhysicsStep::Set(*saved_);
    saved_.reset();
}

}  // namespace engine
