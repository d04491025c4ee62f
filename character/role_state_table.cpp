// The state table, the factory that makes each state from its row, and the
// table-driven parts of a state: its check, its sound and its prop.
#include <algorithm>

#include "activities/sound/music_manager.h"
#include "character/role.h"
#include "character/role_links.h"
#include "character/role_states.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"

namespace {

using S = RoleState;
using F = FaceAnimType;
using C = StateCheck;
using P = StateProp;
using N = StateSound;
using E = ClipEnd;
// Names for the second column, which fills RoleStateInfo::normal. CreateRoleState reads it to
// choose between TableNormalState and TableTriggerState for states without a class of their own.
constexpr bool kNormal = true, kTrigger = false;

// Value, kind, key, face clip, auto, check, prop, clip-start sound, clip end,
// exit only to Idle, registration order.
constexpr std::array<RoleStateInfo, kRoleStateCount> kTable{{
    {S::Idle, kNormal, "", F::Face_Idle, true, C::Idle, P::None, N::None, E::Nothing, false, 1},
    {S::Walk, kNormal, "Walk", F::Face_Run, true, C::Mood, P::None, N::None, E::Nothing, false, 0},
    {S::Run, kNormal, "Run", F::Face_Run, true, C::ShortMood, P::None, N::None, E::Nothing, false,
     0},
    {S::Eat, kNormal, "Eat", F::Face_NewEat, false, C::Eat, P::Food, N::None, E::Nothing, false, 2},
    {S::PlayPhone, kNormal, "PlayPhone", F::Face_PlayPhone, true, C::Mood, P::Phone, N::None,
     E::Nothing, false, 4},
    {S::MusicDance, kNormal, "MusicDance", F::Face_Wink, false, C::Music, P::None, N::None,
     E::Nothing, false, 3},
    {S::Alert, kTrigger, "Alert", F::Face_Talk, false, C::None, P::None, N::None, E::Idle, false,
     7},
    {S::Angry, kTrigger, "Angry", F::Face_Angry, true, C::None, P::None, N::HitBody, E::IdleHook,
     false, 9},
    {S::AttackHead, kTrigger, "AttackHead", F::Face_AttackHead, true, C::None, P::None, N::HitHead,
     E::IdleHook, false, 10},
    {S::Cry, kTrigger, "Cry", F::Face_Cry, true, C::None, P::None, N::None, E::Idle, false, 0},
    {S::Dance, kTrigger, "Dance", F::Face_Wink, true, C::None, P::None, N::None, E::Idle, false,
     11},
    {S::Fall, kTrigger, "Fall", F::Face_Fall, true, C::None, P::None, N::Fall, E::ToAngry, false,
     12},
    {S::Jump, kTrigger, "Jump", F::Face_Jump, true, C::None, P::None, N::Jump, E::IdleHook, true,
     13},
    {S::RunLeft, kTrigger, "RunLeft", F::Face_Run_L, true, C::None, P::None, N::None, E::Idle,
     false, 0},
    {S::RunRight, kTrigger, "RunRight", F::Face_Run_R, true, C::None, P::None, N::None, E::Idle,
     false, 0},
    {S::SayYes, kTrigger, "SayYes", F::Face_SayYes, true, C::None, P::None, N::None, E::Idle, false,
     0},
    {S::WalkLeft, kTrigger, "WalkLeft", F::Face_Walk_L, true, C::None, P::None, N::None, E::Idle,
     false, 0},
    {S::WalkRight, kTrigger, "WalkRight", F::Face_Walk_R, true, C::None, P::None, N::None, E::Idle,
     false, 0},
    {S::Wave, kTrigger, "SayHi", F::Face_SayHi, true, C::None, P::None, N::None, E::Idle, false,
     20},
    {S::Kneel, kTrigger, "Kneel", F::Face_Kneel, false, C::None, P::None, N::None, E::Idle, false,
     18},
    {S::Leave, kTrigger, "LeaveScene", F::Face_Disappear, false, C::None, P::None, N::None, E::Idle,
     false, 21},
    {S::Enter, kTrigger, "EnterScene", F::Face_Appear, true, C::None, P::None, N::None, E::Idle,
     false, 22},
    {S::AiTalk, kTrigger, "Alert", F::Face_Talk, false, C::None, P::None, N::None, E::Idle, false,
     8},
    {S::PlayPinPong, kNormal, "PlayPinPong", F::Face_Idle, true, C::MoodEverySecond, P::PinPong,
     N::None, E::Nothing, false, 5},
    {S::ReadBook, kNormal, "ReadBook", F::Face_PlayPhone, true, C::MoodEverySecond, P::None,
     N::None, E::Nothing, false, 6},
    {S::Round, kTrigger, "Round", F::Face_Jump, true, C::None, P::None, N::Jump, E::Idle, false,
     23},
    {S::MainBtn, kTrigger, "SayHi", F::Face_SayHi, true, C::None, P::None, N::None, E::ToAlert,
     false, 19},
    {S::UnHappy, kNormal, "UnHappy", F::Face_Cry, false, C::Unhappy, P::None, N::None, E::Nothing,
     false, 24},
    {S::Hangry, kNormal, "Hangry", F::Face_Angry, false, C::Hangry, P::None, N::None, E::Nothing,
     false, 25},
    {S::EatBread, kTrigger, "EatBread", F::Face_NewEat, true, C::None, P::None, N::None, E::Idle,
     false, 26},
    {S::EatApple, kTrigger, "EatApple", F::Face_EatApple, true, C::None, P::None, N::None, E::Idle,
     false, 27},
    {S::EatCola, kTrigger, "EatCola", F::Face_Drinking, true, C::None, P::None, N::None, E::Idle,
     false, 28},
    {S::ChangePaper, kTrigger, "ChangePaper", F::Face_Jump, true, C::None, P::None, N::Jump,
     E::Idle, true, 14},
    {S::Ye, kNormal, "Ye", F::Face_Smile, true, C::Mood, P::None, N::None, E::RandomChange, false,
     29},
    {S::Angry1, kNormal, "Angry1", F::Face_Angry, true, C::Mood, P::None, N::None, E::Nothing,
     false, 32},
    {S::ArmStretching, kNormal, "ArmStretching", F::Face_Idle, true, C::Mood, P::None, N::None,
     E::Nothing, false, 33},
    {S::ArmHipHop, kNormal, "ArmHipHop", F::Face_Idle, true, C::Mood, P::None, N::None, E::Nothing,
     false, 34},
    {S::BboyHipHop, kNormal, "BboyHipHop", F::Face_Idle, true, C::Mood, P::None, N::None,
     E::Nothing, false, 35},
    {S::CrazyGesture, kNormal, "CrazyGesture", F::Face_Idle, true, C::Mood, P::None, N::None,
     E::Nothing, false, 36},
    {S::CrossJump, kNormal, "CrossJump", F::Face_Idle, true, C::Mood, P::None, N::None, E::Nothing,
     false, 37},
    {S::DwarfIdle, kNormal, "DwarfIdle", F::Face_Idle, true, C::Mood, P::None, N::None, E::Nothing,
     false, 38},
    {S::LookAround, kTrigger, "", F::Face_Idle, true, C::None, P::None, N::None, E::IdleHook, true,
     15},
    {S::TalkingOnPhone, kNormal, "TalkingOnPhone", F::Face_Idle, true, C::Mood, P::PhoneRight,
     N::None, E::Nothing, false, 39},
    {S::Cast, kNormal, "Cast", F::Face_Smile_Cast, true, C::Mood, P::None, N::None, E::Nothing,
     false, 0},
    {S::AngryNormal, kNormal, "AngryNormal", F::Face_Angry, true, C::Mood, P::None, N::None,
     E::RandomChange, false, 40},
    {S::LookNewSkin, kNormal, "LookAround", F::Face_Idle, true, C::Mood, P::None, N::None,
     E::Nothing, false, 41},
    {S::TurnRight, kTrigger, "TurnRight", F::Face_Jump, true, C::None, P::None, N::None,
     E::IdleHook, true, 17},
    {S::TurnLeft, kTrigger, "TurnLeft", F::Face_Jump, true, C::None, P::None, N::None, E::IdleHook,
     true, 16},
    {S::CoverChest, kTrigger, "CoverChest", F::Face_Shy, true, C::None, P::None, N::CoverChest,
     E::IdleHook, false, 30},
    {S::CoverLegs, kTrigger, "CoverLegs", F::Face_Shy, true, C::None, P::None, N::CoverBody,
     E::IdleHook, false, 31},
}};

// Row i is the state of value i, for every state and no value past the last; each
// registered state has a place of its own, Idle the first.
constexpr bool EachRowAtItsValue() {
    // RoleStateInfoOf uses the state's value as the index without searching, so a row in the wrong
    // place would give a state another one's clip, sound and prop. Eat, for example, is in row 3
    // and must have the value 3.
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i || !engine::EnumIsNamed(kTable[i].id))
            return false;
    // The value after the last row must have no name. A state added to the end of the enum without
    // a row makes this false and stops the build.
    return !engine::EnumIsNamed(static_cast<RoleState>(kRoleStateCount));
}
constexpr bool EachRegistrationPlaceOnce() {
    // Each pair of rows is compared once. Place 0 means not registered and may repeat, as for
    // Walk, Run and Cry; two rows that both had 12 would fail.
    for (std::size_t i = 0; i < kTable.size(); ++i)
        for (std::size_t j = i + 1; j < kTable.size(); ++j)
            if (kTable[i].order > 0 && kTable[i].order == kTable[j].order) return false;
    // Place 1 is the lowest that is registered, so this puts Idle at the front of the list
    // CreateRegisteredRoleStates returns.
    return kTable[static_cast<std::size_t>(RoleState::Idle)].order == 1;
}
static_assert(EachRowAtItsValue(), "the state table needs one row per state, in value order");
static_assert(EachRegistrationPlaceOnce(), "two states share a registration place");

// Returns the base pointer, so the cases of CreateRoleState all give the same type. The class is
// built without arguments: unlike the table-driven classes, it is not handed its row here.
template <class T>
std::shared_ptr<RoleAnimatorState> Make() {
    return std::make_shared<T>();
}

}  // namespace

const std::array<RoleStateInfo, kRoleStateCount>& RoleStateTable() {
    return kTable;
}

const RoleStateInfo& RoleStateInfoOf(RoleState id) {
    // The index is not checked at run time, so the id must be a real RoleState. A number cast to
    // the enum from outside the table would read past the array.
    return kTable[static_cast<size_t>(id)];
}

std::shared_ptr<RoleAnimatorState> CreateRoleState(RoleState id) {
    // States with a class of their own are listed here; the others fall through to their table
    // row. A new class has no effect until it has a case.
    switch (id) {
        case S::Idle:
            return Make<IdleState>();
        case S::Walk:
            return Make<WalkState>();
        case S::Cry:
            return Make<CryState>();
        case S::Alert:
            return Make<AlertState>();
        case S::Kneel:
            return Make<KneelState>();
        case S::Angry:
            return Make<AngryState>();
        case S::Dance:
            return Make<DanceState>();
        case S::Fall:
            return Make<FallState>();
        case S::Wave:
            return Make<WaveState>();
        case S::Leave:
            return Make<LeaveState>();
        case S::Enter:
            return Make<EnterState>();
        case S::ReadBook:
            return Make<ReadBookState>();
        case S::Round:
            return Make<RoundState>();
        case S::ChangePaper:
            return Make<ChangePaperState>();
        case S::LookAround:
            return Make<LookAroundState>();
        case S::LookNewSkin:
            return Make<LookNewSkinState>();
        case S::EatBread:
            return Make<EatBreadState>();
        case S::EatApple:
            return Make<EatAppleState>();
        case S::EatCola:
            return Make<EatColaState>();
        default:
            break;
    }
    // Jump has no case and is a trigger, so it becomes a TableTriggerState with the jump sound;
    // Run is normal and becomes a TableNormalState with the ShortMood check. The row lives in the
    // constant table for the whole run, so a state may keep a reference to it.
    const RoleStateInfo& info = RoleStateInfoOf(id);
    if (info.normal) return std::make_shared<TableNormalState>(info);
    return std::make_shared<TableTriggerState>(info);
}

std::vector<std::shared_ptr<RoleAnimatorState>> CreateRegisteredRoleStates() {
    std::vector<const RoleStateInfo*> rows;
    // Rows with place 0, such as Walk and Cast, are left out; CreateRoleState can still make them
    // one at a time. The pointers stay valid because the table never moves.
    for (auto& r : kTable)
        if (r.order > 0) rows.push_back(&r);
    // The places differ, which is checked at compile time, so the result has one possible order
    // even though std::sort is not stable: Idle 1, Eat 2, MusicDance 3, PlayPhone 4 and so on.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<std::shared_ptr<RoleAnimatorState>> out;
    for (auto* r : rows) out.push_back(CreateRoleState(r->id));
    return out;
}

// ---- checks, sounds, props -----------------------------------------------------

void RunCheck(RoleAnimatorState& state, StateCheck check) {
    // Makes at most one state change per call: every path ends after its first change. Without a
    // state machine, or with the check None, nothing happens.
    RoleFSM* fsm = state.fsm;
    if (!fsm || check == C::None) return;
    auto change = [fsm](RoleState s) { fsm->ChangeState(s); };
    // Idle is kept out of the skin screen rule below, which would only send it to itself. With
    // isEditor and isUIShow set but no clock pop-up, it goes on to the switch.
    if (check == C::Idle) {
        // Skipped only when every one of these shows at once.
        if (SkinManager::isEditor && SkinManager::isUIShow && RoleLinks::IsClockPopShowing())
            return;
    } else if (RoleSkinScreenOpen()) {
        // For the other checks an open skin screen comes before mood, music and charging: she goes
        // to Idle even if she is unhappy.
        change(S::Idle);
        return;
    }
    switch (check) {
        case C::Idle:
        case C::Mood:
        // MoodEverySecond takes the same decision as Mood; nothing here measures time, so the
        // interval is up to the caller. The first true condition wins: with music playing while
        // charging she dances, and with charging alone she eats.
        case C::MoodEverySecond:
            if (fsm->IsUnHappy())
                change(S::UnHappy);
            else if (fsm->IsHangry())
                change(S::Hangry);
            else if (fsm->isMusicPlaying())
                change(S::MusicDance);
            else if (fsm->isCharging())
                change(S::Eat);
            break;
        // Used by Run: music and charging do not interrupt it, only the two moods do.
        case C::ShortMood:
            if (fsm->IsUnHappy())
                change(S::UnHappy);
            else if (fsm->IsHangry())
                change(S::Hangry);
            break;
        // Charging is what keeps her eating, so its end leads to Idle. While it lasts and nothing
        // stronger applies, no change is requested and the state simply goes on.
        case C::Eat:
            if (fsm->IsUnHappy())
                change(S::UnHappy);
            else if (fsm->IsHangry())
                change(S::Hangry);
            else if (fsm->isMusicPlaying())
                change(S::MusicDance);
            else if (!fsm->isCharging())
                change(S::Idle);
            break;
        // When the music stops she goes straight to Eat if the phone is charging, without passing
        // through Idle; otherwise she goes to Idle.
        case C::Music:
            if (fsm->IsUnHappy())
                change(S::UnHappy);
            else if (fsm->IsHangry())
                change(S::Hangry);
            else if (!fsm->isMusicPlaying())
                change(fsm->isCharging() ? S::Eat : S::Idle);
            break;
        // Only the mood's own condition is looked at. Once it has passed she goes to Idle, whose
        // check then picks up hunger, music or charging. Hangry works the same way.
        case C::Unhappy:
            if (!fsm->IsUnHappy()) change(S::Idle);
            break;
        case C::Hangry:
            if (!fsm->IsHangry()) change(S::Idle);
            break;
        // None has already returned at the top. It is listed, with no default, so that a
        // compiler's switch warning can point to a StateCheck value added later without a case.
        case C::None:
            break;
    }
}

void PlayStateSound(StateSound sound) {
    // The manager is asked for only after IsInit, so a state entered before the music manager is
    // up stays silent.
    if (sound == N::None || !MusicManager::IsInit()) return;
    MusicManager* m = MusicManager::Instance();
    switch (sound) {
        // Several rows can share a sound: Jump, Round and ChangePaper all use this one. CoverLegs
        // is the row that uses CoverBody.
        case N::Jump:
            m->PlayJump();
            break;
        case N::Fall:
            m->PlayFall();
            break;
        case N::HitBody:
            m->PlayHitBody();
            break;
        case N::HitHead:
            m->PlayHitHead();
            break;
        case N::CoverChest:
            m->PlayCoverChest();
            break;
        case N::CoverBody:
            m->PlayCoverBody();
            break;
        case N::None:
            break;
    }
}

void SetStateProp(Role& role, StateProp prop, bool on) {
    // The same mapping switches a prop on and off, so a state must pass the same prop both times
    // or the first stays visible. PlayPhone uses Phone and TalkingOnPhone uses PhoneRight, which
    // are separate switches on her.
    switch (prop) {
        case P::Food:
            role.SetFoodActive(on);
            break;
        case P::Phone:
            role.SetPhoneActive(on);
            break;
        case P::PinPong:
            role.SetPinPongActive(on);
            break;
        case P::PhoneRight:
            role.SetPhoneRightActive(on);
            break;
        case P::None:
            break;
    }
}

bool RoleSkinScreenOpen() {
    // One of the two flags is enough here, while the Idle check in RunCheck wants both and the
    // clock pop-up as well. With only isUIShow set, a walking character is sent to Idle, but Idle
    // itself still follows her mood.
    return SkinManager::isEditor || SkinManager::isUIShow;
}
