#pragma once
// The character's state machine and the two kinds of state it is built from.
//
// Each state shows itself through one bool parameter of the model's animator (its
// `key`) and one face clip. Normal states loop and, when `autoChange` is set, hand
// over to a random action after 15 s; trigger states are one-shot actions that
// end when their clip raises its end event and then return to Idle.
#include <array>
#include <string>

#include "character/face_anim_type.h"
#include "character/role_state.h"
#include "framework/core/fsm.h"

namespace engine {
class Animator;
}
class Role;
class RoleFSM;

class RoleAnimatorState : public BaseState<RoleState> {
  public:
    explicit RoleAnimatorState(RoleState id) : BaseState<RoleState>(id) {}

    engine::Object* owner() const override;
    void SetFSM(RoleFSM* machine) { fsm = machine; }
    void OnAdded() override;
    void OnEnter() override;
    void OnExit() override;
    void OnExecute() override {}
    void OnUpdate() override {}

    /// The clip events of the current state (subscribed on entry where the kind says so).
    virtual void OnAnimatorStart() {}
    virtual void OnAnimatorComplete() {}

    /// The bool parameter this state holds true while it runs ("" for none).
    virtual const std::string& Key() const = 0;
    bool IsNormal() const { return normal_; }

    // Named as the machine's states read them (the machine is stored here, not in the base).
    RoleFSM* fsm = nullptr;
    engine::Animator* animator = nullptr;
    Role* role = nullptr;
    FaceAnimType faceAnimType = FaceAnimType::Face_Idle;

  protected:
    /// Frame time of the running frame.
    float DeltaTime() const;
    void SetKey(bool on);
    void SubscribeClipHandlers();
    void UnsubscribeClipHandlers();
    /// Changes the machine's state (nothing when the machine is gone).
    void Change(RoleState to);
    bool normal_ = false;
};

class RoleNormalState : public RoleAnimatorState {
  public:
    static constexpr float AutoChangeStateTime = 15.0f;
    explicit RoleNormalState(RoleState id) : RoleAnimatorState(id) { normal_ = true; }

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    const std::string& Key() const override { return key; }

    float nextAutoChangeTime = 0;
    std::string key;
    bool autoChange = false;
};

class RoleTriggerState : public RoleAnimatorState {
  public:
    explicit RoleTriggerState(RoleState id) : RoleAnimatorState(id) {}

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnAnimatorComplete() override;
    const std::string& Key() const override { return key; }

    std::string key;
    /// For a trigger state: the base class subscribes the clip handlers.
    bool autoChange = false;
};

class RoleFSM : public FSM<RoleState> {
  public:
    explicit RoleFSM(engine::Object* ownerObject);

    bool isCasting() const { return Is(RoleState::Cast); }
    bool isDance() const { return Is(RoleState::Dance); }
    bool isLeave() const { return Is(RoleState::Leave); }
    bool isBack() const { return Is(RoleState::Enter); }
    bool isJump() const { return Is(RoleState::Jump); }
    bool isReadingBook() const { return Is(RoleState::ReadBook); }
    bool isPlayingPingPong() const { return Is(RoleState::PlayPinPong); }
    bool isRound() const { return Is(RoleState::Round); }
    bool isChangePaper() const { return Is(RoleState::ChangePaper); }
    bool IsUnHappy() const;
    bool IsHangry() const;
    bool isCharging() const { return false; }
    bool isMusicPlaying() const { return false; }

    /// A random action of the pool other than `lastState` (Idle until the tutorial is done).
    RoleState GetRandomNormalState(RoleState lastState);
    void ChangeStateDance() { ChangeState(RoleState::Dance); }
    /// The random change and its gates.
    void ChangeRanomState();

    /// The current state as the character's own state type, or nullptr.
    RoleAnimatorState* current() const;

    std::array<RoleState, 13> randomStates;
    Role* role = nullptr;
    bool guideDone = false;

  protected:
    void SetStateFSM(State& state) override;

  private:
    bool Is(RoleState s) const { return curState && curState->stateId == s; }
};
