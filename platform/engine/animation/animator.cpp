/*
 * Turns a JSON controller into shared, read-only tables and runs them as a state machine that
 * plays clips and fires their events. Parse checks state references and sorts each clip's events.
 * SetController compiles the tables into index arrays that keep pointers into the controller, so
 * controller_ must be held for as long as they are used. Parameter setters store a changed value
 * and raise reevaluate_; Advance, run from a stage hook, then takes at most one transition, moves
 * the clip time and calls receivers. Receivers may call back into the animator, so Advance stores
 * its new time before it fires events.
 */
#include "platform/engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace engine {

namespace {

// Matches exactly, case included: "Bool" is refused. On false *out keeps its old value, and the
// caller marks the controller broken.
bool ParseType(const std::string& s, AnimatorParameterType* out) {
    if (s == "bool")
        *out = AnimatorParameterType::Bool;
    else if (s == "int")
        *out = AnimatorParameterType::Int;
    else if (s == "float")
        *out = AnimatorParameterType::Float;
    else if (s == "trigger")
        *out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

// Nothing ties a mode to a parameter type: values are all floats, so "if" on an int means "not 0"
// and "greater" also works on a bool.
bool ParseMode(const std::string& s, ConditionMode* out) {
    if (s == "if")
        *out = ConditionMode::If;
    else if (s == "ifNot")
        *out = ConditionMode::IfNot;
    else if (s == "equals")
        *out = ConditionMode::Equals;
    else if (s == "notEqual")
        *out = ConditionMode::NotEqual;
    else if (s == "greater")
        *out = ConditionMode::Greater;
    else if (s == "less")
        *out = ConditionMode::Less;
    else
        return false;
    return true;
}

// A parameter's default: a number, or a bool as 0 or 1.
float DefaultValue(const JsonAt& v) {
    // true gives 1, 2.5 gives 2.5, an absent default gives 0. A value of another type also gives 0
    // but does not break the controller.
    if (!v.present()) return 0;
    if (v.value()->is_boolean()) return v.value()->get<bool>() ? 1.0f : 0.0f;
    if (v.value()->is_number()) return v.Or(0.0f);
    v.Expected("a number or true or false");
    return 0;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& json,
                                                                    std::string* error,
                                                                    const std::string& source) {
    JsonErrors errors(source.empty() ? "animator controller" : source);
    // A missing or wrong name, kind, list or reference leaves no controller; a number
    // or flag of the wrong type is reported and takes its default.
    bool broken = false;
    // Each exit goes through here, so the caller's error text is written on success too, and is
    // emptied when there was nothing to report.
    auto finish = [&](std::shared_ptr<const AnimatorController> c) {
        if (error) *error = errors.Joined();
        return broken ? nullptr : c;
    };
    const std::optional<nlohmann::json> doc = ParseJsonObject(json, errors);
    if (!doc) {
        broken = true;
        return finish(nullptr);
    }
    const JsonAt root(*doc, errors);
    // Marks the controller as lost but lets parsing go on, so one run gathers the problems of the
    // whole document.
    auto fail = [&](const JsonAt& at, const std::string& why) {
        at.Error(why);
        broken = true;
    };
    auto record = [&](const JsonAt& at) {
        if (at.IsObject()) return true;
        broken = true;
        return false;
    };
    // The elements of a list (none when absent); a list of the wrong type is broken.
    auto list = [&](const JsonAt& at) {
        if (at.present() && !at.value()->is_array()) broken = true;
        return at.Elements();
    };
    // A text that must be there and not be empty; "" (and broken) otherwise.
    auto name = [&](const JsonAt& at) {
        auto v = at.Need<std::string>();
        if (v && v->empty()) at.Error("empty");
        if (!v || v->empty()) broken = true;
        return v.value_or(std::string());
    };

    // Built through a mutable pointer and handed out as const. Animators keep pointers into its
    // vectors, so these must not change once it is returned.
    auto c = std::make_shared<AnimatorController>();
    c->name = root["name"].Or(std::string());
    for (const JsonAt& p : list(root["parameters"])) {
        if (!record(p)) continue;
        AnimatorParameter ap;
        ap.name = name(p["name"]);
        const JsonAt type = p["type"];
        // An absent type means bool, while one that is present but not a string breaks the
        // controller.
        const auto t = type.present() ? type.Get<std::string>() : std::string("bool");
        if (!t)
            broken = true;
        else if (!ParseType(*t, &ap.type))
            fail(type, "unknown type " + *t);
        ap.defaultValue = DefaultValue(p["default"]);
        c->parameters.push_back(ap);
    }
    for (const JsonAt& k : list(root["clips"])) {
        if (!record(k)) continue;
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name(k["name"]);
        clip->length = k["length"].Or(clip->length);
        // Written as a negated >= so that a NaN would be refused along with negative lengths. Zero
        // is allowed, and Advance treats such a clip apart.
        if (!(clip->length >= 0)) fail(k["length"], "negative length");
        clip->loop = k["loop"].Or(clip->loop);
        for (const JsonAt& e : list(k["events"])) {
            if (!record(e)) continue;
            auto time = e["time"].Need<float>();
            std::string function = name(e["function"]);
            if (!time) broken = true;
            // An event without a time is still stored, at 0, to keep the loop simple; broken
            // already ensures that no caller gets to see it.
            clip->events.push_back({time.value_or(0.0f), function});
        }
        // FireBetween walks the events in stored order, so sorting makes them fire by time. The
        // stable sort keeps events with equal times in the order the file lists them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
        // With two clips of one name the last one replaces the first. States go the other way:
        // FindState answers with the first.
        c->clips[clip->name] = clip;
    }
    for (const JsonAt& s : list(root["states"])) {
        if (!record(s)) continue;
        AnimatorStateDef d;
        d.name = name(s["name"]);
        // The clip name is not checked against the clips, because it may be a slot that only an
        // override fills. A state whose clip resolves to none can still be entered, but its time
        // stands still.
        d.clip = s["clip"].Or(d.name);
        d.speed = s["speed"].Or(d.speed);
        c->states.push_back(d);
    }
    for (const JsonAt& t : list(root["transitions"])) {
        if (!record(t)) continue;
        AnimatorTransition at;
        at.from = name(t["from"]);
        at.to = name(t["to"]);
        at.duration = t["duration"].Or(at.duration);
        at.exitTime = t["exitTime"].Or(at.exitTime);
        for (const JsonAt& cd : list(t["conditions"])) {
            if (!record(cd)) continue;
            AnimatorCondition ac;
            ac.parameter = name(cd["parameter"]);
            const JsonAt mode = cd["mode"];
            const auto m = mode.present() ? mode.Get<std::string>() : std::string("if");
            if (!m)
                broken = true;
            else if (!ParseMode(*m, &ac.mode))
                fail(mode, "unknown condition mode " + *m);
            ac.threshold = cd["threshold"].Or(ac.threshold);
            at.conditions.push_back(ac);
        }
        // The states must be read before the transitions for this lookup to work. Empty names are
        // skipped here because name() has reported them already.
        if (!at.to.empty() && !c->FindState(at.to)) fail(t["to"], "unknown state " + at.to);
        // "Any" is special only as a source. As a target it has to be the name of a real state,
        // like any other.
        if (!at.from.empty() && at.from != "Any" && !c->FindState(at.from))
            fail(t["from"], "unknown state " + at.from);
        c->transitions.push_back(at);
    }
    // Falls back to the first state listed. With no states the name stays empty, and SetController
    // then enters nothing.
    c->defaultState = root["defaultState"].Or(c->states.empty() ? "" : c->states[0].name);
    if (!c->defaultState.empty() && !c->FindState(c->defaultState))
        fail(root["defaultState"], "unknown state " + c->defaultState);
    return finish(c);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                       std::string* error) {
    return LoadParsedOnce<AnimatorController>(path, error);
}

// The pointer aims into states: Enter subtracts the start of the vector from it to get the state's
// index, so a copy must not be returned instead.
const AnimatorStateDef* AnimatorController::FindState(const std::string& n) const {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorController::FindClip(const std::string& n) const {
    auto it = clips.find(n);
    return it == clips.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Resolve(
    const std::string& slot) const {
    // Tests whether the slot has an entry, not whether the clip is set: a slot overridden with
    // null must give null and not fall through to the base clip.
    if (auto it = overrides_.find(slot); it != overrides_.end()) return it->second;
    return base_ ? base_->FindClip(slot) : nullptr;
}

// ---------------------------------------------------------------------------

void Animator::Awake() {
    // The hook captures this, so it must not outlive the component; OnDestroy removes it. An id of
    // 0 stands for no hook.
    hook_ = runtime().AddStageHook(Stage::Animators, [this] {
        if (isActiveAndEnabled()) Advance(runtime().time().deltaTime);
    });
}

void Animator::OnDestroy() {
    if (hook_) runtime().RemoveStageHook(hook_);
    hook_ = 0;
}

// The order matters: ResetParameters reads controller_, and current_ must be cleared before Enter,
// which would otherwise record the old controller's state as the one being left. Any override is
// dropped, while receivers and the names already warned about are kept. A null controller leaves
// no state, and Advance then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    override_.reset();
    ResetParameters();
    current_ = {};
    fadeFrom_.clear();
    fadeDuration_ = fadeElapsed_ = 0;
    if (controller_ && !controller_->defaultState.empty()) Enter(controller_->defaultState, 0, 0);
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> ov) {
    override_ = std::move(ov);
    // override_ has to be set first because ClipOf reads it. The clip is swapped in place, without
    // Enter, so time, fade and the fresh flag carry on. Passing null goes back to the controller's
    // own clips.
    if (const auto* c = override_ ? override_->base().get() : controller_.get())
        if (const auto* def = c->FindState(current_.name)) current_.clip = ClipOf(*def);
}

void Animator::ResetParameters() {
    params_.clear();
    paramIds_.clear();
    conditions_.clear();
    fromAny_.clear();
    fromState_.clear();
    leavesOnExitTime_.clear();
    currentIndex_ = -1;
    reevaluate_ = true;
    if (!controller_) return;
    // A name given twice is one parameter, as the last one declares it.
    for (auto& p : controller_->parameters) {
        // The index is the size before the insert. For "Speed" as float 1 and then again as int 3,
        // the first takes slot 0 and the second overwrites slot 0, so the slots stay without gaps.
        auto [it, added] = paramIds_.try_emplace(p.name, static_cast<int>(params_.size()));
        if (added)
            params_.push_back(Param{p.type, p.defaultValue});
        else
            params_[it->second] = Param{p.type, p.defaultValue};
    }
    // A state name given twice means its first state, as FindState answers.
    const auto& states = controller_->states;
    std::unordered_map<std::string, int> stateIds;
    for (size_t i = 0; i < states.size(); ++i)
        stateIds.try_emplace(states[i].name, static_cast<int>(i));
    auto stateId = [&](const std::string& name) {
        auto it = stateIds.find(name);
        return it == stateIds.end() ? -1 : it->second;
    };
    fromState_.resize(states.size());
    leavesOnExitTime_.assign(states.size(), false);
    for (auto& t : controller_->transitions) {
        // firstCondition is taken before the conditions are appended, so each transition owns one
        // unbroken run of conditions_. Transitions with 2 and 1 conditions get entries 0 to 1 and
        // entry 2. It is an index and not a pointer because the vector may move as it grows.
        Transition ct{&t, stateId(t.to), conditions_.size(), t.conditions.size()};
        for (auto& c : t.conditions) {
            auto it = paramIds_.find(c.parameter);
            // Parse does not check parameter names. An unknown one becomes -1, and Holds then
            // refuses the transition each time.
            conditions_.push_back({it == paramIds_.end() ? -1 : it->second, c.mode, c.threshold});
        }
        if (t.from == "Any") {
            fromAny_.push_back(ct);
        } else if (int from = stateId(t.from); from >= 0) {
            fromState_[from].push_back(ct);
            // Time moves without raising reevaluate_, so this flag is what makes Advance test the
            // state's transitions on every frame.
            if (t.exitTime >= 0) leavesOnExitTime_[from] = true;
        }
    }
}

void Animator::Warn(const std::string& name, const char* what) const {
    // The set is keyed by the name alone, so a setter called every frame with a bad name logs
    // once, even if the reason changes later.
    if (warned_.insert(name).second)
        Log::Warning(Format("Animator {0}: parameter '{1}' {2}", gameObject().name(), name, what));
}

// Finds a parameter to set. A setter that changes it has the transitions looked at
// again on the next advance; one that sets the value already there (a controller
// setting its parameters every frame) changes nothing they read.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType wanted) {
    auto it = paramIds_.find(name);
    if (it == paramIds_.end()) {
        Warn(name, "does not exist");
        return nullptr;
    }
    Param& p = params_[it->second];
    if (p.type != wanted) {
        Warn(name, "has another type");
        return nullptr;
    }
    return &p;
}

// Skipping equal values is what lets Advance pass over the transitions when a caller sets the same
// value every frame.
void Animator::Change(Param& p, float value) {
    // Bit for bit: a NaN set again is no change either.
    if (std::memcmp(&p.value, &value, sizeof value) == 0) return;
    p.value = value;
    reevaluate_ = true;
}

const Animator::Param* Animator::FindParam(const std::string& name) const {
    auto it = paramIds_.find(name);
    return it == paramIds_.end() ? nullptr : &params_[it->second];
}

void Animator::SetBool(const std::string& name, bool value) {
    Param* p = FindParam(name, AnimatorParameterType::Bool);
    if (!p) return;
    bool was = p->value != 0;
    if (was == value) return;
    // Records the edges between two evaluations. From true, false sets fell, and true again sets
    // rose, though the value ends where it began. A plain rise from false leaves rose unset, since
    // no fall came first. Advance clears both flags after it evaluates.
    if (was && !value) p->fell = true;
    if (!was && value && p->fell) p->rose = true;
    p->value = value ? 1.0f : 0.0f;
    reevaluate_ = true;
}

bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0;
}

void Animator::SetInt(const std::string& name, int value) {
    // Stored as a float, which holds whole numbers exactly up to 16777216 in magnitude.
    if (Param* p = FindParam(name, AnimatorParameterType::Int))
        Change(*p, static_cast<float>(value));
}

// Getters neither check the type nor warn: an unknown name reads as 0, and a float parameter of
// 2.7 reads as 2.
int Animator::GetInt(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float)) Change(*p, value);
}

float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0.0f;
}

// A trigger stays at 1 across frames until a transition that names it fires or ResetTrigger clears
// it. Setting it twice before that counts once.
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger)) Change(*p, 1);
}

void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger)) Change(*p, 0);
}

bool Animator::HasParameter(const std::string& name) const {
    return paramIds_.count(name) > 0;
}

// The result is kept in current_.clip, so changing a slot of an installed override is not heard
// until a state is entered or SetOverrideController is called again.
std::shared_ptr<const AnimationClip> Animator::ClipOf(const AnimatorStateDef& def) const {
    if (override_) return override_->Resolve(def.clip);
    return controller_ ? controller_->FindClip(def.clip) : nullptr;
}

void Animator::Enter(const std::string& state, float fade, float normalizedTime) {
    const AnimatorStateDef* def = controller_ ? controller_->FindState(state) : nullptr;
    if (!def) {
        Log::Warning(
            Format("Animator {0}: state '{1}' could not be found", gameObject().name(), state));
        return;
    }
    // Must be read before current_ is overwritten. With no earlier state there is nothing to fade
    // from, so the fade length becomes 0.
    fadeFrom_ = current_.name;
    fadeDuration_ = fade > 0 && !fadeFrom_.empty() ? fade : 0;
    fadeElapsed_ = 0;
    current_.name = def->name;
    currentIndex_ = static_cast<int>(def - controller_->states.data());
    // The new state has other outgoing transitions, so the next Advance must look at them even if
    // no parameter changes.
    reevaluate_ = true;
    current_.clip = ClipOf(*def);
    current_.speed = def->speed;
    // The start is a fraction of the clip: 0.5 on a clip of 3.2 seconds starts at 1.6. Without a
    // clip the time is 0.
    current_.time = current_.clip ? normalizedTime * current_.clip->length : 0;
    current_.fresh = true;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    Enter(state, 0, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float duration) {
    Enter(state, duration, 0);
}

std::string Animator::currentClip() const {
    return current_.clip ? current_.clip->name : std::string();
}

float Animator::normalizedTime() const {
    // A clip of zero length counts as finished, so an exit time up to 1 is met at once. With no
    // clip the result stays 0, and an exit time above 0 is not reached.
    if (!current_.clip || current_.clip->length <= 0) return current_.clip ? 1.0f : 0.0f;
    // Not wrapped for loops: 5 seconds into a looping clip of 2 seconds gives 2.5, so an exit time
    // may lie beyond the first cycle.
    return static_cast<float>(current_.time / current_.clip->length);
}

bool Animator::Holds(const Transition& t, bool fromAny) const {
    // A transition that waits for its exit time holds nothing before it, whatever its
    // conditions: the cheap test first (a state that leaves on its exit time is
    // tested every frame).
    if (!fromAny && t.def->exitTime >= 0 && normalizedTime() < t.def->exitTime) return false;
    bool freshRise = false;
    // All conditions must hold. With none, the transition holds as soon as its exit time allows,
    // or at once if it has no exit time.
    for (size_t k = 0; k < t.conditionCount; ++k) {
        const Condition& c = conditions_[t.firstCondition + k];
        if (c.param < 0) return false;
        const Param* p = &params_[c.param];
        switch (c.mode) {
            case ConditionMode::If:
                if (p->value == 0) return false;
                if (p->rose) freshRise = true;
                break;
            case ConditionMode::IfNot:
                if (p->value != 0) return false;
                break;
            case ConditionMode::Equals:
                if (p->value != c.threshold) return false;
                break;
            case ConditionMode::NotEqual:
                if (p->value == c.threshold) return false;
                break;
            case ConditionMode::Greater:
                // The negated form makes a NaN parameter fail here and in the test for less.
                if (!(p->value > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(p->value < c.threshold)) return false;
                break;
        }
    }
    // Without this, an any-state transition whose bool stays true would restart its own target at
    // each evaluation. Only SetBool sets rose, so setting a trigger again does not restart the
    // playing state this way.
    if (fromAny && t.to >= 0 && t.to == currentIndex_ && !freshRise) return false;
    return true;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    // Transitions: the any-state first, then those leaving the current state. Nothing
    // they read has changed since they last held none: they hold none now either.
    if (reevaluate_ || (currentIndex_ >= 0 && leavesOnExitTime_[currentIndex_])) {
        // Only the current state's exit time has moved: the any-state's transitions,
        // which never wait for it, hold none now either (a rise they saw last time
        // is over, and a rise only helps one hold).
        const bool inputsChanged = reevaluate_;
        // Cleared before the tests and before Enter, which raises it again for the new state.
        // Clearing it later would lose that request.
        reevaluate_ = false;
        const Transition* fire = nullptr;
        if (inputsChanged)
            for (auto& t : fromAny_)
                if (Holds(t, true)) {
                    fire = &t;
                    break;
                }
        if (!fire && currentIndex_ >= 0)
            for (auto& t : fromState_[currentIndex_])
                if (Holds(t, false)) {
                    fire = &t;
                    break;
                }
        // Cleared whether or not a transition fired, so a quick fall and rise can influence one
        // evaluation only.
        for (auto& p : params_) p.fell = p.rose = false;
        if (fire) {
            // Uses up only the triggers named by the transition that fired; other triggers stay
            // set for later frames.
            for (size_t k = 0; k < fire->conditionCount; ++k)
                if (int id = conditions_[fire->firstCondition + k].param;
                    id >= 0 && params_[id].type == AnimatorParameterType::Trigger)
                    params_[id].value = 0;
            Enter(fire->def->to, fire->def->duration, 0);
        }
    }

    // Computed after the transition, so a state entered in this call already advances by this
    // frame with its own speed. With dt 0.1, animator speed 2 and state speed 0.5 the step is 0.1.
    // The fade below runs on plain dt, untouched by either speed.
    float step = dt * speed * current_.speed;
    if (fadeDuration_ > 0) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) {
            fadeDuration_ = 0;
            fadeFrom_.clear();
        }
    }
    if (!current_.clip) return;
    // The receivers may change parameters or play other states: work on a copy.
    std::shared_ptr<const AnimationClip> clip = current_.clip;
    const int playing = currentIndex_;
    double from = current_.time;
    bool includeFrom = current_.fresh;
    // Cleared before any event fires: a receiver may enter a state, which sets fresh again, and
    // that must survive.
    current_.fresh = false;
    double len = clip->length;
    if (len <= 0) {
        // A zero-length clip has no time to pass, so the events at its start fire once, on the
        // first advance after entry.
        if (includeFrom) FireBetween(*clip, 0, 0, true);
        return;
    }
    if (!clip->loop) {
        // A clip that has stopped does no more work. The fresh test lets a state started right at
        // its end still fire its end events once.
        if (from >= len && !includeFrom) return;
        // A negative step counts as 0, so a negative speed holds the clip still and does not play
        // it backwards.
        double to = std::min(len, from + std::max(0.0f, step));
        // Summed frame times can stop just short of the length. Snapping 3.199995 to 3.2 makes
        // normalizedTime reach 1, so an exit time of 1 is met and the early return above applies
        // from then on.
        if (to > len - 1e-5) to = len;
        current_.time = to;
        FireBetween(*clip, from, to, includeFrom);
        return;
    }
    double to = from + std::max(0.0f, step);
    current_.time = to;
    // Cycle by cycle, so each pass through a looping clip fires its events.
    double cycleStart = std::floor(from / len) * len;
    double a = from;
    bool incl = includeFrom;
    // Bounds the work of one call when a tiny clip meets a large step. The time has already been
    // moved to its end point, so the limit affects events only.
    for (int guard = 0; guard < 1000; ++guard) {
        double cycleEnd = cycleStart + len;
        double b = std::min(to, cycleEnd);
        FireBetween(*clip, a - cycleStart, b - cycleStart, incl);
        if (currentIndex_ != playing || to <= cycleEnd) break;
        cycleStart = cycleEnd;
        a = cycleStart;
        incl = true;
        if (b >= to) break;
    }
}

void Animator::FireBetween(const AnimationClip& clip, double from, double to, bool includeFrom) {
    // Only the firing is switched off. Advance still moves the time, so events passed meanwhile
    // are not made up for when it is switched on again.
    if (!eventsDriven_) return;
    const int playing = currentIndex_;
    for (auto& e : clip.events) {
        // A small tolerance, so frame times that add up to an event's time reach it.
        constexpr double kEps = 1e-5;
        // The start is excluded unless includeFrom is set, and the end is included. Using the same
        // tolerance at both ends keeps an event from firing twice: one at 0.5 fires in a span
        // ending at 0.499995, and the next span, starting there, needs a time above 0.500005.
        bool after = includeFrom ? e.time >= from - kEps : e.time > from + kEps;
        if (after && e.time <= to + kEps) {
            // The receiver may replace the state, clip or controller. The clip reference stays
            // valid because Advance holds its own shared pointer to it.
            FireEvent(e.function);
            // A receiver that moved the animator to another state ends this clip's events.
            if (currentIndex_ != playing || current_.clip.get() != &clip) return;
        }
    }
}

int Animator::AddEventReceiver(const std::string& function, std::function<void()> fn) {
    // Ids start at 1 and are not handed out again after removal, so an old id cannot remove a
    // newer receiver.
    int id = nextReceiver_++;
    receivers_.push_back({id, function, std::move(fn)});
    return id;
}

void Animator::RemoveEventReceiver(int id) {
    std::erase_if(receivers_, [id](const Receiver& r) { return r.id == id; });
}

void Animator::FireEvent(const std::string& function) {
    // Calls go through a copy, because a receiver may add or remove receivers and so move the
    // elements of receivers_. One removed during the event is therefore still called this time,
    // and one added waits for the next event.
    std::vector<std::function<void()>> fns;
    for (auto& r : receivers_)
        if (r.function == function) fns.push_back(r.fn);
    if (fns.empty()) {
        Log::Warning(
            Format("AnimationEvent '{0}' on {1} has no receiver", function, gameObject().name()));
        return;
    }
    for (auto& f : fns) f();
}

}  // namespace engine
