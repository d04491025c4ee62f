/*
 * Checks when her speech bubble may show and what it does to her state. A bubble that asks
 * something moves her to Alert or Kneel and lets her go back to Idle once it has closed, whereas a
 * talking bubble leaves her state alone. Requests go in through ShowAlert and SayText, and the
 * results are read from the bubble and from State. Closing takes time, so the tests let some pass
 * after an answer.
 */
#include <gtest/gtest.h>

#include "character/model/alert_data.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/role_event.h"
#include "tests/character/role_fixture.h"
#include "tools/alert/alert_ui.h"

namespace {

class RoleBubble : public RoleFixture {
  protected:
    AlertUI* Bubble() { return role->alert.get(); }
    // The kneel flag chooses the state a shown question leads to: Kneel when set, Alert otherwise.
    static std::shared_ptr<AlertData> Ask(AlertType type, bool kneel = false) {
        auto d = AlertData::Get();
        d->alertType = type;
        d->text = "Shall we?";
        d->isKneel = kneel;
        return d;
    }
    void Dance() {
        role->ChangeStateDance(false);
        Seconds(0.5);
        ASSERT_EQ(State(), RoleState::Dance);
    }
};

TEST_F(RoleBubble, SheHasABubbleFromTheStart) {
    ASSERT_TRUE(Bubble());
    EXPECT_FALSE(role->isAlert());
}

TEST_F(RoleBubble, AnAskingBubbleSendsHerToAlertUntilItCloses) {
    role->ShowAlert(Ask(AlertType::OK));
    EXPECT_EQ(State(), RoleState::Alert);
    EXPECT_TRUE(role->isAlert());
    EXPECT_EQ(Bubble()->text(), "Shall we?");
    // While it shows only Kneel and Round may follow.
    for (RoleState s : {RoleState::Idle, RoleState::Jump, RoleState::EatBread}) {
        role->ChangeState(s);
        EXPECT_EQ(State(), RoleState::Alert) << engine::EnumName(s);
    }
    // A second bubble is dropped while one asks.
    role->ShowAlert(Ask(AlertType::OK_AND_CANCEL, true));
    // The dropped question had the kneel flag set, so had it been taken she would be in Kneel now.
    EXPECT_EQ(State(), RoleState::Alert);
    Bubble()->OnClickOk();
    // Half of the closing delay: the answer is given, but the bubble is not closed yet.
    Seconds(0.05);
    EXPECT_EQ(State(), RoleState::Alert);
    Seconds(0.1);  // closed 0.1 s after the answer; the state sees it the next frame
    EXPECT_EQ(State(), RoleState::Idle);
}

TEST_F(RoleBubble, AKneelingBubbleReturnsHerToIdleWhateverTheAnswer) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        bool answered = false;
        auto d = Ask(AlertType::OK_AND_CANCEL, true);
        d->OnClick = [&answered](bool) { answered = true; };
        role->ShowAlert(d);
        EXPECT_EQ(State(), RoleState::Kneel);
        ok ? Bubble()->OnClickOk() : Bubble()->OnClickCancel();
        EXPECT_TRUE(answered);  // the producer's handler still runs
        Seconds(0.2);
        EXPECT_EQ(State(), RoleState::Idle);
    }
}

TEST_F(RoleBubble, TheGateDropsBubblesWhileAwayOrWithTheSkinScreensOpen) {
    struct Case {
        const char* name;
        bool editor, skinScreen, away;
    };
    // The away case stands last because nothing in the loop brings her back.
    const Case cases[] = {{"editor", true, false, false},
                          {"skin screen", false, true, false},
                          {"away", false, false, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinManager::isEditor = c.editor;
        SkinManager::isUIShow = c.skinScreen;
        if (c.away) {
            role->PhoneShake(true);
            Bubble()->Hide();  // the leave tip she says on her way out
        }
        // Taken after she has been sent away, so that change is not mistaken for an effect of the
        // bubbles.
        RoleState before = State();
        role->ShowAlert(Ask(AlertType::OK));
        role->SayText("hello", 3);
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(Bubble()->visible());
        // These flags are static and would otherwise still be set in the next case and in later
        // tests.
        SkinManager::isEditor = SkinManager::isUIShow = false;
    }
}

TEST_F(RoleBubble, WhileSheDancesOnlyTalkingBubblesShowAndTheDanceGoesOn) {
    Dance();
    role->ShowAlert(Ask(AlertType::OK_AND_CANCEL));
    EXPECT_EQ(State(), RoleState::Dance);
    EXPECT_FALSE(Bubble()->visible());
    role->SayText("la la", 3);
    EXPECT_EQ(State(), RoleState::Dance);
    EXPECT_TRUE(Bubble()->visible());
    EXPECT_EQ(Bubble()->text(), "la la");
}

TEST_F(RoleBubble, StatesSpeakAtTheirClipStart) {
    role->ChangeState(RoleState::Wave);
    // The greeting belongs to the start of the clip, so the state change alone is not enough to
    // test it.
    ClipStart();
    EXPECT_TRUE(Bubble()->visible());
    EXPECT_EQ(Bubble()->text(), "Hi~");
    EXPECT_EQ(State(), RoleState::Wave);  // a talking bubble changes no state
    Seconds(3.1);
    EXPECT_FALSE(Bubble()->visible());

    // Leaving speaks on entry, although the gate refuses bubbles while she is away:
    // the state is not yet current while it enters.
    ClipEnd();
    role->PhoneShake(true);
    EXPECT_TRUE(Bubble()->visible());
    EXPECT_FALSE(Bubble()->text().empty());
}

TEST_F(RoleBubble, TheStopDanceHintIsSentOncePerInstallation) {
    int before = 0;
    // rfind with position 0 matches only at the start of the text, so this counts the entries that
    // begin with the event name.
    for (auto& s : sent) before += s.rfind("RoleEvent.ShowAlert", 0) == 0;
    role->ChangeStateDance(false);
    Seconds(0.5);
    // The second dance must add no hint, so the difference stays at the one from the first.
    role->ChangeStateDance(true);
    role->ChangeStateDance(false);
    int after = 0;
    for (auto& s : sent) after += s.rfind("RoleEvent.ShowAlert", 0) == 0;
    EXPECT_EQ(after - before, 1);
}

}  // namespace
