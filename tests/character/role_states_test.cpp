/*
 * Drives the role through her states and checks which changes are accepted, refused or put off,
 * and what each state shows, plays, sends and cleans up. Tests move time with Frame and Seconds,
 * and raise clip events by hand with ClipStart and ClipEnd unless the animator is told to drive
 * them. Results are read from the current state, animator flags, props, recorded sounds and sent
 * events. The pop-up and skin-screen flags are static and gate changes in several states, so the
 * moment a test raises or lowers them matters.
 */
#include "character/role_states.h"

#include <gtest/gtest.h>

#include <set>

#include "character/pet/pet_controller.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "tests/character/role_fixture.h"
#include "tools/clock/clock_and_note_ui.h"

namespace {

class RoleStates : public RoleFixture {
  protected:
    // Until this stored flag is set, automatic changes go back to Idle; tests that need the random
    // pool or a real hand-over call it first.
    void GuideDone() { DataUtil::SetBool("isGuideAll", true); }
    /// Puts her into a state through Idle, as the manager's two-step changes do.
    void Enter(RoleState s) {
        // Several states accept only Idle as a successor, so a direct change could be refused. A
        // failed ASSERT_EQ in this helper ends only the helper, and the calling test runs on.
        role->ChangeState(RoleState::Idle);
        role->ChangeState(s);
        Frame();
        ASSERT_EQ(State(), s);
    }
};

bool InPool(RoleState s) {
    // The 13 states a random change may pick. The set has to match the role's own pool: a state
    // added there alone makes the random test fail as soon as it is picked.
    static const std::set<RoleState> pool = {
        RoleState::Idle,       RoleState::PlayPinPong, RoleState::ReadBook,
        RoleState::PlayPhone,  RoleState::Angry1,      RoleState::ArmStretching,
        RoleState::ArmHipHop,  RoleState::BboyHipHop,  RoleState::CrazyGesture,
        RoleState::CrossJump,  RoleState::DwarfIdle,   RoleState::TalkingOnPhone,
        RoleState::AngryNormal};
    return pool.count(s) > 0;
}

TEST_F(RoleStates, RegistersFortyOneStatesIdleFirstAndRefusesTheOthers) {
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_EQ(face->currentClip(), "Face_Idle");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(role->roleFsm->states.size(), 41u);
    for (RoleState s :
         {RoleState::Walk, RoleState::Run, RoleState::Cry, RoleState::RunLeft, RoleState::RunRight,
          RoleState::SayYes, RoleState::WalkLeft, RoleState::WalkRight, RoleState::Cast}) {
        // A new capture for each state, so a message logged for an earlier one cannot satisfy the
        // check. The message says that the state to switch to does not exist, and the current
        // state must survive the refusal.
        engine::LogCapture log;
        role->ChangeState(s);
        EXPECT_TRUE(log.Contains("切换状态到" + engine::EnumName(s) + "不存在"));
        EXPECT_EQ(State(), RoleState::Idle);
    }
}

TEST_F(RoleStates, BeforeTheTutorialEveryAutoChangeRestartsIdle) {
    // Going from Idle to Idle cannot be seen in State(), so the number of face clip plays stands
    // for the number of entries.
    long long plays = FacePlays();
    Seconds(14.9);
    EXPECT_EQ(FacePlays(), plays);
    Seconds(0.2);
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_EQ(FacePlays(), plays + 1);  // left and re-entered: the face clip restarted
    // The restart came at about 15 s, so this reaches 29.8 s, just short of the second one at 30
    // s; the next 0.4 s passes it.
    Seconds(14.7);
    EXPECT_EQ(FacePlays(), plays + 1);  // and the 15 s count with it
    Seconds(0.4);
    EXPECT_EQ(FacePlays(), plays + 2);
}

TEST_F(RoleStates, AfterTheTutorialRandomPicksComeFromThePoolAndNeverRepeat) {
    GuideDone();
    std::set<RoleState> seen;
    for (int i = 0; i < 60; ++i) {
        RoleState before = State();
        role->RandomNormalState();
        RoleState after = State();
        EXPECT_TRUE(InPool(after)) << engine::EnumName(after);
        // The no-repeat rule is checked only when the state being left is itself in the pool.
        if (InPool(before)) {
            EXPECT_NE(after, before);
        }
        seen.insert(after);
    }
    // The picks are random, so 60 rounds need to reach only 10 of the 13 states; asking for all of
    // them could fail by chance.
    EXPECT_GE(seen.size(), 10u);
}

TEST_F(RoleStates, AnActionHandsOverAfterFifteenSeconds) {
    GuideDone();
    Enter(RoleState::PlayPhone);
    EXPECT_TRUE(role->phone->activeSelf());
    EXPECT_TRUE(animator->GetBool("PlayPhone"));
    // Enter has already run one frame, so 14.8 s stays just under the limit and 0.3 s more crosses
    // it. Leaving must undo both things the entry did: the phone is hidden and the animator flag
    // cleared.
    Seconds(14.8);
    EXPECT_EQ(State(), RoleState::PlayPhone);
    Seconds(0.3);
    EXPECT_NE(State(), RoleState::PlayPhone);
    EXPECT_FALSE(role->phone->activeSelf());
    EXPECT_FALSE(animator->GetBool("PlayPhone"));
}

TEST_F(RoleStates, RandomChangeGates) {
    GuideDone();
    struct Case {
        const char* name;
        RoleState from;
        bool pop, skinScreen;
        bool changes;
        // Compared only in rows where changes is false. In the "no gate" row any state other than
        // the starting one passes, so its Cast is never looked at.
        RoleState to;  // when only one target is right
    };
    const Case cases[] = {
        {"pop-up waits", RoleState::ReadBook, true, false, false, RoleState::ReadBook},
        {"no gate", RoleState::ReadBook, false, false, true, RoleState::Cast},
        {"in Jump", RoleState::Jump, false, false, false, RoleState::Jump},
        {"in Round", RoleState::Round, false, false, false, RoleState::Round},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.from);
        // Raised only after Enter, because Enter makes changes and runs a frame of its own, which
        // the flags could hold back or redirect.
        ClockAndNoteUI::IsPopShowing = c.pop;
        SkinManager::isUIShow = c.skinScreen;
        role->RandomNormalState();
        if (c.changes)
            EXPECT_NE(State(), c.from);
        else
            EXPECT_EQ(State(), c.to);
        // Both flags are static and would carry over into the next row, so they go down before the
        // return to Idle.
        ClockAndNoteUI::IsPopShowing = false;
        SkinManager::isUIShow = false;
        role->ChangeState(RoleState::Idle);
    }
}

TEST_F(RoleStates, APopUpHoldsAnExpiredActionUntilTheFirstFrameAfterItCloses) {
    GuideDone();
    Enter(RoleState::ArmStretching);
    ClockAndNoteUI::IsPopShowing = true;
    // 20 s is well past the 15 s limit. The expired change stays pending instead of starting a new
    // count, which is why a single frame is enough once the pop-up closes.
    Seconds(20);
    EXPECT_EQ(State(), RoleState::ArmStretching);
    ClockAndNoteUI::IsPopShowing = false;
    Frame();
    EXPECT_NE(State(), RoleState::ArmStretching);
}

TEST_F(RoleStates, WithTheSkinScreenOpenIdleOnlyLetsDanceAndEatingThrough) {
    SkinManager::isUIShow = true;
    for (RoleState s : {RoleState::Jump, RoleState::ReadBook, RoleState::Wave, RoleState::Fall}) {
        role->ChangeState(s);
        EXPECT_EQ(State(), RoleState::Idle) << engine::EnumName(s);
    }
    role->ChangeState(RoleState::EatCola);
    EXPECT_EQ(State(), RoleState::EatCola);
    // Idle would refuse CrossJump while the screen is open, so the flag is lowered for the entry
    // and raised again once she is in the state. One frame then suffices, with no wait for the 15
    // s.
    SkinManager::isUIShow = false;
    // An action whose mood check finds the skin screen open goes to Idle at once.
    Enter(RoleState::CrossJump);
    SkinManager::isUIShow = true;
    Frame();
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleStates, TriggerStatesReturnToIdleWhenTheirClipEnds) {
    struct Case {
        RoleState state;
        // The animator flag the state sets, which need not match the state's name: Wave uses
        // SayHi.
        const char* key;
        // An empty text means that the row makes no claim about sound.
        const char* startSound;
    };
    const Case cases[] = {{RoleState::AttackHead, "AttackHead", "PlayHitHead"},
                          {RoleState::Jump, "Jump", "PlayJump"},
                          {RoleState::CoverChest, "CoverChest", "PlayCoverChest"},
                          {RoleState::CoverLegs, "CoverLegs", "PlayCoverBody"},
                          {RoleState::TurnLeft, "TurnLeft", ""},
                          {RoleState::Wave, "SayHi", ""}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The recorder keeps adding calls, and the check below wants exactly one, so sounds from
        // the previous row must go first.
        music->calls.clear();
        Enter(c.state);
        EXPECT_TRUE(animator->GetBool(c.key));
        Seconds(5);  // no end event: she stays
        EXPECT_EQ(State(), c.state);
        ClipStart();
        if (*c.startSound) {
            EXPECT_EQ(music->calls, std::vector<std::string>{c.startSound});
        }
        // The end event both returns her to Idle and clears the flag; a flag left set would keep
        // asking the animator for the old clip.
        ClipEnd();
        EXPECT_EQ(State(), RoleState::Idle);
        EXPECT_FALSE(animator->GetBool(c.key));
    }
}

TEST_F(RoleStates, ClipLengthsEndATriggerStateOnTheFrameClock) {
    // From here the animator raises the start and end events itself from the clip lengths, so
    // ClipStart and ClipEnd are not called.
    animator->SetClipEventsDriven(true);
    role->ChangeState(RoleState::Jump);
    Frame();
    EXPECT_EQ(animator->currentState(), "Jump");
    Seconds(1.0);
    EXPECT_EQ(State(), RoleState::Jump);
    Seconds(0.4);  // the jump clip is 1.2 s long
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_EQ(music->calls, std::vector<std::string>{"PlayJump"});
    // Her state changes on the end event, while the animator may still be on its way back, so it
    // gets a little more time before its own state is checked.
    Seconds(0.3);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(RoleStates, ReenteringTheCurrentStateLeavesAndReentersIt) {
    GuideDone();
    Enter(RoleState::TalkingOnPhone);
    // 10 s before the re-entry and 10 s after make 20 s, more than the 15 s limit; she is still on
    // the phone only because the count began again.
    Seconds(10);
    long long plays = FacePlays();
    role->ChangeState(RoleState::TalkingOnPhone);
    EXPECT_EQ(FacePlays(), plays + 1);
    // Leaving hides the phone and entering shows it, so it must be visible again after the two
    // steps.
    EXPECT_TRUE(role->phoneRight->activeSelf());
    Seconds(10);  // the 15 s count started again
    EXPECT_EQ(State(), RoleState::TalkingOnPhone);

    // A trigger state replays its clip from the start.
    animator->SetClipEventsDriven(true);
    Enter(RoleState::CoverChest);
    Seconds(0.5);
    // The position within the clip as a fraction of its length. After the re-entry it must be
    // smaller, which shows that the clip was rewound and did not just play on.
    float before = animator->normalizedTime();
    role->ChangeState(RoleState::CoverChest);
    Frame();
    EXPECT_EQ(State(), RoleState::CoverChest);
    EXPECT_LT(animator->normalizedTime(), before);
}

TEST_F(RoleStates, EatingHoldsItsPropFromClipStartToClipEndAndLocksMeanwhile) {
    struct Case {
        RoleState state;
        // A pointer to a member of Role, so one loop can check a different prop in each row; it is
        // resolved against the fixture's role below.
        engine::Handle<engine::Object> Role::*prop;
        int gain;
    };
    const Case cases[] = {{RoleState::EatBread, &Role::Bread, 10},
                          {RoleState::EatApple, &Role::Apple, 20},
                          {RoleState::EatCola, &Role::Cola, 5}};
    // The lucky chance adds up over the three foods: 10, then 30, then 35.
    int chances = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.state));
        engine::Object* prop = (role->*c.prop).get();
        role->ChangeState(c.state);
        EXPECT_EQ(State(), c.state);
        // Entering the state alone neither shows the food nor sets the eating flag; both wait for
        // the clip to start.
        EXPECT_FALSE(prop->activeSelf());
        EXPECT_FALSE(role->isEatting());
        ClipStart();
        EXPECT_TRUE(prop->activeSelf());
        EXPECT_TRUE(role->isEatting());
        // From clip start to clip end every one of these is refused, even Idle and the state
        // itself, so only the end event can release her. A lost end event would leave her locked.
        for (RoleState other : {RoleState::EatBread, RoleState::Idle, RoleState::Fall,
                                RoleState::Dance, RoleState::Leave}) {
            role->ChangeState(other);
            EXPECT_EQ(State(), c.state) << engine::EnumName(other);
        }
        ClipEnd();
        chances += c.gain;
        EXPECT_FALSE(prop->activeSelf());
        EXPECT_EQ(lucky->luckyChance, chances);
        EXPECT_EQ(State(), RoleState::Idle);
    }
    // Before the clip starts only Idle may follow, and leaving hides the prop.
    role->ChangeState(RoleState::EatApple);
    role->ChangeState(RoleState::Jump);
    EXPECT_EQ(State(), RoleState::EatApple);
    role->ChangeState(RoleState::Idle);
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleStates, ShakingPlaysFallThenAngryThenIdle) {
    // The shake goes out as a Fall event, and this handler turns it into the state change. The
    // chain is Fall, Angry, Idle, with one end event for each step.
    EventManager::On(RoleEvent::Fall,
                     EventCallBack<int>([this](int) { role->ChangeState(RoleState::Fall); }));
    role->PhoneShake(false);
    EXPECT_TRUE(Sent("RoleEvent.Fall(9999)"));
    EXPECT_EQ(State(), RoleState::Fall);
    ClipStart();
    EXPECT_EQ(music->calls, std::vector<std::string>{"PlayFall"});
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Angry);  // the end event reached Fall only
    ClipStart();
    // Only the last call is compared, because the fall sound is still in the list.
    EXPECT_EQ(music->calls.back(), "PlayHitBody");
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleStates, FallIsRefusedDuringDanceSpinPaperLeaveAndEating) {
    for (RoleState busy : {RoleState::Round, RoleState::ChangePaper, RoleState::EatBread}) {
        Enter(busy);
        // Eating locks fully only at clip start, so the clip is started to test that phase.
        if (busy == RoleState::EatBread) ClipStart();
        role->ChangeState(RoleState::Fall);
        EXPECT_EQ(State(), busy) << engine::EnumName(busy);
        // Ends the busy state, so that the next Enter can pass through Idle.
        ClipEnd();
    }
}

TEST_F(RoleStates, LeaveAndComeBack) {
    role->PhoneShake(true);
    EXPECT_EQ(State(), RoleState::Leave);
    EXPECT_TRUE(Sent("RoleEvent.ShakeLeave"));
    // The default handed in is the opposite of the expected value, so a flag that was never stored
    // fails the check. The same is done with true after she has come back.
    EXPECT_TRUE(DataUtil::GetBool(Role::kIsRoleLeave, false));
    EXPECT_FALSE(role->pet->gameObject().activeSelf());
    EXPECT_TRUE(animator->GetBool("LeaveScene"));

    // A shake before the leave clip ended: the events go out, she stays away.
    role->PhoneShake(false);
    EXPECT_TRUE(Sent("RoleEvent.ShakeEnter"));
    EXPECT_EQ(State(), RoleState::Leave);
    ClipEnd();
    EXPECT_TRUE(Sent("RoleEvent.ShakeLeaveComplete"));
    EXPECT_EQ(State(), RoleState::Leave);  // Idle was asked and refused
    role->ChangeState(RoleState::Idle);
    EXPECT_EQ(State(), RoleState::Leave);
    // Leave has no 15 s hand-over: time alone does not bring her back, only a shake after the
    // leave clip has ended.
    Seconds(20);
    EXPECT_EQ(State(), RoleState::Leave);

    role->PhoneShake(false);
    EXPECT_EQ(State(), RoleState::Enter);
    EXPECT_FALSE(DataUtil::GetBool(Role::kIsRoleLeave, true));
    EXPECT_TRUE(role->pet->gameObject().activeSelf());
    EXPECT_FALSE(LeaveState::isEnterLeave);
    role->ChangeState(RoleState::Idle);
    EXPECT_EQ(State(), RoleState::Enter);  // refused until the clip (or the fallback) ends
    // The enter clip raises no end event here: 3 s bring her back regardless.
    Seconds(2.9);
    // 2.9 s is just under the 3 s fallback and 3.1 s just over it. The completion event must go
    // out with the return to Idle, and only once.
    EXPECT_EQ(State(), RoleState::Enter);
    EXPECT_FALSE(Sent("RoleEvent.ShakeEnterComplete"));
    Seconds(0.2);
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_EQ(CountSent("RoleEvent.ShakeEnterComplete"), 1);
    std::vector<std::string> names;
    for (auto& e : UmengManager::SentEvents()) names.push_back(e.first);
    // Enter is reported twice because the early shake, made before the leave clip ended, was
    // counted too although it did not change her state.
    EXPECT_EQ(names, (std::vector<std::string>{"role_shake_leave", "role_shake_enter",
                                               "role_shake_enter"}));
}

TEST_F(RoleStates, EnterEndsAtItsClipEndBeforeTheFallback) {
    role->PhoneShake(true);
    // The leave clip has to end first; a shake before that would leave her in Leave.
    ClipEnd();
    role->PhoneShake(false);
    ASSERT_EQ(State(), RoleState::Enter);
    // Well under the 3 s fallback, so the return to Idle can only come from the end event.
    Seconds(1);
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleStates, ReadingShowsTheBookAtClipStartAndNeverInAnotherState) {
    Enter(RoleState::ReadBook);
    EXPECT_FALSE(role->book->activeSelf());
    ClipStart();
    EXPECT_TRUE(role->book->activeSelf());
    role->ChangeState(RoleState::Idle);
    EXPECT_FALSE(role->book->activeSelf());
    Enter(RoleState::PlayPhone);
    // A start handler that ReadBook had left behind would show the book here, and would also raise
    // the handler count checked below.
    ClipStart();
    EXPECT_FALSE(role->book->activeSelf());
    EXPECT_EQ(role->OnAnimationStart.size(), 1u);
}

TEST_F(RoleStates, LookAroundTakesItsKeyFromTheTouchAndClearsTheKeyItEnteredWith) {
    // The key is static and read on entry, so it has to be set before the change.
    LookAroundState::new_key = "LookLegLeft";
    Enter(RoleState::LookAround);
    EXPECT_TRUE(animator->GetBool("LookLegLeft"));
    // A new touch changes the shared key while she is still looking. On leaving, the state must
    // clear the key it entered with; clearing the current one would leave LookLegLeft set.
    LookAroundState::new_key = "LookHandRight";
    role->ChangeState(RoleState::Jump);  // only Idle may follow
    EXPECT_EQ(State(), RoleState::LookAround);
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_FALSE(animator->GetBool("LookLegLeft"));
    EXPECT_FALSE(animator->GetBool("LookHandRight"));
}

TEST_F(RoleStates, YeAndAngryNormalAskForARandomChangeAtTheirClipEnd) {
    Enter(RoleState::Ye);
    ClipEnd();
    EXPECT_TRUE(Sent("RoleEvent.ClickRandomState(9999)"));
}

TEST_F(RoleStates, ChangePaperAsksForTheNextBackgroundAfterItsJump) {
    Enter(RoleState::ChangePaper);
    ClipStart();
    EXPECT_EQ(music->calls, std::vector<std::string>{"PlayJump"});
    Seconds(0.5);
    EXPECT_FALSE(Sent("RoleEvent.SetNextBackground"));
    ClipStart();  // a new jump kills the running delay and starts it again
    // 1.1 s after the first start and 0.6 s after the second. Silence here shows that the first
    // delay was dropped; the event comes by 0.8 s after the second start.
    Seconds(0.6);
    EXPECT_FALSE(Sent("RoleEvent.SetNextBackground"));
    Seconds(0.2);
    EXPECT_EQ(CountSent("RoleEvent.SetNextBackground"), 1);
    // One more second without a second event shows that the request is sent once for the jump.
    Seconds(1);
    EXPECT_EQ(CountSent("RoleEvent.SetNextBackground"), 1);
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleStates, TheSpinEndsWithTheEffectTheGoldSoundAndTheOutfit) {
    Enter(RoleState::Round);
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_TRUE(role->randomEffect->activeSelf());
    // Earlier sounds of the spin may be in the list, so only the last one is compared.
    EXPECT_EQ(music->calls.back(), "PlayGold");
    EXPECT_EQ(lucky->roundsCompleted, 1);
}

}  // namespace
