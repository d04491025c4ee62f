/*
 * Taps the widgets of the main screen and of the bottom-right panel in a started app, or calls
 * their handlers directly, and reads the outcome from outside. Analytics come from NewEvents,
 * calls to the phone from Calls, role events from h.events and visibility from Shown. NewEvents
 * returns what was sent since its last call, so a test drains it before the step it measures. Mode
 * and pop-up switches are static flags that tests set by hand; widgets that follow them are
 * checked after some frames, and a back press after the host is flushed.
 */
#include "framework/screens/main_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "activities/dance/dance_room_manager.h"
#include "character/bottom_right_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/gold/luck_spin_ui.h"
#include "framework/app/app_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_manager.h"
#include "tests/framework/screens/screen_fixture.h"
#include "tools/clock/clock_and_note_ui.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

namespace {
using Strings = std::vector<std::string>;

TEST_F(AppScreens, EachVisibleButtonReportsItsEventAndOpensItsTarget) {
    struct Case {
        std::string path;
        Strings events;
        ScreenId opens;  // Main: nothing to check
    };
    const std::string main = kMain, canvas = kCanvas;
    const Case cases[] = {
        {canvas + "TopBar/SettingBtn", {"btn_show_setting", "ui_show Setting"}, UIEnum::Setting},
        {canvas + "TopBar/SpinBtn",
         {"btn_show_luck_spin", "ui_show LuckSpinUI"},
         UIEnum::LuckSpinUI},
        {main + "Gold/GoldBtn", {"btn_show_gold_shop", "ui_show GoldShopUI"}, UIEnum::GoldShopUI},
        {main + "DanceRoomBtn", {}, UIEnum::Main},
    };
    // Drops what was sent during start-up, so the first case sees its own events alone.
    NewEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(Press(c.path));
        // The lists are compared whole, so order counts: the button's own event comes before the
        // ui_show of its target. The call also moves the mark, so the next case starts from an
        // empty list.
        EXPECT_EQ(NewEvents(), c.events);
        if (c.opens != UIEnum::Main) {
            EXPECT_TRUE(UIManager::isActive(c.opens));
        }
    }
}

// The flag is checked before the tap too, so a value left set beforehand cannot pass for the
// button's work.
TEST_F(AppScreens, TheDanceRoomButtonOpensTheDanceRoom) {
    ASSERT_TRUE(DanceRoomManager::IsInit());
    EXPECT_FALSE(DanceRoomManager::IsInDanceRoom);
    EXPECT_TRUE(Press(std::string(kMain) + "DanceRoomBtn"));
    EXPECT_TRUE(DanceRoomManager::IsInDanceRoom);
}

// The number of calls is asserted, not just expected, because the next line reads the first one.
TEST_F(AppScreens, TheOtherGameOpensOrInstallsThroughTheHost) {
    EXPECT_TRUE(Press(std::string(kMain) + "OmbrastelBtn"));
    auto calls = host->CallsTo("openOrInstallApp");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.size(), 2u);
}

TEST_F(AppScreens, TheHiddenButtonsTakeNoTapButTheirHandlersStillWork) {
    NewEvents();
    for (const char* b : {"TofuPlayBtn", "ChatBtn", "NoteRoot/NoteBtn", "ClearWallpaperBtn"}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(Shown(std::string(kMain) + b));
        // Press fails the test when the path is missing, so a false here means the widget exists
        // and refused the tap.
        EXPECT_FALSE(Press(std::string(kMain) + b));
    }
    // The four refused taps must report nothing. Reading the list here also makes the next one
    // start at the direct handler calls.
    EXPECT_TRUE(NewEvents().empty());
    auto* main = UIManager::GetUI<MainUI>(UIEnum::Main);
    main->OnClickChatBtn();
    main->OnClickNodeBtn();
    main->OnClickClearWallpaper();
    // Three calls give five entries: chat and note each report the click and then the screen they
    // open, while clearing the wallpaper reports the click alone.
    EXPECT_EQ(NewEvents(), (Strings{"btn_show_chat", "ui_show ChatCheckUI", "btn_show_note",
                                    "ui_show Node", "btn_clear_wallpaper"}));
    // The count covers the whole test, so it also proves that the refused tap on ClearWallpaperBtn
    // never reached the host.
    EXPECT_EQ(Calls("clearLiveWallpaper"), 1);
}

TEST_F(AppScreens, TheMiniGameButtonsReportAndSwitchToTheGame) {
    NewEvents();
    EXPECT_TRUE(Press(std::string(kMain) + "EnergyValue/TofuBtn"));
    EXPECT_EQ(NewEvents(), Strings{"btn_show_tofu_game"});
    EXPECT_TRUE(AppManager::isInTofuGame);
}

// Two buttons on different parts of the canvas flip one stored switch: the top bar turns music off
// here and the panel turns it on again.
TEST_F(AppScreens, TheMusicButtonFlipsTheStoredSwitchAndThePanelPictureFollows) {
    LocalDataManager* data = LocalDataManager::Instance();
    NewEvents();
    ASSERT_TRUE(data->musicEnable());
    EXPECT_TRUE(Press(std::string(kCanvas) + "TopBar/MusicBtn"));
    EXPECT_FALSE(data->musicEnable());
    // The stored number runs opposite to the getter: with musicEnable() false it is 1. The
    // fallback of -1 would show that nothing had been written.
    EXPECT_EQ(DataUtil::GetInt("musicEnable", -1), 1);  // stored at once
    // The switch changes at once, but the panel's Open and Close pictures are checked only after
    // thirty frames, the pace at which the panel refreshes.
    h.Frames(30);
    EXPECT_FALSE(Shown(std::string(kCanvas) + "BottomRight/SoundBtn/Open"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "BottomRight/SoundBtn/Close"));
    EXPECT_TRUE(Press(std::string(kCanvas) + "BottomRight/SoundBtn"));
    EXPECT_TRUE(data->musicEnable());
    // Nothing drained the list between the two taps, so both reports are read here in order.
    EXPECT_EQ(NewEvents(), (Strings{"btn_close_music", "btn_open_music"}));
    h.Frames(30);
    EXPECT_TRUE(Shown(std::string(kCanvas) + "BottomRight/SoundBtn/Open"));
}

TEST_F(AppScreens, TheMiniGameButtonHidesOnceRecordTutorialAndSkinsAreUp) {
    const std::string button = std::string(kMain) + "TofuPlayBtn";
    // The app layer's tutorial manager taken away: the button stays.
    ASSERT_TRUE(GuideManager::IsInit());
    // The started app already has a guide manager, so it has to go before the button can stay
    // visible. The frame that follows lets the removal finish before the button is turned on.
    h.rt->Destroy(GuideManager::Instance());
    h.Frames(1);
    // The button is turned on by hand, and the two frames give the screen its chance to hide it
    // again.
    Find(button)->SetActive(true);
    h.Frames(2);
    EXPECT_TRUE(Shown(button));  // no tutorial manager
    // Only the manager is added, on a bare object. That this alone hides the button shows that its
    // other conditions were already met.
    h.rt->CreateObject("Guide")->AddComponent<GuideManager>();
    h.Frames(2);
    EXPECT_FALSE(Shown(button));
}

TEST_F(AppScreens, TheGuidePointerShowsForThreeSeconds) {
    auto* main = UIManager::GetUI<MainUI>(UIEnum::Main);
    main->OnGuide();
    h.Frames(2);
    EXPECT_TRUE(Shown(std::string(kMain) + "TofuGuide"));
    // About 2.8 seconds in, the pointer must still show; the next 0.3 bring the total to about
    // 3.1, just past its three seconds.
    h.Seconds(2.8);
    EXPECT_TRUE(Shown(std::string(kMain) + "TofuGuide"));
    h.Seconds(0.3);
    EXPECT_FALSE(Shown(std::string(kMain) + "TofuGuide"));
}

TEST_F(AppScreens, TheAwayHintFollowsHerLeavingAndItsButtonCallsHerBack) {
    EXPECT_FALSE(Shown(std::string(kMain) + "LeaveTips"));
    // The hint follows this event and not her state, which is why she still counts as present at
    // the first tap below.
    EventManager::Send(RoleEvent::ShakeLeaveComplete);
    EXPECT_TRUE(Shown(std::string(kMain) + "LeaveTips"));
    h.Frames(1);
    EXPECT_EQ(TextAt(std::string(kMain) + "LeaveTips/WakeUpBtn/Label"),
              LanguageManager::Instance()->GetLanguage(LanguageEnum::WakeUpNorraBtn));
    // She is present: the button does nothing.
    h.events.clear();
    EXPECT_TRUE(Press(std::string(kMain) + "LeaveTips/WakeUpBtn"));
    // The tap itself is accepted, since Press returned true; it is her state that decides whether
    // a Shake goes out.
    EXPECT_EQ(h.CountOf("RoleEvent.Shake(9999)"), 0);
    RoleManager::Instance()->mainRole()->ChangeState(RoleState::Leave);
    EXPECT_TRUE(Press(std::string(kMain) + "LeaveTips/WakeUpBtn"));
    EXPECT_EQ(h.CountOf("RoleEvent.Shake(9999)"), 1);
    // The hint goes while the event is being sent, so no frame is needed before the check.
    EventManager::Send(RoleEvent::ShakeEnter);
    EXPECT_FALSE(Shown(std::string(kMain) + "LeaveTips"));
}

TEST_F(AppScreens, TheTopBarAndTheGoldShowOnlyInAppMode) {
    EXPECT_TRUE(Shown(std::string(kCanvas) + "TopBar/SettingBtn"));
    EXPECT_TRUE(Shown(std::string(kMain) + "Gold"));
    // From here the app counts as wallpaper. Two frames let the widgets notice the flag. The spin
    // button stays, so the top bar itself remains active and its buttons are hidden one by one.
    // TearDown puts the flag to false after each test.
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Frames(2);
    EXPECT_FALSE(Shown(std::string(kCanvas) + "TopBar/SettingBtn"));
    EXPECT_FALSE(Shown(std::string(kCanvas) + "TopBar/MusicBtn"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "TopBar/SpinBtn"));
}

TEST_F(AppScreens, TheBackKeyClosesTheSettingsThenGoesHome) {
    UIManager::Instance()->Show(UIEnum::Setting);
    h.Seconds(0.3);
    // A back press waits in the host until Flush delivers it. The first closes the open screen and
    // must not reach backDesk; with the settings gone, the second calls it once.
    host->PressBack();
    host->Flush();
    h.Seconds(0.3);
    EXPECT_FALSE(UIManager::isActive(UIEnum::Setting));
    EXPECT_EQ(Calls("backDesk"), 0);
    host->PressBack();
    host->Flush();
    h.Frames(2);
    EXPECT_EQ(Calls("backDesk"), 1);
}

// The bottom-right panel.
class BottomRight : public AppScreens {
  protected:
    // The base set-up has to run first, because it builds the app in which the panel and the role
    // are looked up.
    void SetUp() override {
        AppScreens::SetUp();
        panel = h.rt->FindObjectOfType<BottomRightController>(true);
        ASSERT_NE(panel, nullptr);
        role = RoleManager::Instance()->mainRole();
        ASSERT_NE(role, nullptr);
        // The tests change her state through role, and the panel decides by its own reference.
        // Both must be the same object, or the states set here would not affect the panel.
        ASSERT_EQ(panel->role.get(), role);
        // Empties both logs, role events and analytics, so counts in the tests start from zero.
        h.events.clear();
        NewEvents();
    }
    // Found in the running app and not owned by the fixture, so they are valid only while the app
    // in h lives.
    BottomRightController* panel = nullptr;
    Role* role = nullptr;
};

TEST_F(BottomRight, EachActionIsSentWithItsEventOnlyWhenSheMayChange) {
    struct Action {
        // The handlers are called directly because the fixture starts in app mode, where the panel
        // hides action buttons such as DanceBtn.
        std::function<void(BottomRightController&)> press;
        const char* analytics;
        const char* event;
    };
    const Action actions[] = {
        {[](BottomRightController& p) { p.ButtonPressed_Dance(); }, "new_click_dance",
         "RoleEvent.MouseDance(9999)"},
        {[](BottomRightController& p) { p.ButtonPressed_ReadBook(); }, "new_click_readbook",
         "RoleEvent.ReadBook(9999)"},
        {[](BottomRightController& p) { p.ButtonPressed_Pingpong(); }, "new_click_pingpong",
         "RoleEvent.PlayPingpong(9999)"},
        {[](BottomRightController& p) { p.ButtonPressed_ChangeCloth(); }, "new_click_change_cloth",
         "RoleEvent.RandomSkin(9999)"},
        {[](BottomRightController& p) { p.ButtonPressed_ChangePaper(); }, "new_click_change_paper",
         "RoleEvent.ChangePaper(9999)"},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.analytics);
        // An earlier action may have changed her state, so each row starts from Idle. The log is
        // cleared afterwards, to leave out anything the change itself sent.
        role->ChangeState(RoleState::Idle);
        h.events.clear();
        // The alarm and note pop-up blocks every action, silently.
        ClockAndNoteUI::IsPopShowing = true;
        a.press(*panel);
        // A blocked press is not reported to analytics either, so the report must come after the
        // check for the pop-up.
        EXPECT_TRUE(NewEvents().empty());
        EXPECT_EQ(h.CountOf(a.event), 0);
        ClockAndNoteUI::IsPopShowing = false;
        a.press(*panel);
        EXPECT_EQ(NewEvents(), Strings{a.analytics});
        EXPECT_EQ(h.CountOf(a.event), 1);
    }
}

TEST_F(BottomRight, SheTakesNoActionWhileEatingLeavingEnteringOrSpinning) {
    struct Case {
        const char* name;
        // Brings about one reason to refuse; eating is told by the Bread object being active, the
        // others by her state.
        std::function<void()> set;
    };
    const Case cases[] = {
        {"eating", [&] { role->Bread->SetActive(true); }},
        {"leaving", [&] { role->ChangeState(RoleState::Leave); }},
        {"entering", [&] { role->ChangeState(RoleState::Enter); }},
        {"spinning", [&] { role->ChangeState(RoleState::Round); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, so that one reason applies at a time. Bread left active after
        // "eating" would block the dance in "leaving" too and hide a missing check there.
        role->ChangeState(RoleState::Idle);
        role->Bread->SetActive(false);
        c.set();
        h.events.clear();
        panel->ButtonPressed_Dance();
        EXPECT_EQ(h.CountOf("RoleEvent.MouseDance(9999)"), 0);
        // The list was not drained after the set-up step, so neither that step nor the refused
        // press may report anything.
        EXPECT_TRUE(NewEvents().empty());
    }
    role->Bread->SetActive(false);
}

TEST_F(BottomRight, ByeCallsHerBackWhileAwayWithoutAskingAndSendsHerAwayOtherwise) {
    // She is present, so the button sends her away with BtnLeave; once her state is Leave, the
    // same button sends Shake instead.
    panel->ButtonPressed_Bye();
    EXPECT_EQ(h.CountOf("RoleEvent.BtnLeave(9999)"), 1);
    role->ChangeState(RoleState::Leave);
    ClockAndNoteUI::IsPopShowing = true;  // would block an action, not the call back
    panel->ButtonPressed_Bye();
    ClockAndNoteUI::IsPopShowing = false;
    EXPECT_EQ(h.CountOf("RoleEvent.Shake(9999)"), 1);
    auto events = NewEvents();  // her own reports come between
    // Both directions report the same name, hence two. Counting it lets other events stand in
    // between.
    EXPECT_EQ(std::count(events.begin(), events.end(), "new_click_bye"), 2);
}

TEST_F(BottomRight, OnTheWallpaperTheShortcutsOpenTheAppAndNavigateThere) {
    LiveWallpaperManagerDroid::isInActivity = false;
    h.Frames(2);
    panel->ButtonPressed_Alarm();
    EXPECT_EQ(NewEvents(), Strings{"new_click_alarm"});
    EXPECT_EQ(Calls("launchVarnelActivity"), 1);
    auto* nav = WittingbackAppCallManager::Instance();
    EXPECT_TRUE(nav->IsWittingbackAppCall);
    // The target is overwritten by each shortcut, so the latest one wins: Clock after the alarm,
    // then Note.
    EXPECT_EQ(nav->backAppCallType, BackAppCallType::Clock);
    panel->ButtonPressed_Note();
    EXPECT_EQ(nav->backAppCallType, BackAppCallType::Note);
    // In the app view the note shortcut records the navigation without a launch.
    LiveWallpaperManagerDroid::isInActivity = true;
    h.Frames(2);
    panel->ButtonPressed_Note();
    // The two launches are those of the alarm and the note on the wallpaper; the third press, in
    // the app view, adds none.
    EXPECT_EQ(Calls("launchVarnelActivity"), 2);
}

TEST_F(BottomRight, ThePanelFollowsTheModeEveryThirtyFrames) {
    const std::string dance = std::string(kCanvas) + "BottomRight/DanceBtn";
    const std::string leave = std::string(kCanvas) + "BottomRight/LeaveBtn";
    h.Frames(30);
    EXPECT_FALSE(Shown(dance));
    EXPECT_FALSE(Shown(leave));
    LiveWallpaperManagerDroid::isInActivity = false;
    // One frame more than the refresh period, so at least one refresh falls within the wait
    // wherever the frame count stood.
    h.Frames(31);
    EXPECT_TRUE(Shown(dance));
    EXPECT_TRUE(Shown(leave));
    // Away: the actions hide, the leave button stays.
    role->ChangeState(RoleState::Leave);
    h.Frames(31);
    EXPECT_FALSE(Shown(dance));
    EXPECT_TRUE(Shown(leave));
}

// Visibility here is the group's alpha, exactly 0 or 1, and it changes at once without a frame.
TEST_F(BottomRight, TheCanvasGroupShowsOrHidesThePanel) {
    panel->SetcanvasGroupActive(false);
    EXPECT_EQ(panel->canvasGroup->alpha, 0);
    panel->SetcanvasGroupActive(true);
    EXPECT_EQ(panel->canvasGroup->alpha, 1);
}

}  // namespace
