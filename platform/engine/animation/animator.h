#pragma once
// The animator: a data-driven controller (parameters, states playing clips,
// transitions with conditions and cross-fades) and the component that runs it.
//
// A controller is read from JSON (one file per controller):
//   { "name": "Role", "defaultState": "Idle",
//     "parameters":  [ {"name": "Dance", "type": "bool", "default": false}, ... ],
//     "clips":       [ {"name": "Dance", "length": 3.2, "loop": false,
//                       "events": [ {"time": 0, "function": "OnAnimationStart"},
//                                   {"time": 3.2, "function": "OnAnimationComplete"} ] } ],
//     "states":      [ {"name": "Dance", "clip": "DanceAnim 1", "speed": 1} ],
//     "transitions": [ {"from": "Any", "to": "Dance", "duration": 0.1,
//                       "conditions": [ {"parameter": "Dance", "mode": "if"} ] },
//                      {"from": "Dance", "to": "Idle", "duration": 0.1, "exitTime": 0.9,
//                       "conditions": [ {"parameter": "Dance", "mode": "ifNot"} ] } ] }
// Parameter types: bool, int, float, trigger. Condition modes: if, ifNot (bools and
// triggers), equals, notEqual, greater, less (ints and floats, against "threshold").
// A transition from "Any" never targets the state already playing, except that a
// bool that went down and up again since the last evaluation counts as a new rise,
// which restarts that state (a state left and re-entered within one frame replays).
//
// Each frame (Stage::Animators) every active animator evaluates its transitions,
// then advances the current state's clip and fires the clip's events whose time it
// passed: an event at time 0 fires on the first advance after the state starts;
// a clip that does not loop stops at its length (its event there fires once); a
// looping clip fires its events again on every cycle. Only the current state's
// clip fires events (not the one being faded out). Events call the receivers
// registered under the event's function name, in registration order; a test can
// also fire an event by hand (FireEvent) and switch the clock-driven firing off.
//
// The animator reads its controller's tables once, when the controller is set: each
// parameter and state name becomes an index, so a frame looks nothing up by name, and
// transitions are looked at again only after something they read has changed (a
// parameter, the state, or the time of a state that has a transition on exit time).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
};

/// A clip as a loadable resource (the dance clips are loaded by path).
struct AnimationClipAsset : Asset {
    std::shared_ptr<const AnimationClip> clip;
};

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "Any" for the any-state
    std::string to;
    float duration = 0;   // cross-fade seconds
    float exitTime = -1;  // normalised time the source must reach first; < 0: none
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateDef {
    std::string name;
    std::string clip;  // a clip name or an override slot name
    float speed = 1;
};

class AnimatorController {
  public:
    /// Parses a controller. A missing or wrong name, kind or state reference gives
    /// nullptr; a number or flag of the wrong type takes its default. `error` gets
    /// every problem, one per line as "<source>: <path>: <what>" ("" when none), also
    /// when a controller is returned.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& json,
                                                           std::string* error,
                                                           const std::string& source = "");
    /// Reads and parses a file (the path is the source of the errors); results are
    /// cached by path, so the problems of a file are reported by the first load only.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path,
                                                              std::string* error);

    std::string name;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorStateDef* FindState(const std::string& name) const;
    std::shared_ptr<const AnimationClip> FindClip(const std::string& name) const;
};

/// Replaces clips of a controller by slot name (the slot is the clip name the
/// controller's states use). A slot set to none holds no clip: its state plays
/// nothing and fires no events.
class AnimatorOverrideController {
  public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> base)
        : base_(std::move(base)) {}
    void Set(const std::string& slot, std::shared_ptr<const AnimationClip> clip) {
        overrides_[slot] = std::move(clip);
    }
    bool IsOverridden(const std::string& slot) const { return overrides_.count(slot) > 0; }
    /// The clip a state naming `slot` plays, or nullptr.
    std::shared_ptr<const AnimationClip> Resolve(const std::string& slot) const;
    const std::shared_ptr<const AnimatorController>& base() const { return base_; }

  private:
    std::shared_ptr<const AnimatorController> base_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
};

class Animator : public Component {
  public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller as set (not the override).
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Installs an override over the controller; the playing state keeps its time.
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> ov);
    const std::shared_ptr<AnimatorOverrideController>& overrideController() const {
        return override_;
    }

    // Parameters. Unknown or empty names do nothing (one warning per name).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    /// Starts a state now, at a normalised time.
    void Play(const std::string& state, float normalizedTime = 0);
    /// Starts a state with a cross-fade of `duration` seconds.
    void CrossFade(const std::string& state, float duration);

    const std::string& currentState() const { return current_.name; }
    /// The clip the current state plays ("" when none).
    std::string currentClip() const;
    /// Time in the current state over its clip length (cycles count on when looping).
    float normalizedTime() const;
    bool isInTransition() const { return fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_; }
    const std::string& fadingFrom() const { return fadeFrom_; }

    // Clip events.
    int AddEventReceiver(const std::string& function, std::function<void()> fn);
    void RemoveEventReceiver(int id);
    /// Calls the receivers of `function` now.
    void FireEvent(const std::string& function);
    /// When off, advancing time fires no clip events (tests fire them by hand).
    void SetClipEventsDriven(bool on) { eventsDriven_ = on; }
    bool clipEventsDriven() const { return eventsDriven_; }

    /// One frame of the animator: transitions, then clip time and events.
    void Advance(float dt);
    /// Speed multiplier of the whole animator.
    float speed = 1;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Param {
        AnimatorParameterType type;
        float value = 0;
        bool fell = false;  // a bool went down since the last evaluation
        bool rose = false;  // and then up again
    };
    struct Playing {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        double time = 0;
        bool fresh = true;  // no advance yet: events at time 0 are still due
    };
    // A transition's conditions and target by index (-1: a name the controller lacks).
    struct Condition {
        int param;
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        const AnimatorTransition* def;
        int to;
        size_t firstCondition;
        size_t conditionCount;
    };
    /// Parameters at their defaults, and the controller's names as indices.
    void ResetParameters();
    Param* FindParam(const std::string& name, AnimatorParameterType wanted);
    void Change(Param& p, float value);
    const Param* FindParam(const std::string& name) const;
    void Warn(const std::string& name, const char* what) const;
    bool Holds(const Transition& t, bool fromAny) const;
    void Enter(const std::string& state, float fade, float normalizedTime);
    std::shared_ptr<const AnimationClip> ClipOf(const AnimatorStateDef& def) const;
    void FireBetween(const AnimationClip& clip, double from, double to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<AnimatorOverrideController> override_;
    std::vector<Param> params_;  // by index
    std::unordered_map<std::string, int> paramIds_;
    std::vector<Condition> conditions_;
    std::vector<Transition> fromAny_;                 // in the controller's order
    std::vector<std::vector<Transition>> fromState_;  // by state index, likewise
    std::vector<bool> leavesOnExitTime_;              // by state index
    Playing current_;
    int currentIndex_ = -1;   // of current_ in the controller's states
    bool reevaluate_ = true;  // something a transition reads has changed
    std::string fadeFrom_;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    struct Receiver {
        int id;
        std::string function;
        std::function<void()> fn;
    };
    std::vector<Receiver> receivers_;
    int nextReceiver_ = 1;
    bool eventsDriven_ = true;
    int hook_ = 0;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
