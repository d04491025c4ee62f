// The states: the table-driven normal and trigger states, and the states with
// behaviour of their own.
#include "character/role_states.h"

#include <algorithm>

#include "activities/sound/music_manager.h"
#include "character/role.h"
#include "character/role_links.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"

namespace {

using S = RoleState;
using C = StateCheck;
using E = ClipEnd;

}  // namespace

// ---- TableNormalState ----------------------------------------------------------

TableNormalState::TableNormalState(const RoleStateInfo& info)
    : RoleNormalState(info.id), info_(info) {
    // The row is kept by reference, so it has to outlive the state. Only the key, face and
    // auto-change flag are copied into the base fields; check, prop and clip end are read from the
    // row when they are needed.
    key = info.key;
    faceAnimType = info.face;
    autoChange = info.autoChange;
}

void TableNormalState::OnEnter() {
    RoleNormalState::OnEnter();
    if (role) SetStateProp(*role, info_.prop, true);
}

void TableNormalState::OnExit() {
    RoleNormalState::OnExit();
    // Hides the same prop of the row that OnEnter showed, so the two calls stay paired.
    if (role) SetStateProp(*role, info_.prop, false);
}

void TableNormalState::OnUpdate() {
    RoleNormalState::OnUpdate();
    switch (info_.check) {
        case C::MoodEverySecond:
        case C::Eat:
        case C::Unhappy:
        case C::Hangry:
            // OnEnter does not restart this timer, so a new stay goes on from what the last one
            // left. With 0.3 left, a frame of 0.1 returns early at 0.2. Once zero is reached the
            // timer goes back to a full 1, and any overshoot is dropped.
            checkTimer -= DeltaTime();
            if (checkTimer > 0) return;
            checkTimer = 1;
            break;
        default:
            break;
    }
    // Mood, Idle, ShortMood and Music rows get here on every update, the four above about once a
    // second.
    RunCheck(*this, info_.check);
}

// A normal state reacts to RandomChange alone; with any other end value it simply keeps running
// after its clip ends.
void TableNormalState::OnAnimatorComplete() {
    if (info_.end == E::RandomChange)
        EventManager::Send<int>(RoleEvent::ClickRandomState, ConstValue::MainRoleId);
}

// ---- TableTriggerState ---------------------------------------------------------

TableTriggerState::TableTriggerState(const RoleStateInfo& info)
    : RoleTriggerState(info.id), info_(info) {
    key = info.key;
    faceAnimType = info.face;
    autoChange = info.autoChange;
}

// A row with exitOnlyToIdle also refuses a null next state, since there is no Idle to go to.
bool TableTriggerState::OnExitTest(BaseState<RoleState>* next) {
    if (info_.exitOnlyToIdle) return next && next->stateId == S::Idle;
    return true;
}

// Subclasses that override this keep the row's sound only if they call it, as Angry, Wave and
// ChangePaper do. Dance and the eating actions do not.
void TableTriggerState::OnAnimatorStart() {
    PlayStateSound(info_.startSound);
}

// Change only asks: the current state's exit test can refuse, so a subclass must have its flags
// ready before it gets here.
void TableTriggerState::OnAnimatorComplete() {
    switch (info_.end) {
        case E::Idle:
            Change(S::Idle);
            break;
        case E::IdleHook:
            Change(S::Idle);
            // Runs after the change has been asked for, whether or not it was accepted.
            RoleLinks::OnTouchNorra();
            break;
        case E::ToAngry:
            Change(S::Angry);
            break;
        case E::ToAlert:
            Change(S::Alert);
            break;
        case E::RandomChange:
            EventManager::Send<int>(RoleEvent::ClickRandomState, ConstValue::MainRoleId);
            break;
        case E::Nothing:
            break;
    }
}

// ---- Idle ----------------------------------------------------------------------

bool IdleState::OnExitTest(BaseState<RoleState>* next) {
    if (!next) return true;
    switch (next->stateId) {
        // Dancing and eating may start over an open skin screen; every other state waits until it
        // closes.
        case S::Dance:
        case S::EatBread:
        case S::EatApple:
        case S::EatCola:
            return true;
        default:
            return !RoleSkinScreenOpen();
    }
}

// ---- Alert and Kneel -----------------------------------------------------------

void BubbleState::OnUpdate() {
    RoleTriggerState::OnUpdate();
    // Asked again on each update while the alert is off. An Alert state held by the AI talk
    // therefore leaves on the first update after the talk closes.
    if (role && !role->isAlert()) Change(S::Idle);
}

// A null next state counts as Idle. With the bubble open, Alert may go to Kneel or Round and Kneel
// to Alert or Round, while a change from either to Dance is refused until isAlert turns false.
bool BubbleState::OnExitTest(BaseState<RoleState>* next) {
    RoleState to = next ? next->stateId : S::Idle;
    if (stateId == S::Alert) {
        // Comes before the Kneel and Round exception, so the AI talk holds Alert against those two
        // as well.
        if (RoleLinks::IsAiTalkShown()) return false;
        if (to == S::Kneel || to == S::Round) return true;
    } else if (to == S::Alert || to == S::Round) {
        return true;
    }
    return !(role && role->isAlert());
}

// ---- Angry ---------------------------------------------------------------------

void AngryState::OnAnimatorStart() {
    TableTriggerState::OnAnimatorStart();
    if (role) role->SayLanguage("Emmmmm", 3);
}

void AngryState::OnAnimatorComplete() {
    // Hidden before the row's follow-up, so the next state is entered after the hide.
    if (role) role->HideAlert();
    TableTriggerState::OnAnimatorComplete();
}

// ---- Dance ---------------------------------------------------------------------

void DanceState::OnExit() {
    TableTriggerState::OnExit();
    // The cleanup sits in OnExit and not at the clip's end, so a dance broken off by MainBtn or
    // Round also loses its music and effects.
    if (MusicManager::IsInit()) MusicManager::Instance()->StopBgmMusic();
    if (role) role->SetDanceEffectActive(false);
}

bool DanceState::OnExitTest(BaseState<RoleState>* next) {
    RoleState to = next ? next->stateId : S::Idle;
    if (RoleLinks::IsClockPopShowing()) {
        if (to == S::Dance) return true;
        // With the clock pop open, Idle is let in only after the clip has ended, so nothing cuts
        // the dance short.
        return to == S::Idle && danceFinished;
    }
    return to == S::MainBtn || to == S::Round || to == S::Idle;
}

void DanceState::OnAnimatorStart() {
    if (role) {
        role->PlayDanceMusic();
        role->SetDanceEffectActive(true);
    }
    danceFinished = false;
}

void DanceState::OnAnimatorComplete() {
    // Must be set before Change: with the clock pop open, the exit test lets Idle through only
    // when it is true.
    danceFinished = true;
    Change(S::Idle);
    // While the clock pop is still showing, the machine is asked to dance again.
    if (RoleLinks::IsClockPopShowing() && fsm) fsm->WaitDanceAgain(1);
}

// ---- Fall ----------------------------------------------------------------------

bool FallState::OnEnterTest(BaseState<RoleState>* last) {
    if (role && (role->isAlert() || role->isEatting())) return false;
    // With no state before it there is nothing to protect, so the fall is allowed.
    if (!last) return true;
    switch (last->stateId) {
        case S::ChangePaper:
        case S::Dance:
        case S::Enter:
        case S::Leave:
        case S::Round:
            return false;
        default:
            return true;
    }
}

// ---- Wave ----------------------------------------------------------------------

void WaveState::OnAnimatorStart() {
    TableTriggerState::OnAnimatorStart();
    if (role) role->SayText("Hi~", 3);
}

// ---- Leave and Enter -----------------------------------------------------------

void LeaveState::OnEnter() {
    TableTriggerState::OnEnter();
    isEnterLeave = true;
    if (role) {
        role->HideAlert();
        role->SayLanguage("RoleLeaveTips", 3);
    }
    // The flag is static and still true from an earlier leave, so it is cleared on each entry;
    // otherwise Enter could cut the new clip short.
    isAnimComplete = false;
    SubscribeClipHandlers();
    // Stays true while she is away; EnterState::OnEnter clears it.
    DataUtil::SetBool(Role::kIsRoleLeave, true);
    if (role) role->SetPetActive(false);
}

void LeaveState::OnAnimatorComplete() {
    // Refused by the exit test below: the clip counts as finished only after this.
    Change(S::Idle);
    isAnimComplete = true;
    // Sent after the flag is set, so a listener that asks for Enter at once passes the exit test.
    EventManager::Send(RoleEvent::ShakeLeaveComplete);
}

bool LeaveState::OnExitTest(BaseState<RoleState>* next) {
    // Good for one exit: the first test uses the flag up and lets any next state in, even in the
    // middle of the clip.
    if (IsForceBack) {
        IsForceBack = false;
        return true;
    }
    if (!isAnimComplete) return false;
    return next && next->stateId == S::Enter;
}

void LeaveState::OnExit() {
    TableTriggerState::OnExit();
    UnsubscribeClipHandlers();
    if (role) role->SetPetActive(true);
    isEnterLeave = false;
}

void EnterState::OnEnter() {
    TableTriggerState::OnEnter();
    if (role) role->HideAlert();
    animationDone = false;
    // Restarted on each entry. If the clip's end never arrives, OnUpdate finishes the state
    // itself: with frames of 0.5, on the sixth update.
    fallbackTimer = 3;
    DataUtil::SetBool(Role::kIsRoleLeave, false);
}

void EnterState::OnUpdate() {
    TableTriggerState::OnUpdate();
    if (animationDone) return;
    fallbackTimer -= DeltaTime();
    if (fallbackTimer <= 0) OnAnimatorComplete();
}

void EnterState::OnAnimatorComplete() {
    // Set before Change because the exit test returns this flag; it also stops the fallback
    // countdown.
    animationDone = true;
    Change(S::Idle);
}

bool EnterState::OnExitTest(BaseState<RoleState>*) {
    return animationDone;
}

void EnterState::OnExit() {
    TableTriggerState::OnExit();
    // Sent on exit, so it follows both a clip that ended and one the fallback finished.
    EventManager::Send(RoleEvent::ShakeEnterComplete);
}

// ---- ReadBook ------------------------------------------------------------------

bool ReadBookState::OnEnterTest(BaseState<RoleState>*) {
    return !(role && role->isAlert());
}

void ReadBookState::OnEnter() {
    TableNormalState::OnEnter();
    if (!role) return;
    // The member's address serves as the key. It is unique to this state object, so Remove in
    // OnExit takes off just this pair. The handlers capture this and must not outlive the state.
    role->OnAnimationStart.Add(&secondPairKey_, [this] { OnBookClipStart(); });
    role->OnAnimationComplete.Add(&secondPairKey_, [this] { OnBookClipComplete(); });
}

void ReadBookState::OnExit() {
    TableNormalState::OnExit();
    if (!role) return;
    // The second pair goes with the state, so the book never shows in another one.
    role->OnAnimationStart.Remove(&secondPairKey_);
    role->OnAnimationComplete.Remove(&secondPairKey_);
    role->SetBookActive(false);
}

void ReadBookState::OnBookClipStart() {
    if (role) role->SetBookActive(true);
}

// ---- Round ---------------------------------------------------------------------

void RoundState::OnAnimatorComplete() {
    // The row's clip end is not consulted here; the effect, sound and hook follow the request for
    // Idle.
    Change(S::Idle);
    if (role) role->PlayRandomEffect();
    if (MusicManager::IsInit()) MusicManager::Instance()->PlayGold();
    RoleLinks::OnRoundStateComplete();
}

// ---- ChangePaper ---------------------------------------------------------------

void ChangePaperState::OnAnimatorStart() {
    TableTriggerState::OnAnimatorStart();
    if (!role) return;
    // Stops a delay still running from an earlier clip start, so that one does not send its own
    // background change as well.
    delayTween.Kill();
    delayValue = 1.04f;
    // The value falling from 1.04 to 0 only gives the tween something to move. What counts is its
    // completion after kDelayLength, which asks for the next background.
    delayTween = engine::Tweens::To<float>([this] { return delayValue; },
                                           [this](float v) { delayValue = v; }, 0.0f, kDelayLength)
                     .SetTarget(&role->gameObject())
                     .OnComplete([] { EventManager::Send(RoleEvent::SetNextBackground); });
}

// ---- LookAround ----------------------------------------------------------------

void LookAroundState::OnEnter() {
    // Replaces the row's key on each entry, before the base entry runs, so that the base works
    // with the limb chosen last.
    key = new_key;
    TableTriggerState::OnEnter();
}

// ---- LookNewSkin ---------------------------------------------------------------

void LookNewSkinState::OnUpdate() {
    // Skips the base update along with the row's check while the panel is up.
    if (RoleLinks::IsRandomSkinLockPanelShowing()) return;
    TableNormalState::OnUpdate();
}

// ---- eating actions ------------------------------------------------------------

void EatingActionState::SetProp(bool on) {
    if (!role) return;
    switch (stateId) {
        case S::EatBread:
            role->SetBreadActive(on);
            break;
        case S::EatApple:
            role->SetAppleActive(on);
            break;
        case S::EatCola:
            role->SetColaActive(on);
            break;
        default:
            break;
    }
}

bool EatingActionState::OnExitTest(BaseState<RoleState>* next) {
    // While she is eating even Idle is refused; afterwards Idle is the only way out, and a null
    // next state is refused too.
    if (role && role->isEatting()) return false;
    return next && next->stateId == S::Idle;
}

void EatingActionState::OnExit() {
    TableTriggerState::OnExit();
    // Covers an exit before the clip's end; after a normal end it just hides the prop again.
    SetProp(false);
}

void EatingActionState::OnAnimatorStart() {
    SetProp(true);
}

void EatingActionState::OnAnimatorComplete() {
    SetProp(false);
    // The gain is credited only when the clip ends: 10 for bread, 20 for the apple, 5 for the
    // cola.
    RoleLinks::ChangeLuckyChance(luckyChanceGain);
    Change(S::Idle);
}
