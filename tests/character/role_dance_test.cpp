#include <gtest/gtest.h>

#include "character/role_states.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/prefs.h"
#include "tests/character/role_fixture.h"
#include "tools/clock/clock_and_note_ui.h"

namespace {

using RoleDance = RoleFixture;

TEST_F(RoleDance, LoadsTheClipThenTheMusicAndDancesAQuarterSecondLater) {
    role->ChangeStateDance(false);
    EXPECT_TRUE(DataUtil::GetBool(Role::kHaveGuideStopDance, false));
    EXPECT_EQ(State(), RoleState::Idle);
    Frame();  // the clip arrives
    Frame();  // then the music
    ASSERT_TRUE(role->waitingForDance);
    EXPECT_EQ(music->calls, std::vector<std::string>{"SetBgmMusic"});
    Seconds(0.2);
    EXPECT_EQ(State(), RoleState::Idle);
    Seconds(0.1);
    EXPECT_EQ(State(), RoleState::Dance);
    ASSERT_TRUE(role->overrideController);
    auto slot = role->overrideController->Resolve(Role::kDanceSlot);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->name, "Dances/Dance0");
    Frame();
    EXPECT_EQ(animator->currentClip(), "Dances/Dance0");

    ClipStart();
    EXPECT_EQ(music->calls.back(), "PlayBgmMusic");
    for (auto& e : role->danceEffects) EXPECT_TRUE(e->activeSelf());
    // The dance control while she dances stops her, and nothing is loaded.
    role->ChangeStateDance(true);
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_EQ(music->calls.back(), "StopBgmMusic");
    for (auto& e : role->danceEffects) EXPECT_FALSE(e->activeSelf());
    EXPECT_TRUE(rt.resources().PendingLoads().empty());
}

TEST_F(RoleDance, AnUnreadableHintFlagCountsAsNotShownAndTheDanceGoesOn) {
    rt.prefs().SetString(std::string(Role::kHaveGuideStopDance) + "Bool", "sometimes");
    role->ChangeStateDance(false);
    int hints = 0;
    for (auto& e : sent) hints += e.rfind("RoleEvent.ShowAlert", 0) == 0;
    EXPECT_EQ(hints, 1) << "the hint, as on a first dance";
    EXPECT_TRUE(DataUtil::GetBool(Role::kHaveGuideStopDance, false));
    Seconds(0.5);
    EXPECT_EQ(State(), RoleState::Dance);
}

TEST_F(RoleDance, AMissingDanceLeavesHerInIdle) {
    role->roleData->skinData->danceAnim = 77;
    role->ChangeStateDance(false);
    Seconds(1);
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_FALSE(role->waitingForDance);
}

TEST_F(RoleDance, DuringAnAlarmShesDancesAgainAfterOneSecondInIdle) {
    role->ChangeStateDance(false);
    Seconds(0.5);
    ASSERT_EQ(State(), RoleState::Dance);
    ClockAndNoteUI::IsPopShowing = true;
    ClipStart();
    role->ChangeState(RoleState::Idle);  // refused: the clip has not ended
    EXPECT_EQ(State(), RoleState::Dance);
    ClipEnd();
    EXPECT_EQ(State(), RoleState::Idle);
    Seconds(0.9);
    EXPECT_EQ(State(), RoleState::Idle);
    Seconds(0.2);
    EXPECT_EQ(State(), RoleState::Dance);

    // Once the new clip has started, the dance is not finished until it ends.
    ClipStart();
    role->ChangeState(RoleState::Idle);
    EXPECT_EQ(State(), RoleState::Dance);

    // Closing the pop-up within the second leaves her in Idle.
    ClipEnd();
    ClockAndNoteUI::IsPopShowing = false;
    Seconds(2);
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleDance, ADanceEnteredAgainCountsAsFinishedUntilItsNewClipStarts) {
    ClockAndNoteUI::IsPopShowing = true;
    role->ChangeStateDance(false);
    Seconds(0.5);
    ASSERT_EQ(State(), RoleState::Dance);
    ClipStart();
    ClipEnd();  // finished: Idle, and the dance-again timer runs
    ASSERT_EQ(State(), RoleState::Idle);
    Seconds(1.1);
    ASSERT_EQ(State(), RoleState::Dance);
    // Entering did not clear the flag (only the new clip's start does), so Idle is
    // accepted before that clip begins.
    role->ChangeState(RoleState::Idle);
    EXPECT_EQ(State(), RoleState::Idle);
    ClockAndNoteUI::IsPopShowing = false;
}

TEST_F(RoleDance, WithoutAPopUpADanceOnlyGivesWayToIdleMainBtnOrRound) {
    role->ChangeStateDance(false);
    Seconds(0.5);
    ASSERT_EQ(State(), RoleState::Dance);
    for (RoleState s : {RoleState::Jump, RoleState::Fall, RoleState::EatBread, RoleState::Leave}) {
        role->ChangeState(s);
        EXPECT_EQ(State(), RoleState::Dance) << engine::EnumName(s);
    }
    role->ChangeState(RoleState::Round);
    EXPECT_EQ(State(), RoleState::Round);
}

}  // namespace

namespace {

TEST_F(RoleDance, ANewDanceIsStoredLoadedAndStartedThroughTheBus) {
    EventManager::On(RoleEvent::StartDance,
                     EventCallBack<int>([this](int) { role->ChangeStateDance(false); }));
    role->SetDanceAnim(2);
    EXPECT_EQ(role->roleData->skinData->danceAnim, 2);
    Frame();
    Frame();
    EXPECT_TRUE(Sent("RoleEvent.StartDance(9999)"));
    Seconds(0.5);  // the start loads the clip and music again, then dances
    ASSERT_EQ(State(), RoleState::Dance);
    EXPECT_EQ(role->overrideController->Resolve(Role::kDanceSlot)->name, "Dances/Dance2");
}

TEST_F(RoleDance, OfTwoOverlappingStartsTheLastLoadToFinishWins) {
    rt.resources().SetCompletion(engine::LoadCompletion::Manual);
    role->ChangeStateDance(false);
    role->roleData->skinData->danceAnim = 1;
    role->ChangeStateDance(false);
    // Her model's parts may still be loading; only the dance clips count here.
    std::vector<engine::Resources::Pending> pending;
    for (auto& p : rt.resources().PendingLoads())
        if (p.name.rfind("Dances/", 0) == 0) pending.push_back(p);
    ASSERT_EQ(pending.size(), 2u);
    // The second clip arrives first, then the first one.
    rt.resources().CompleteLoad(pending[1].id);
    rt.resources().CompleteLoad(pending[0].id);
    EXPECT_EQ(role->danceClip->name, "Dances/Dance0");
    rt.resources().CompleteAll();  // both musics
    Seconds(0.5);
    ASSERT_EQ(State(), RoleState::Dance);
    EXPECT_EQ(role->overrideController->Resolve(Role::kDanceSlot)->name, "Dances/Dance0");
}

}  // namespace
