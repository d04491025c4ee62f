/*
 * Drives one alert bubble through a simulated runtime and checks what it shows, how large it
 * grows, when it closes and what its buttons set off. The fixture creates the analytics manager,
 * the alert manager and its bubble; a test then shows a pooled record, taps buttons by path and
 * lets time pass. Effects are read from the bubble, the recorded role events, the sent analytics
 * events and the navigation state, some of which outlast a single tap and have to be reset or
 * measured from a noted size.
 */
#include "tools/alert/alert_ui.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "character/mouse_controller.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/core/event_manager.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "tools/alert/alert_manager.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

namespace {

const char* kBubble = "AlertManager/AlertCanvas/AlertBubble";

// A bubble on the bubbles' canvas, with no character (it stays where it is).
class AlertTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    AlertManager* manager = nullptr;
    AlertUI* bubble = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        rt.Instantiate("UmengManager");  // the analytics manager takes the events
        engine::Object* o = rt.Instantiate("AlertManager");
        manager = o->GetComponent<AlertManager>();
        manager->OnCreate();
        bubble = manager->CreateAlert(nullptr);
        ASSERT_NE(bubble, nullptr);
        // The callback captures this fixture while EventManager holds it statically, so TearDown
        // has to clear it; otherwise a later event would call into a destroyed object.
        EventManager::SetObserver(
            [this](const std::string& type, const std::string& member, const std::string& args) {
                if (type == "RoleEvent") events.push_back(member + "(" + args + ")");
            });
        Step();
    }
    void TearDown() override { EventManager::SetObserver(nullptr); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
    // Fills just the kind, text and lifetime of a pooled record. The other fields keep their reset
    // values, so language stays None and the given text is the one shown.
    void Show(AlertType type, const std::string& text = "", float life = 3) {
        auto data = AlertData::Get();
        data->alertType = type;
        data->text = text;
        data->autoHideTime = life;
        bubble->ShowAlert(*data);
        AlertData::Put(data);
    }
    bool Press(const std::string& button) {
        return engine::UIInput::Tap(rt, std::string(kBubble) + "/" + button);
    }
    // The list of sent events is static and keeps growing, so the caller notes its size before
    // acting and gets the names added from that index on. With 4 noted and 5 events now, the
    // result holds the one name at index 4.
    std::vector<std::string> AnalyticsSince(size_t from) {
        std::vector<std::string> out;
        auto& sent = UmengManager::SentEvents();
        for (size_t i = from; i < sent.size(); ++i) out.push_back(sent[i].first);
        return out;
    }
};

TEST_F(AlertTest, TheBubbleWaitsHiddenAndShowsOnItsFirstRecord) {
    EXPECT_FALSE(bubble->visible());
    Show(AlertType::NONE_Say, "Hi~");
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->text(), "Hi~");
    Step();
    EXPECT_TRUE(bubble->visible());
}

TEST_F(AlertTest, SizeFollowsThePreferredWidthOfTheText) {
    // Each Latin letter is half the font size (40) wide: 21 letters are 420 pixels.
    struct Case {
        int letters;
        AlertType type;
        float width, height;
    };
    // The width is the text plus 80, held between 120 and 500: 10 letters give 200 + 80 = 280,
    // while 26 would give 600 and stop at 500. That leaves 420 pixels, or 21 letters, a line. The
    // height is 60, plus 41 a line, plus 110 for a button row: 26 letters wrap to two lines, so 60
    // + 82 + 110 = 252 with buttons, and 60 letters wrap to three, so 60 + 123 = 183 without.
    const Case cases[] = {
        {0, AlertType::NONE, 120, 60},
        {0, AlertType::OK, 120, 170},
        {2, AlertType::NONE, 120, 101},
        {10, AlertType::NONE_Say, 280, 101},
        {21, AlertType::NONE, 500, 101},
        {26, AlertType::NONE, 500, 142},
        {26, AlertType::OK_AND_CANCEL, 500, 252},
        {60, AlertType::AiTalk, 500, 183},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        Show(c.type, std::string(static_cast<size_t>(c.letters), 'a'), 100);
        Step();
        EXPECT_EQ(bubble->bgSize(), (engine::Vector2{c.width, c.height}));
        bubble->Hide();
    }
}

TEST_F(AlertTest, TalkingKindsCloseAfterTheirLifetimeAskingKindsWait) {
    // Each pass stops at 2.9 s, just short of the 3 s lifetime, and then at 3.05 s, which pins the
    // close to a narrow window.
    for (AlertType t : {AlertType::NONE, AlertType::AiTalk, AlertType::NONE_Say}) {
        SCOPED_TRACE(engine::EnumName(t));
        Show(t, "talk", 3);
        rt.RunFor(2.9);
        EXPECT_TRUE(bubble->visible());
        rt.RunFor(0.15);
        EXPECT_FALSE(bubble->visible());
    }
    // These kinds get the same lifetime of 3 s and stay open for 10 s, so autoHideTime has no
    // effect on them. Hide is called by hand to start the next kind from a closed bubble.
    for (AlertType t : {AlertType::OK, AlertType::OK_AND_CANCEL, AlertType::FACEBOOK_TIKTOK,
                        AlertType::MainBtns}) {
        SCOPED_TRACE(engine::EnumName(t));
        Show(t, "ask", 3);
        rt.RunFor(10);
        EXPECT_TRUE(bubble->visible());
        bubble->Hide();
    }
}

TEST_F(AlertTest, EachKindShowsItsButtons) {
    struct Case {
        AlertType type;
        const char* buttons;
    };
    const Case cases[] = {{AlertType::NONE, ""},
                          {AlertType::OK, "ok"},
                          {AlertType::OK_AND_CANCEL, "ok,cancel"},
                          {AlertType::FACEBOOK_TIKTOK, "facebook,tiktok"},
                          {AlertType::AiTalk, ""},
                          {AlertType::NONE_Say, ""}};
    for (const auto& c : cases) {
        Show(c.type, "x");
        EXPECT_EQ(bubble->VisibleButtons(), c.buttons) << engine::EnumName(c.type);
    }
    // The menu takes the place of the text bubble: MainBtnAlert is on, bg is off, and the
    // manager's ClosePanel comes up to take the tap that closes the menu.
    Show(AlertType::MainBtns);
    EXPECT_TRUE(rt.Find(std::string(kBubble) + "/MainBtnAlert")->activeSelf());
    EXPECT_FALSE(rt.Find(std::string(kBubble) + "/bg")->activeSelf());
    EXPECT_TRUE(manager->ClosePanel->activeSelf());
}

TEST_F(AlertTest, HideByKindIsSelectiveAndIsAlertIgnoresTalk) {
    Show(AlertType::NONE, "talk");
    EXPECT_TRUE(bubble->visible());
    EXPECT_FALSE(bubble->isAlert());
    // The kind passed to Hide must match the one on show: OK leaves a NONE_Say bubble open, and
    // HideMainBtns leaves both NONE_Say and OK alone. A caller can thus withdraw its own kind
    // without closing another one.
    Show(AlertType::NONE_Say, "say");
    bubble->Hide(AlertType::OK);
    EXPECT_TRUE(bubble->visible());
    bubble->HideMainBtns();
    EXPECT_TRUE(bubble->visible());
    Show(AlertType::OK, "ask");
    EXPECT_TRUE(bubble->isAlert());
    bubble->HideMainBtns();
    EXPECT_TRUE(bubble->isAlert());
    bubble->Hide(AlertType::OK);
    EXPECT_FALSE(bubble->visible());
    Show(AlertType::MainBtns);
    bubble->HideMainBtns();
    EXPECT_FALSE(bubble->visible());
    EXPECT_FALSE(manager->ClosePanel->activeSelf());
}

TEST_F(AlertTest, ALocalisationKeyReplacesTheText) {
    // The language table has to be loaded first, because the bubble's text is read right after
    // ShowAlert; a key other than None wins over the text field.
    rt.Instantiate("LanguageManager")->GetComponent<LanguageManager>()->OnCreate();
    auto data = AlertData::Get();
    data->text = "ignored";
    data->language = LanguageEnum::DontHaveAd;
    bubble->ShowAlert(*data);
    EXPECT_EQ(bubble->text(), LanguageManager::Instance()->GetLanguage(LanguageEnum::DontHaveAd));
    EXPECT_NE(bubble->text(), "ignored");
    EXPECT_NE(bubble->text(), "DontHaveAd");  // a real text of the table
}

TEST_F(AlertTest, AnAnswerRunsTheCallbackAndClosesATenthOfASecondLater) {
    std::vector<bool> answers;
    for (const char* button : {"bg/okBtn", "bg/cancelBtn"}) {
        auto data = AlertData::Get();
        data->alertType = AlertType::OK_AND_CANCEL;
        data->OnClick = [&answers](bool ok) { answers.push_back(ok); };
        bubble->ShowAlert(*data);
        AlertData::Put(data);  // the record goes back at once; the bubble kept its copy
        // Cleared in both passes, so the true seen at the end was set by this very close and is
        // not left over from the first button.
        MouseController::Locking = false;
        ASSERT_TRUE(Press(button));
        // One frame, about 0.017 s, is shorter than the closing delay; the 0.1 s that follow bring
        // the total to about 0.117 s, just past it.
        Step();
        EXPECT_TRUE(bubble->visible());
        rt.RunFor(0.1);
        EXPECT_FALSE(bubble->visible());
        EXPECT_TRUE(MouseController::Locking);  // the closing tap must not reach her
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// The callback throws, and the half second that follows is five times the normal closing delay.
// The bubble still being open shows that the close is skipped, and the test getting this far shows
// that the exception does not leave the tap.
TEST_F(AlertTest, AFailingAnswerLeavesTheBubbleOpen) {
    auto data = AlertData::Get();
    data->alertType = AlertType::FACEBOOK_TIKTOK;
    data->OnClick = [](bool) { throw std::runtime_error("no app"); };
    bubble->ShowAlert(*data);
    ASSERT_TRUE(Press("bg/tiktokBtn"));
    rt.RunFor(0.5);
    EXPECT_TRUE(bubble->visible());
}

TEST_F(AlertTest, OnAlertRunsAfterTheBubbleShows) {
    bool visibleInCallback = false;
    auto data = AlertData::Get();
    data->alertType = AlertType::OK;
    data->OnAlert = [&] { visibleInCallback = bubble->visible(); };
    bubble->ShowAlert(*data);
    EXPECT_TRUE(visibleInCallback);
}

TEST_F(AlertTest, MenuButtonsSendTheirEventsAndNavigations) {
    rt.Instantiate("UIManager")->GetComponent<UIManager>()->OnCreate();
    auto* nav =
        rt.Instantiate("WittingbackAppCallManager")->GetComponent<WittingbackAppCallManager>();
    struct Case {
        const char* button;
        const char* analytics;  // "" for none
        const char* roleEvent;  // "" for none
        int navigation;         // -1 for none
    };
    const Case cases[] = {
        {"ClockBtn", "click_headPop_alarm", "", 5},
        {"NoteBtn", "click_headPop_note", "", 1},
        {"RandomSkinBtn", "click_headPop_randomskin", "", 2},
        {"GameBtn", "click_headPop_game", "", 3},
        {"ChatBtn", "click_headPop_chat", "", 4},
        {"OpenAppBtn", "", "", 0},
        {"ShopBtn", "", "", 11},
        {"DanceBtn", "click_headPop_dance", "MouseDance(9999)", -1},
        {"ChangePaperBtn", "click_headPop_changepaper", "Jump(9999)", -1},
        {"LeaveBtn", "click_headPop_hideNorra", "BtnLeave(9999)", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The flag, the role events and the analytics offset are taken anew for each button, since
        // the loop reuses one runtime and a leftover would count for the next button.
        nav->IsWittingbackAppCall = false;
        events.clear();
        size_t sent = UmengManager::SentEvents().size();
        Show(AlertType::MainBtns);
        ASSERT_TRUE(Press(std::string("MainBtnAlert/") + c.button));
        EXPECT_FALSE(bubble->visible());
        std::vector<std::string> analytics = AnalyticsSince(sent);
        EXPECT_EQ(analytics, std::string(c.analytics).empty()
                                 ? std::vector<std::string>{}
                                 : std::vector<std::string>{c.analytics});
        EXPECT_EQ(events, std::string(c.roleEvent).empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.roleEvent});
        EXPECT_EQ(nav->IsWittingbackAppCall, c.navigation >= 0);
        if (c.navigation >= 0) {
            EXPECT_EQ(static_cast<int>(nav->backAppCallType), c.navigation);
        }
    }
    // The weather button does nothing; the other app's link closes a tenth later.
    Show(AlertType::MainBtns);
    ASSERT_TRUE(Press("MainBtnAlert/WeatherBtn"));
    EXPECT_TRUE(bubble->visible());
    ASSERT_TRUE(Press("MainBtnAlert/PravikBtn"));
    EXPECT_TRUE(bubble->visible());
    rt.RunFor(0.12);
    EXPECT_FALSE(bubble->visible());
}

TEST_F(AlertTest, TheClosePanelClosesTheMenu) {
    Show(AlertType::MainBtns);
    ASSERT_TRUE(engine::UIInput::Tap(*manager->ClosePanel));
    EXPECT_FALSE(bubble->visible());
    EXPECT_FALSE(manager->ClosePanel->activeSelf());
}

TEST_F(AlertTest, TheMenuAdButtonWaitsAtMostThirtySecondsForAnAd) {
    rt.Instantiate("UIManager")->GetComponent<UIManager>()->OnCreate();
    auto* nav =
        rt.Instantiate("WittingbackAppCallManager")->GetComponent<WittingbackAppCallManager>();
    engine::Object* loading = rt.Find(std::string(kBubble) + "/LoadingBg");
    Show(AlertType::MainBtns);
    ASSERT_TRUE(Press("MainBtnAlert/AdBtn"));
    Step();
    EXPECT_TRUE(bubble->IsLoadingAd);
    EXPECT_TRUE(loading->activeSelf());
    // One frame plus 29.9 s is about 29.92 s, still inside the limit; 0.2 s more makes about 30.12
    // s and ends the wait. Giving up clears the flag and hides LoadingBg, but starts no
    // navigation.
    rt.RunFor(29.9);
    EXPECT_TRUE(bubble->IsLoadingAd);
    rt.RunFor(0.2);
    EXPECT_FALSE(bubble->IsLoadingAd);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(nav->IsWittingbackAppCall);
    EXPECT_TRUE(bubble->visible());  // the menu stays; only the wait ended

    // An ad that becomes ready during the wait goes on to the lucky-chance ad.
    ASSERT_TRUE(Press("MainBtnAlert/AdBtn"));
    rt.RunFor(2);
    AdManager::SetRewardedAdReady(true);
    Step();
    EXPECT_FALSE(bubble->IsLoadingAd);
    EXPECT_TRUE(nav->IsWittingbackAppCall);
    EXPECT_EQ(nav->backAppCallType, BackAppCallType::ShowGetLuckyChanceAd);
    EXPECT_FALSE(bubble->visible());
}

TEST(AlertDataPool, AResetRecordHasTheDefaults) {
    engine::Runtime rt;
    // The fields are moved off their defaults before Put, so one that the reset forgets shows up
    // in the checks below. A field added to AlertData needs a line in both halves.
    auto data = AlertData::Get();
    data->id = 5;
    data->alertType = AlertType::OK;
    data->language = LanguageEnum::DontHaveAd;
    data->text = "x";
    data->offset = {1, 2, 3};
    data->isUp = data->isKneel = true;
    data->OnClick = [](bool) {};
    data->OnAlert = [] {};
    data->autoHideTime = 9;
    AlertData::Put(data);
    auto again = AlertData::Get();
    // The same object comes back, so a record must not be filled or read after Put: the next Get
    // may hand it to somebody else.
    EXPECT_EQ(again.get(), data.get());
    EXPECT_EQ(again->id, 9999);
    EXPECT_EQ(again->alertType, AlertType::NONE);
    EXPECT_EQ(again->language, LanguageEnum::None);
    EXPECT_EQ(again->text, "");
    EXPECT_EQ(again->offset, engine::Vector3{});
    EXPECT_FALSE(again->isUp || again->isKneel || again->OnClick || again->OnAlert);
    EXPECT_EQ(again->autoHideTime, 3);
}

}  // namespace
