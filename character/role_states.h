#pragma once
// The character's states: one table row per state (its key, face clip, kind,
// auto change, checks, prop, clip-start sound, clip-end follow-up, exit rule and
// registration order), table-driven classes for the rows without behaviour of
// their own, and classes for the states that have some.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/role_fsm.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/per_runtime.h"

/// The check a normal state runs after its update (see RunCheck).
enum class StateCheck { None, Mood, MoodEverySecond, Idle, ShortMood, Eat, Music, Unhappy, Hangry };
/// The prop a normal state shows while it runs.
enum class StateProp { None, Food, Phone, PinPong, PhoneRight };
/// The sound played at a trigger state's clip start.
enum class StateSound { None, Jump, Fall, HitBody, HitHead, CoverChest, CoverBody };
/// What the clip's end event does.
enum class ClipEnd {
    Idle,          // change to Idle
    IdleHook,      // change to Idle, then the touch hook
    ToAngry,       // change to Angry
    ToAlert,       // change to Alert
    RandomChange,  // the random change through the bus
    Nothing,
};

struct RoleStateInfo {
    RoleState id;
    bool normal;
    const char* key;
    FaceAnimType face;
    bool autoChange;
    StateCheck check;
    StateProp prop;
    StateSound startSound;
    ClipEnd end;
    bool exitOnlyToIdle;
    int order;  // registration position, 0 = never registered
};

/// Every state, by value: row i is the state of value i.
const std::array<RoleStateInfo, kRoleStateCount>& RoleStateTable();
const RoleStateInfo& RoleStateInfoOf(RoleState id);
/// A new state object of any state.
std::shared_ptr<RoleAnimatorState> CreateRoleState(RoleState id);
/// The registered states, in registration order (Idle first).
std::vector<std::shared_ptr<RoleAnimatorState>> CreateRegisteredRoleStates();

/// Runs a check of the table on the machine's current state.
void RunCheck(RoleAnimatorState& state, StateCheck check);
void PlayStateSound(StateSound sound);
void SetStateProp(Role& role, StateProp prop, bool on);
/// Whether the skin shop or its body editor is open (she keeps still then).
bool RoleSkinScreenOpen();

// ---- table-driven states ----------------------------------------------------

class TableNormalState : public RoleNormalState {
  public:
    explicit TableNormalState(const RoleStateInfo& info);
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnAnimatorComplete() override;

  protected:
    const RoleStateInfo& info_;
    float checkTimer = 1;
};

class TableTriggerState : public RoleTriggerState {
  public:
    explicit TableTriggerState(const RoleStateInfo& info);
    bool OnExitTest(BaseState<RoleState>* next) override;
    void OnAnimatorStart() override;
    void OnAnimatorComplete() override;

  protected:
    const RoleStateInfo& info_;
};

/// Exists and is never registered.
class WalkState : public TableNormalState {
  public:
    WalkState() : TableNormalState(RoleStateInfoOf(RoleState::Walk)) {}
};
/// Exists and is never registered.
class CryState : public TableTriggerState {
  public:
    CryState() : TableTriggerState(RoleStateInfoOf(RoleState::Cry)) {}
};

// ---- states with behaviour of their own -------------------------------------

class IdleState : public TableNormalState {
  public:
    IdleState() : TableNormalState(RoleStateInfoOf(RoleState::Idle)) {}
    bool OnExitTest(BaseState<RoleState>* next) override;
};

/// Alert and Kneel: held until the bubble closes.
class BubbleState : public TableTriggerState {
  public:
    explicit BubbleState(RoleState id) : TableTriggerState(RoleStateInfoOf(id)) {}
    void OnUpdate() override;
    bool OnExitTest(BaseState<RoleState>* next) override;
};
class AlertState : public BubbleState {
  public:
    AlertState() : BubbleState(RoleState::Alert) {}
};
class KneelState : public BubbleState {
  public:
    KneelState() : BubbleState(RoleState::Kneel) {}
};

class AngryState : public TableTriggerState {
  public:
    AngryState() : TableTriggerState(RoleStateInfoOf(RoleState::Angry)) {}
    void OnAnimatorStart() override;
    void OnAnimatorComplete() override;
};

class DanceState : public TableTriggerState {
  public:
    DanceState() : TableTriggerState(RoleStateInfoOf(RoleState::Dance)) {}
    void OnExit() override;
    bool OnExitTest(BaseState<RoleState>* next) override;
    void OnAnimatorStart() override;
    void OnAnimatorComplete() override;
    /// Set by the clip's end, cleared only by the next clip's start: a dance entered
    /// again counts as finished until its new clip begins.
    bool danceFinished = false;
};

class FallState : public TableTriggerState {
  public:
    FallState() : TableTriggerState(RoleStateInfoOf(RoleState::Fall)) {}
    bool OnEnterTest(BaseState<RoleState>* last) override;
};

class WaveState : public TableTriggerState {
  public:
    WaveState() : TableTriggerState(RoleStateInfoOf(RoleState::Wave)) {}
    void OnAnimatorStart() override;
};

class LeaveState : public TableTriggerState {
  public:
    LeaveState() : TableTriggerState(RoleStateInfoOf(RoleState::Leave)) {}
    void OnEnter() override;
    void OnExit() override;
    bool OnExitTest(BaseState<RoleState>* next) override;
    void OnAnimatorComplete() override;

    static inline engine::PerRuntime<bool> isAnimComplete = false;
    static inline engine::PerRuntime<bool> IsForceBack = false;
    static inline engine::PerRuntime<bool> isEnterLeave = false;
};

class EnterState : public TableTriggerState {
  public:
    EnterState() : TableTriggerState(RoleStateInfoOf(RoleState::Enter)) {}
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    bool OnExitTest(BaseState<RoleState>* next) override;
    void OnAnimatorComplete() override;
    bool animationDone = false;
    float fallbackTimer = 3;
};

class ReadBookState : public TableNormalState {
  public:
    ReadBookState() : TableNormalState(RoleStateInfoOf(RoleState::ReadBook)) {}
    bool OnEnterTest(BaseState<RoleState>* last) override;
    void OnEnter() override;
    void OnExit() override;
    // The second handler pair: the book appears at the clip's start.
    void OnBookClipStart();
    void OnBookClipComplete() {}

  private:
    char secondPairKey_ = 0;
};

class RoundState : public TableTriggerState {
  public:
    RoundState() : TableTriggerState(RoleStateInfoOf(RoleState::Round)) {}
    void OnAnimatorComplete() override;
    static inline engine::PerRuntime<bool> IsFlush = false;
};

class ChangePaperState : public TableTriggerState {
  public:
    ChangePaperState() : TableTriggerState(RoleStateInfoOf(RoleState::ChangePaper)) {}
    void OnAnimatorStart() override;
    static constexpr float kDelayLength = 0.6933333f;
    float delayValue = 0;
    /// The running delay before the next background (bound to her object).
    engine::Tween delayTween;
};

class LookAroundState : public TableTriggerState {
  public:
    LookAroundState() : TableTriggerState(RoleStateInfoOf(RoleState::LookAround)) {}
    void OnEnter() override;
    /// Set by the touch reactions to the limb she should look at.
    static inline engine::PerRuntime<std::string> new_key;
};

class LookNewSkinState : public TableNormalState {
  public:
    LookNewSkinState() : TableNormalState(RoleStateInfoOf(RoleState::LookNewSkin)) {}
    void OnUpdate() override;
    void Say() {}
};

/// EatBread, EatApple and EatCola: the prop appears at the clip start and goes at its end.
class EatingActionState : public TableTriggerState {
  public:
    EatingActionState(RoleState id, int gain)
        : TableTriggerState(RoleStateInfoOf(id)), luckyChanceGain(gain) {}
    bool OnExitTest(BaseState<RoleState>* next) override;
    void OnExit() override;
    void OnAnimatorStart() override;
    void OnAnimatorComplete() override;
    int luckyChanceGain;

  private:
    void SetProp(bool on);
};
class EatBreadState : public EatingActionState {
  public:
    EatBreadState() : EatingActionState(RoleState::EatBread, 10) {}
};
class EatAppleState : public EatingActionState {
  public:
    EatAppleState() : EatingActionState(RoleState::EatApple, 20) {}
};
class EatColaState : public EatingActionState {
  public:
    EatColaState() : EatingActionState(RoleState::EatCola, 5) {}
};
