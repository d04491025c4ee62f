/*
 * Runs the character's states: entering one plays its face clip and raises its animator parameter,
 * and leaving undoes both. Normal states count down to a random change, while trigger states
 * return to Idle when their clip's end event arrives through the Role's delegates. States reach
 * the character through the machine's owner object, so the machine must be stored in a state
 * before it is added. Random changes pass through one gate that can refuse them.
 */
#include "character/role_fsm.h"

#include "character/face_controller.h"
#include "character/role.h"
#include "character/role_links.h"
#include "economy/skins/skin_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/runtime.h"

// ---- RoleAnimatorState ---------------------------------------------------------

engine::Object* RoleAnimatorState::owner() const {
    return fsm ? fsm->owner : nullptr;
}

void RoleAnimatorState::OnAdded() {
    BaseState<RoleState>::OnAdded();
    // Needs the machine set by SetFSM beforehand. Without it there is no owner, role stays null,
    // and the face, key and clip handlers all silently do nothing.
    engine::Object* o = owner();
    role = o ? o->GetComponent<Role>() : nullptr;
    animator = role ? role->animator.get() : nullptr;
}

void RoleAnimatorState::OnEnter() {
    if (role)
        if (auto* f = role->face.get()) f->PlayFaceAnim(faceAnimType);
}

void RoleAnimatorState::OnExit() {
    if (role)
        if (auto* f = role->face.get()) f->StopFaceAnim();
}

float RoleAnimatorState::DeltaTime() const {
    // Zero without a runtime, so timers stand still instead of failing.
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().deltaTime : 0.0f;
}

void RoleAnimatorState::SetKey(bool on) {
    // The animator may have been destroyed with the model; the handle tells.
    if (role)
        if (auto* a = role->animator.get()) a->SetBool(Key(), on);
}

void RoleAnimatorState::SubscribeClipHandlers() {
    if (!role) return;
    // The state itself is the subscription key by which UnsubscribeClipHandlers removes it. Each
    // subscription needs its removal on exit, or clip events would still reach a state that is no
    // longer current.
    role->OnAnimationStart.Add(this, [this] { OnAnimatorStart(); });
    role->OnAnimationComplete.Add(this, [this] { OnAnimatorComplete(); });
}

void RoleAnimatorState::UnsubscribeClipHandlers() {
    if (!role) return;
    role->OnAnimationStart.Remove(this);
    role->OnAnimationComplete.Remove(this);
}

void RoleAnimatorState::Change(RoleState to) {
    if (fsm) fsm->ChangeState(to);
}

// ---- RoleNormalState -----------------------------------------------------------

void RoleNormalState::OnEnter() {
    RoleAnimatorState::OnEnter();
    SubscribeClipHandlers();
    nextAutoChangeTime = AutoChangeStateTime;
    if (!key.empty()) SetKey(true);
}

void RoleNormalState::OnExit() {
    RoleAnimatorState::OnExit();
    UnsubscribeClipHandlers();
    if (!key.empty()) SetKey(false);
}

void RoleNormalState::OnUpdate() {
    // Falls on below zero while changes are refused, for example during a clock pop-up, so the
    // change comes on the first update after the gate opens.
    nextAutoChangeTime -= DeltaTime();
    // Not reset here: the change is asked again every frame until one is accepted.
    if (nextAutoChangeTime <= 0 && autoChange && fsm) fsm->ChangeRanomState();
}

// ---- RoleTriggerState ----------------------------------------------------------

void RoleTriggerState::OnEnter() {
    RoleAnimatorState::OnEnter();
    // Without autoChange the clip's end event does not reach this state, and something else has to
    // end it. OnExit tests the same flag, so it must not change while the state runs.
    if (autoChange) SubscribeClipHandlers();
    SetKey(true);
}

void RoleTriggerState::OnExit() {
    RoleAnimatorState::OnExit();
    if (autoChange) UnsubscribeClipHandlers();
    SetKey(false);
}

void RoleTriggerState::OnUpdate() {
    // SetKey looks the animator up through the Role each time, so one replaced in mid-action also
    // receives the parameter.
    SetKey(true);
}

void RoleTriggerState::OnAnimatorComplete() {
    Change(RoleState::Idle);
}

// ---- RoleFSM -------------------------------------------------------------------

RoleFSM::RoleFSM(engine::Object* ownerObject)
    : FSM<RoleState>(ownerObject), randomStates{RoleState::Idle,         RoleState::PlayPinPong,
                                                RoleState::ReadBook,     RoleState::PlayPhone,
                                                RoleState::Angry1,       RoleState::ArmStretching,
                                                RoleState::ArmHipHop,    RoleState::BboyHipHop,
                                                RoleState::CrazyGesture, RoleState::CrossJump,
                                                RoleState::DwarfIdle,    RoleState::TalkingOnPhone,
                                                RoleState::AngryNormal} {
    role = ownerObject ? ownerObject->GetComponent<Role>() : nullptr;
    // A dance stopped for an alarm's or a note's pop-up starts again if it still shows.
    danceAgainState = RoleState::Dance;
    danceAgainWhen = [] { return RoleLinks::IsClockPopShowing(); };
}

void RoleFSM::SetStateFSM(State& state) {
    // RoleAnimatorState keeps a machine pointer of its own type, and its SetFSM hides the base
    // one. A call through the plain State reference would leave that pointer null.
    if (auto* s = dynamic_cast<RoleAnimatorState*>(&state))
        s->SetFSM(this);
    else
        state.SetFSM(this);
}

RoleAnimatorState* RoleFSM::current() const {
    return dynamic_cast<RoleAnimatorState*>(curState.get());
}

bool RoleFSM::IsUnHappy() const {
    return role && role->isUnHappy();
}

bool RoleFSM::IsHangry() const {
    return role && role->isHangry();
}

RoleState RoleFSM::GetRandomNormalState(RoleState lastState) {
    if (!guideDone) {
        // Read from the saved data until it is true, then remembered, so later picks skip the
        // lookup.
        guideDone = DataUtil::GetBool("isGuideAll");
        if (!guideDone) return RoleState::Idle;
    }
    auto& rnd = engine::Runtime::Current().random();
    // The pool has indices 0 to 12, so 13 must act as an exclusive bound. The redraw below ends
    // only because the pool holds more than one distinct state; a last state outside it accepts
    // the first draw.
    RoleState pick = randomStates[rnd.Range(0, 13)];
    while (pick == lastState) pick = randomStates[rnd.Range(0, 13)];
    return pick;
}

void RoleFSM::ChangeRanomState() {
    // Refuses without a word. A normal state asks again on its next update, but a single call from
    // elsewhere is simply lost.
    if (RoleLinks::IsClockPopShowing() || isRound() || isJump()) return;
    RoleState target;
    // The order is the priority: an open editor or skin screen holds her at Idle before mood or
    // chance count. With no current state, Cast stands in as the last one; it is not in the pool,
    // so no action is excluded.
    if (SkinManager::isEditor || SkinManager::isUIShow)
        target = RoleState::Idle;
    else if (role && role->isUnHappy())
        target = RoleState::UnHappy;
    else if (role && role->isHangry())
        target = RoleState::Hangry;
    else
        target = GetRandomNormalState(curState ? curState->stateId : RoleState::Cast);
    ChangeState(target);
}
