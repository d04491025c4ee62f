#pragma once
// The global physics step: the time of one fixed step (FixedUpdate and the
// physics stage hooks run once per step). It is one setting for the whole app, so
// a part that changes it for a while keeps what it found and puts it back.
#include <optional>

namespace engine {

class PhysicsStep {
  public:
    /// Seconds of one step of the running app.
    static float Get();
    /// Sets the step; a value that is not a positive finite number is refused
    /// (false, the step unchanged).
    static bool Set(float seconds);
};

/// Changes the step until Restore (or destruction), then puts back the step it
/// found when it first changed it.
class PhysicsStepOverride {
  public:
    PhysicsStepOverride() = default;
    ~PhysicsStepOverride() { Restore(); }
    PhysicsStepOverride(const PhysicsStepOverride&) = delete;
    PhysicsStepOverride& operator=(const PhysicsStepOverride&) = delete;

    /// False (nothing changed) for a step that is not a positive finite number.
    bool Set(float seconds);
    void Restore();
    bool active() const { return saved_.has_value(); }

  private:
    std::optional<float> saved_;
};

}  // namespace engine
