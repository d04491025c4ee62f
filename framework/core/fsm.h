#pragma once
// A state machine whose states are objects keyed by a value of an enumeration E
// (the character uses RoleState). The machine keeps the table of states, the
// current one and the one before it. A change asks the current state whether it
// may be left and the next whether it may be entered, then runs exit and enter.
// A change to the current state's own id leaves and re-enters it: states rely on
// that to restart themselves.
//
// States are shared: the table, the current and the last state each hold one, so
// a state removed from the table while current stays valid until the next change.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

#include "framework/core/mlog.h"
#include "platform/engine/core/enum_name.h"

namespace engine {
class Object;
}

namespace fsmdetail {
/// The scaled frame time of the running frame.
float FrameDeltaTime();
}  // namespace fsmdetail

template <class E>
class FSM;

template <class E>
class BaseState {
    static_assert(std::is_enum_v<E>, "states are keyed by enumeration values");

  public:
    explicit BaseState(E id) : stateId(id) {}
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    /// The object the machine drives; nullptr before the state is added.
    virtual engine::Object* owner() const { return fsm ? fsm->owner : nullptr; }
    virtual void OnAdded() {}
    virtual void OnExecute() = 0;
    /// `lastState` is nullptr when the machine has no current state.
    virtual bool OnEnterTest(BaseState* /*lastState*/) { return true; }
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual bool OnExitTest(BaseState* /*nextState*/) { return true; }
    virtual void OnUpdate() = 0;
    virtual void OnRemoved() {}

    void SetFSM(FSM<E>* machine) { fsm = machine; }

    FSM<E>* fsm = nullptr;
    const E stateId;
};

template <class E>
class FSM {
    static_assert(std::is_enum_v<E>, "states are keyed by enumeration values");

  public:
    using State = BaseState<E>;
    using StatePtr = std::shared_ptr<State>;

    explicit FSM(engine::Object* ownerObject) : owner(ownerObject) {}
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    /// The current state's id, or none.
    std::optional<E> curStateId() const {
        return curState ? std::optional<E>(curState->stateId) : std::nullopt;
    }

    /// Registers a state; the first one whose enter test passes is entered at once.
    void AddState(StatePtr state) {
        if (!state) {
            MLog::Error("AddState: no state given");
            return;
        }
        if (states.count(state->stateId)) {
            MLog::Error("重复添加状态 :" + engine::EnumName(state->stateId));
            return;
        }
        SetStateFSM(*state);
        state->OnAdded();
        if (!curState && state->OnEnterTest(nullptr)) {
            state->OnEnter();
            curState = state;
        }
        states[state->stateId] = std::move(state);
    }

    void ChangeState(E id) {
        auto it = states.find(id);
        if (it == states.end()) {
            MLog::Error("切换状态到{0}不存在", engine::EnumName(id));
            return;
        }
        StatePtr next = it->second;
        if (curState) {
            StatePtr current = curState;
            if (!current->OnExitTest(next.get()) || !next->OnEnterTest(current.get())) return;
            current->OnExit();
            next->OnEnter();
            lastState = current;
            curState = next;
        } else {
            if (next->OnEnterTest(nullptr)) next->OnEnter();
            lastState = nullptr;
            curState = next;
        }
    }

    /// Forgets a state; a removed current state stays current until the next change.
    void RemoveState(E id) {
        if (states.erase(id) == 0) MLog::Error("试图移除指定状态{0}失败", engine::EnumName(id));
    }

    /// Arms the dance-again timer.
    void WaitDanceAgain(float waittime) {
        danceAgainTimer = waittime;
        danceAgainPending = true;
    }

    /// Run by the owner once per frame.
    void Update() {
        if (curState) {
            // Held here, so a change made by the state's own hooks cannot free it mid-call.
            StatePtr running = curState;
            running->OnExecute();
            // A change made by OnExecute takes effect at once: the update goes to the
            // state that is current now, never to the one just left.
            running = curState;
            if (running) running->OnUpdate();
        }
        if (danceAgainPending) {
            danceAgainTimer -= fsmdetail::FrameDeltaTime();
            if (danceAgainTimer <= 0) {
                danceAgainPending = false;
                if (danceAgainState && danceAgainWhen && danceAgainWhen())
                    ChangeState(*danceAgainState);
            }
        }
    }

    engine::Object* owner = nullptr;
    /// Set and read by owners; the machine never writes it.
    std::optional<E> lastStateId;
    std::map<E, StatePtr> states;
    StatePtr lastState;
    StatePtr curState;
    bool danceAgainPending = false;
    float danceAgainTimer = 0;
    /// The dance-again rule, set by the owner: when the timer runs out and
    /// `danceAgainWhen` holds, the machine changes to `danceAgainState` (the
    /// character: her dance, while an alarm's or a note's pop-up shows).
    std::optional<E> danceAgainState;
    std::function<bool()> danceAgainWhen;

  protected:
    /// Tells a newly added state its machine; a derived machine may store itself
    /// in its states' own typed field instead.
    virtual void SetStateFSM(State& state) { state.SetFSM(this); }
};
