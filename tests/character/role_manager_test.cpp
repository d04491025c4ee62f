/*
 * Checks her manager as the link between the event bus, touches, the screen status and the
 * character herself. Most tests start the app through the harness, send an event or tap a body
 * part, run a few frames and look at her state, her bubble and the recorded events. Events carry a
 * character id, and the manager acts on those for the main character. Clip starts and ends are
 * fired by the tests, so an action lasts until a test ends it. The last tests cover the manager's
 * subscriptions and the way a stored dance choice reaches her.
 */
#include "character/role_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "character/face_controller.h"
#include "character/model/alert_data.h"
#include "character/mouse_controller.h"
#include "character/role_states.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/ar_event.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"
#include "tests/support/app_harness.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_ui.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The whole app started as the live wallpaper (this app is the selected one), with
// the character made by her manager. Clip events are fired by hand.
class RoleApp : public ::testing::Test {
  protected:
    AppHarness h;
    std::shared_ptr<host::SimulatedAndroidHost> host = host::SimulatedAndroidHost::Default();
    Role* role = nullptr;
    engine::Animator* animator = nullptr;

    // The order matters: the wallpaper is marked as set before the app is built, and her manager
    // is asked for only after the base layer has reported itself ready and two more frames have
    // run.
    void SetUp() override {
        MLog::SetLogger(true, true, true);
        host->SetWallpaperSet(true);
        h.Build();
        ASSERT_TRUE(h.FramesUntil("LoadingEvent.BaseLayerInit()"));
        h.Frames(2);
        ASSERT_TRUE(RoleManager::IsInit());
        role = RoleManager::Instance()->mainRole();
        ASSERT_NE(role, nullptr);
        animator = role->animator.get();
        ASSERT_NE(animator, nullptr);
        // From here on a clip neither starts nor ends an action by itself; the tests fire
        // OnAnimationStart and OnAnimationComplete.
        animator->SetClipEventsDriven(false);
        ASSERT_EQ(State(), RoleState::Idle);
        // Events sent during the start are dropped, so a test's counts begin at zero.
        h.events.clear();
    }

    // Cast stands for having no state at all. No test here expects it, so a missing state fails
    // the comparison.
    RoleState State() const { return role->currentState().value_or(RoleState::Cast); }
    void Send(RoleEvent e, int id = ConstValue::MainRoleId) { EventManager::Send<int>(e, id); }
    void ClipEnd() { animator->FireEvent("OnAnimationComplete"); }
    AlertUI* Bubble() const { return role->alert.get(); }
    long long FacePlays() const { return role->face->faceAnimation->playCount(); }

    // Takes the middle of the part's box in the world and projects it to the screen. The part must
    // be a child of Skeleton with a BoxCollider. The point holds for her present pose and place,
    // so ask again after she moves.
    Vector2 ScreenOf(const std::string& part) {
        engine::Object* o = role->gameObject().Find("Skeleton/" + part);
        auto* box = o->GetComponent<engine::BoxCollider>();
        Vector3 c = (box->worldMin() + box->worldMax()) * 0.5f;
        Vector3 s = engine::Camera::main()->WorldToScreenPoint(c);
        return {s.x, s.y};
    }
    // The tap needs frames to be picked up and turned into an event; three are run before the
    // caller checks.
    void Tap(const std::string& part) {
        engine::Input::Tap(ScreenOf(part));
        h.Frames(3);
    }
    // The record comes from the shared pool and goes back to it when it is sent, so fill in a new
    // one for every send.
    std::shared_ptr<AlertData> Record(AlertType type, const std::string& text, int id = 9999) {
        auto data = AlertData::Get();
        data->id = id;
        data->alertType = type;
        data->text = text;
        return data;
    }
};

TEST_F(RoleApp, EachEventChangesHerOnlyForTheMainCharactersId) {
    struct Case {
        RoleEvent event;
        RoleState expected;
    };
    // Several events lead to a state of another name, such as SayHi to Wave and RandomSkin to
    // Round, so the pairs are written out.
    const Case cases[] = {
        {RoleEvent::AttackHead, RoleState::AttackHead},
        {RoleEvent::SayHi, RoleState::Wave},
        {RoleEvent::CoverChest, RoleState::CoverChest},
        {RoleEvent::CoverLegs, RoleState::CoverLegs},
        {RoleEvent::Angry, RoleState::Angry},
        {RoleEvent::Jump, RoleState::Jump},
        {RoleEvent::LookAroundBody, RoleState::LookAround},
        {RoleEvent::TurnLeft, RoleState::TurnLeft},
        {RoleEvent::TurnRight, RoleState::TurnRight},
        {RoleEvent::Ye, RoleState::Ye},
        {RoleEvent::ChangePaper, RoleState::ChangePaper},
        {RoleEvent::RandomSkin, RoleState::Round},
        {RoleEvent::EatApple, RoleState::EatApple},
        {RoleEvent::ReadBook, RoleState::ReadBook},
        {RoleEvent::PlayPingpong, RoleState::PlayPinPong},
        {RoleEvent::Fall, RoleState::Fall},
        {RoleEvent::LookNewSkin, RoleState::LookNewSkin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.event));
        // Both an Idle request and a clip end come before each case, and the assert below stops
        // the test if she is not back in Idle. No case can then pass on the state left by the one
        // before.
        Send(RoleEvent::Idle);
        ClipEnd();
        h.Frames(1);
        ASSERT_EQ(State(), RoleState::Idle);
        Send(c.event, 1234);  // another character: nothing happens
        h.Frames(1);
        EXPECT_EQ(State(), RoleState::Idle);
        Send(c.event);
        h.Frames(1);
        EXPECT_EQ(State(), c.expected);
        // Let a one-shot action end so that the next case starts from Idle.
        ClipEnd();
        h.Frames(1);
    }
}

TEST_F(RoleApp, ABubbleRecordGoesBackToItsPoolShownOrDropped) {
    // The count can rise by one only if the first record was newly made: one taken from the spares
    // would just bring the count back to where it was.
    size_t spare = AlertData::SpareCount();
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::OK, "other", 1234));
    EXPECT_EQ(AlertData::SpareCount(), spare + 1);
    EXPECT_FALSE(Bubble()->visible());
    EXPECT_EQ(State(), RoleState::Idle);

    auto data = Record(AlertType::OK, "asked");
    // The send is handled before it returns, as no frame runs between it and the checks on the
    // bubble and her state.
    EventManager::Send(RoleEvent::ShowAlert, data);
    EXPECT_EQ(AlertData::SpareCount(), spare + 1);  // the same record came back again
    EXPECT_TRUE(Bubble()->isAlert());
    EXPECT_EQ(Bubble()->text(), "asked");
    EXPECT_EQ(State(), RoleState::Alert);
    EXPECT_EQ(data->text, "");  // reset on the way back: the bubble kept its own copy
}

TEST_F(RoleApp, BubbleDropRulesWhileSheDancesOrIsAway) {
    // The state is set directly, which skips loading a clip and music; only the fact that she
    // dances matters here.
    role->ChangeState(RoleState::Dance);
    h.Frames(1);
    ASSERT_EQ(State(), RoleState::Dance);
    // While she dances a question is dropped, but a record of type NONE, plain talk, is shown.
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::OK_AND_CANCEL, "ask"));
    EXPECT_FALSE(Bubble()->visible());
    EXPECT_EQ(State(), RoleState::Dance);
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::NONE, "talk"));
    EXPECT_TRUE(Bubble()->visible());
    EXPECT_EQ(State(), RoleState::Dance);  // talking does not stop the dance
    Bubble()->Hide();

    // Idle has to come first, because a dance does not give way to Leave directly.
    Send(RoleEvent::Idle);
    Send(RoleEvent::BtnLeave);
    h.Frames(1);
    ASSERT_EQ(State(), RoleState::Leave);
    Bubble()->Hide();  // her own good-bye tip
    // Once she is away even plain talk is dropped, unlike during the dance.
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::NONE, "gone"));
    EXPECT_FALSE(Bubble()->visible());
}

TEST_F(RoleApp, BubbleRulesWhileSheEatsAndWhileTheSkinScreensAreOpen) {
    Send(RoleEvent::EatBread);
    // Entering the state is not enough: isEatting turns true when the clip starts.
    animator->FireEvent("OnAnimationStart");  // the bread shows from the clip's start
    ASSERT_TRUE(role->isEatting());
    // Eating is no drop rule: the question shows, and she goes on eating.
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::OK, "more?"));
    EXPECT_TRUE(Bubble()->isAlert());
    EXPECT_EQ(State(), RoleState::EatBread);
    Bubble()->Hide();

    // Each flag is raised alone, so either one must be enough to drop plain talk. Both are static
    // and outlive the test, which is why each is lowered again inside the loop.
    for (bool* flag : {&*SkinManager::isUIShow, &*SkinManager::isEditor}) {
        *flag = true;
        EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::NONE, "dropped"));
        EXPECT_FALSE(Bubble()->visible());
        *flag = false;
    }
}

TEST_F(RoleApp, TouchesWaitWhileSheEatsSpinsOrIsAway) {
    Send(RoleEvent::EatApple);
    animator->FireEvent("OnAnimationStart");
    ASSERT_TRUE(role->isEatting());
    // The events are cleared once and the count below is never reset, so each of the three zero
    // checks also covers the taps before it.
    h.events.clear();
    Tap("Head_M");
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 0);
    ClipEnd();  // the apple is eaten
    h.Frames(1);
    ASSERT_FALSE(role->isEatting());

    Send(RoleEvent::RandomSkin);
    // The spin blocks touches from the moment the state is entered; no clip start is fired, unlike
    // for the apple.
    ASSERT_EQ(State(), RoleState::Round);
    Tap("Head_M");
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 0);
    ClipEnd();
    h.Frames(2);

    Send(RoleEvent::Idle);
    Send(RoleEvent::BtnLeave);
    ASSERT_EQ(State(), RoleState::Leave);
    Tap("Head_M");
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 0);
}

TEST_F(RoleApp, AShortMoveOnOnePartIsATapNotATurn) {
    Vector2 chest = ScreenOf("Chest_M");
    // The finger moves 30 pixels to the right around the middle of the chest and both ends are on
    // the same part. That must give one CoverChest and no TurnLeft.
    engine::Input::Press(0, {chest.x - 15, chest.y});
    engine::Input::Release(0, {chest.x + 15, chest.y});
    h.Frames(3);
    EXPECT_EQ(h.CountOf("RoleEvent.CoverChest(9999)"), 1);
    EXPECT_EQ(h.CountOf("RoleEvent.TurnLeft(9999)"), 0);
    EXPECT_EQ(State(), RoleState::CoverChest);
}

TEST_F(RoleApp, TheMainButtonsMenuShowsPastTheBubbleRules) {
    // The menu event also carries an id: 7 is not hers, so no bubble appears.
    Send(RoleEvent::MainAlet, 7);
    EXPECT_FALSE(Bubble()->visible());
    Send(RoleEvent::MainAlet);
    EXPECT_EQ(State(), RoleState::MainBtn);
    EXPECT_TRUE(Bubble()->visible());
    EXPECT_TRUE(Bubble()->IsMainBtnAlert);
    EXPECT_EQ(Bubble()->alertType, AlertType::MainBtns);
}

TEST_F(RoleApp, TwoStepChangesAndTheNoRestartRules) {
    Send(RoleEvent::ReadBook);
    h.Frames(1);
    ASSERT_EQ(State(), RoleState::ReadBook);
    // The state reads the same whether or not an action was restarted, so the number of face clip
    // plays is compared: unchanged means nothing happened, higher means a restart.
    long long plays = FacePlays();
    Send(RoleEvent::ReadBook);  // already reading: nothing at all
    h.Frames(1);
    EXPECT_EQ(State(), RoleState::ReadBook);
    EXPECT_EQ(FacePlays(), plays);

    Send(RoleEvent::Ye);
    h.Frames(1);
    ASSERT_EQ(State(), RoleState::Ye);
    plays = FacePlays();
    Send(RoleEvent::Ye);  // Idle, then Ye again: it restarts
    h.Frames(1);
    EXPECT_EQ(State(), RoleState::Ye);
    EXPECT_GT(FacePlays(), plays);
}

TEST_F(RoleApp, TheSideEventsPickStatesThatDoNotExist) {
    engine::LogCapture log;
    for (int i = 0; i < 8; ++i) {
        // Four sends go to each side. Every one must log that the state does not exist and leave
        // her in Idle.
        Send(i % 2 ? RoleEvent::MouseLeft : RoleEvent::MouseRight);
        EXPECT_EQ(State(), RoleState::Idle);
    }
    EXPECT_EQ(log.Count("不存在"), 8);
}

TEST_F(RoleApp, LockingTheScreenMakesHerIdleAndUnlockingMakesHerSayHi) {
    Send(RoleEvent::AttackHead);
    h.Frames(1);
    ASSERT_EQ(State(), RoleState::AttackHead);
    // The simulated phone is given a status, flushed, and followed by two frames before her state
    // is read.
    host->SetScreenStatus(0);  // locked and off
    host->Flush();
    h.Frames(2);
    EXPECT_EQ(State(), RoleState::Idle);

    host->SetScreenStatus(3);  // unlocked
    host->Flush();
    h.Frames(2);
    EXPECT_EQ(State(), RoleState::Wave);
    animator->FireEvent("OnAnimationStart");  // she says it as the wave begins
    EXPECT_TRUE(Bubble()->visible());
    // The greeting belongs to the start of the wave clip, so the bubble is checked only after
    // OnAnimationStart has been fired.
    EXPECT_EQ(Bubble()->text(), "Hi~");

    // The always-on display sends nothing.
    ClipEnd();
    h.Frames(1);
    h.events.clear();
    host->SetScreenStatus(1);
    host->Flush();
    h.Frames(2);
    // Counts cannot be negative, so a sum of zero means that neither event was sent.
    EXPECT_EQ(h.CountOf("RoleEvent.Idle(9999)") + h.CountOf("RoleEvent.SayHi(9999)"), 0);
}

TEST_F(RoleApp, TheBubbleFloatsAtHerSpeechCollider) {
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::NONE, "hello"));
    ASSERT_TRUE(Bubble()->visible());
    // The bubble is placed during a frame, so one has to run before its position is read.
    h.Frames(1);
    engine::Object* anchor = role->gameObject().Find("Skeleton/AlertCollider");
    auto* box = anchor->GetComponent<engine::BoxCollider>();
    Vector3 lo = box->worldMin(), hi = box->worldMax();
    // The anchor is the middle of the collider in x and z but its top in y. A box from (-1, 2, 0)
    // to (1, 4, 2) would give (0, 4, 1), which is then projected to the screen.
    Vector3 expected =
        engine::Camera::main()->WorldToScreenPoint({(lo.x + hi.x) / 2, hi.y, (lo.z + hi.z) / 2});
    Vector2 at = Bubble()->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    // Her screen position follows her: move her and the bubble comes along.
    role->transform().SetPosition({0.3f, 0, 0});
    h.Frames(1);
    Vector2 moved =
        Bubble()->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_GT(moved.x, at.x + 10);
}

TEST_F(RoleApp, ATapOnHerReachesTheManagerAndADanceEndsWithAnyTap) {
    Tap("Chest_M");
    EXPECT_EQ(State(), RoleState::CoverChest);
    ClipEnd();
    h.Frames(1);
    role->ChangeState(RoleState::Dance);
    h.Frames(1);
    ASSERT_EQ(State(), RoleState::Dance);
    // The length before the tap shows that exactly one analytics event is added, even though the
    // dance ends in place of the head reaction.
    size_t sent = UmengManager::SentEvents().size();
    Tap("Head_M");
    EXPECT_EQ(State(), RoleState::Idle);  // Idle instead of the reaction
    ASSERT_EQ(UmengManager::SentEvents().size(), sent + 1);
    EXPECT_EQ(UmengManager::SentEvents().back().first, "role_click_head");
}

TEST_F(RoleApp, AnAskingBubbleStopsTouchesAndItsClosingTapDoesNotReachHer) {
    EventManager::Send(RoleEvent::ShowAlert, Record(AlertType::NONE, "talk"));
    Tap("Head_M");  // a talking bubble does not stand in the way
    EXPECT_EQ(State(), RoleState::AttackHead);
    ClipEnd();
    h.Frames(1);
    Bubble()->Hide();
    h.Frames(1);

    // The callback writes to this local through a reference, so the answer has to come before the
    // test returns, as it does below.
    bool answered = false;
    auto data = Record(AlertType::OK, "ask");
    data->OnClick = [&answered](bool) { answered = true; };
    EventManager::Send(RoleEvent::ShowAlert, data);
    ASSERT_EQ(State(), RoleState::Alert);
    h.events.clear();
    // An asking bubble holds back her touches even when the tap lands on her head and not on a
    // button.
    Tap("Head_M");
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 0);

    // The answer's press was made while the bubble showed; the bubble closes 0.1 s
    // after the answer and its release falls on the frame the lock swallows.
    engine::Input::Press(0, ScreenOf("Head_M"));
    // This frame lets the press be seen while the bubble is still open.
    h.Frames(1);
    ASSERT_TRUE(engine::UIInput::Tap(*Bubble()->okBtn));
    EXPECT_TRUE(answered);
    h.Seconds(0.1);
    ASSERT_FALSE(Bubble()->visible());
    engine::Input::Release(0, ScreenOf("Head_M"));
    h.Frames(3);
    EXPECT_EQ(h.CountOf("RoleEvent.AttackHead(9999)"), 0);
    // The lock is gone again after these frames, so it does not outlast the release it swallowed.
    EXPECT_FALSE(MouseController::Locking);
}

}  // namespace

namespace {

TEST(RoleManagerSubscriptions, EveryHandledEventHasItsOneHandlerUntilTheManagerGoes) {
    engine::Runtime rt;
    engine::Object* obj = rt.Instantiate("RoleManager");
    auto* manager = obj->GetComponent<RoleManager>();
    // No app harness runs here, so the test calls OnCreate itself; the main character and the
    // subscriptions are checked after it.
    manager->OnCreate();
    ASSERT_NE(manager->mainRole(), nullptr);
    // These ten events have no handler. An event that gains or loses one must be moved in or out
    // of this list, and the total below changed with it.
    const RoleEvent unhandled[] = {RoleEvent::ShakeLeave,         RoleEvent::ShakeLeaveComplete,
                                   RoleEvent::ShakeEnter,         RoleEvent::ShakeEnterComplete,
                                   RoleEvent::RandomSkinComplete, RoleEvent::SetBackground,
                                   RoleEvent::SetNextBackground,  RoleEvent::TryuseSkin,
                                   RoleEvent::TryuseSkinOver,     RoleEvent::BuyNewSkin};
    int handled = 0;
    // The values 0 to 47 are 48 events; without the ten above that leaves 38. An event added after
    // 47 is not covered until both loops are extended.
    for (int v = 0; v <= 47; ++v) {
        auto e = static_cast<RoleEvent>(v);
        bool none = std::find(std::begin(unhandled), std::end(unhandled), e) != std::end(unhandled);
        EXPECT_EQ(EventManager::Count(e), none ? 0u : 1u) << engine::EnumName(e);
        handled += none ? 0 : 1;
    }
    EXPECT_EQ(handled, 38);
    EXPECT_EQ(EventManager::Count(AREvent::CloseARScene), 1u);
    // The counts are read one step after Destroy, once the manager has gone and taken its handlers
    // with it.
    rt.Destroy(obj);
    rt.Step(1.0f / 60);
    for (int v = 0; v <= 47; ++v)
        EXPECT_EQ(EventManager::Count(static_cast<RoleEvent>(v)), 0u) << v;
    // A send after the manager went reaches no one (and nothing freed is called).
    EXPECT_NO_THROW(EventManager::Send<int>(RoleEvent::AttackHead, 9999));
}

}  // namespace

namespace {

// The shipped scene over a store that already holds a dance choice (and the
// one-time migration done, which would otherwise reset it).
class ChosenDance : public ::testing::Test {
  protected:
    // Both values are stored before Build, so the managers find them while the app starts. Without
    // the skin manager the content lists are turned off and a short list is given by hand, in
    // which her manager still comes after the data, language and alert managers.
    void Start(bool withSkinManager) {
        DataUtil::SetBool("HaveSwitchData_4", true);
        DataUtil::SetInt("role_skin_danceAnim", 2);
        AppSceneConfig cfg;
        if (!withSkinManager) {
            cfg.useContentLists = false;
            cfg.baseLayerManagers = {"LocalDataManager", "LanguageManager", "AlertManager",
                                     "RoleManager"};
        }
        h.Build(cfg);
        ASSERT_TRUE(h.FramesUntil("LoadingEvent.BaseLayerInit()", 400));
        h.Frames(2);
        role = RoleManager::Instance()->mainRole();
        ASSERT_NE(role, nullptr);
        role->animator->SetClipEventsDriven(false);
    }
    // Runs half a second, enough for the clip and music to load and the quarter-second delay to
    // pass, then names the clip in her dance slot. It gives "none" if she is not dancing or has no
    // override controller, so a dance that failed to start cannot be taken for the right one.
    std::string Danced() {
        h.Seconds(0.5);
        if (role->currentState() != RoleState::Dance || !role->overrideController) return "none";
        auto clip = role->overrideController->Resolve(Role::kDanceSlot);
        return clip ? clip->name : "none";
    }
    AppHarness h;
    Role* role = nullptr;
};

TEST_F(ChosenDance, TheStoredChoiceAndANewOneAreBothDanced) {
    Start(true);
    ASSERT_TRUE(SkinManager::IsInit());
    // The pointers are compared, not the contents: there is one record, so a choice stored through
    // her is seen by the skin manager as well.
    EXPECT_EQ(role->roleData->skinData, SkinManager::Instance()->roleSkin)
        << "her record is the skin manager's";
    EventManager::Send<int>(RoleEvent::StartDance, ConstValue::MainRoleId);
    EXPECT_EQ(Danced(), "Dances/Dance2");

    // Only the new choice is sent; the test sends no second StartDance, because storing a dance
    // also loads and starts it.
    EventManager::Send<int, int>(RoleEvent::SetDanceAnim, ConstValue::MainRoleId, 1);
    EXPECT_EQ(SkinManager::Instance()->roleSkin->danceAnim, 1);
    h.Frames(2);  // the new clip and music load, then StartDance
    EXPECT_EQ(Danced(), "Dances/Dance1");
}

TEST_F(ChosenDance, WithoutASkinManagerSheStillDancesTheStoredChoice) {
    Start(false);
    ASSERT_FALSE(SkinManager::IsInit());
    // With no skin manager to share a record she still needs one of her own, filled from the
    // stored choice of 2.
    ASSERT_NE(role->roleData->skinData, nullptr);
    EventManager::Send<int>(RoleEvent::StartDance, ConstValue::MainRoleId);
    EXPECT_EQ(Danced(), "Dances/Dance2");
    // A new choice must work without the skin manager too: 3 replaces the stored 2 and is danced.
    EventManager::Send<int, int>(RoleEvent::SetDanceAnim, ConstValue::MainRoleId, 3);
    h.Frames(2);
    EXPECT_EQ(Danced(), "Dances/Dance3");
}

}  // namespace
