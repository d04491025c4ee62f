#include "tools/chat/chat_screens.h"

#include <gtest/gtest.h>

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_manager.h"
#include "framework/data/data_util.h"
#include "framework/screens/tips_ui.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/event_system.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "tests/tools/chat/chat_fixture.h"
#include "tools/chat/chat_input.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// Opens a screen by hand, in place of a screen manager. The tween is switched off before SyncShow
// so that the checks need not wait for an opening animation, and RegisterBaseUI runs before the
// show. The object called name must carry a T, because the component is used without a null check.
// The returned reference points into an object created by the runtime, so it must not be used
// after that object is gone.
template <class T>
T& OpenScreen(engine::Runtime& rt, const std::string& name) {
    engine::Object* o = rt.Instantiate(name);
    auto* ui = o->GetComponent<T>();
    ui->UITween = false;
    ui->RegisterBaseUI();
    ui->SyncShow();
    return *ui;
}

struct ChatScreens : ChatFixture {
    ChatManager* chat = nullptr;
    // The replies are set up before CreateChat so that requests made while the manager starts
    // already find an answer. The two frames give those answers time to arrive before a test body
    // begins.
    void SetUp() override {
        ChatFixture::SetUp();
        ServeUser();
        ServeAi();
        Serve("https://app.test/brevanto/chat_history",
              engine::HttpOutcome::Reply(200, R"({"ok":true,"ms":[]})"));
        chat = &CreateChat();
        Frames(2);
    }
    // Builds a line as another user would send it. Tests change fromCharacter or head afterwards
    // to make it hers or an imitation.
    ChatResultPtr Line(const std::string& msg, bool self = false) {
        auto r = ChatResult::Get();
        r->msg = msg;
        r->isSelf = self;
        r->nickName = "Bob";
        r->head = "4";
        return r;
    }
};

TEST_F(ChatScreens, TheRoomKeepsAtMostTwentyRowsAndReusesTheOldest) {
    chat->JoinChat(ChatManager::World, "Global", "Ann", "1");
    ChatUI& room = OpenScreen<ChatUI>(*rt, "ChatUI");
    for (int i = 1; i <= 21; ++i)
        EventManager::Send(ListenerType::SendChat, Line("line " + std::to_string(i)));
    EXPECT_EQ(room.RowCount(), ChatUI::kMaxRows);
    auto rows = room.ActiveRows();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front()->chatResult->msg, "line 2");
    EXPECT_EQ(rows.back()->chatResult->msg, "line 21")
        << "the reused row shows the newest line last";
}

// What makes a line hers is the fromCharacter flag, not the head "ai", which a remote user could
// also send. In the world room a flagged line is dropped, while an unflagged one with that head is
// shown with the default picture.
TEST_F(ChatScreens, HerAnswersShowOnlyInHerRoomAndARemoteAiAvatarIsNotHers) {
    chat->JoinChat(ChatManager::World, "Global", "Ann", "1");
    ChatUI& room = OpenScreen<ChatUI>(*rt, "ChatUI");
    auto hers = Line("I am her");
    hers->fromCharacter = true;
    hers->head = "ai";
    EventManager::Send(ListenerType::SendChat, hers);
    EXPECT_TRUE(room.ActiveRows().empty());
    auto fake = Line("I pretend");
    fake->head = "ai";
    EventManager::Send(ListenerType::SendChat, fake);
    ASSERT_EQ(room.ActiveRows().size(), 1u);
    EXPECT_EQ(room.ActiveRows()[0]->HeadSprite(), "chat_head_default");

    chat->QuitChat();
    chat->JoinChat(ChatManager::NorraChat, "Norra", "", "");
    // The same screen stays open across the change of room, so its content has to be reset. The
    // single row found afterwards shows that the row from the world room is gone.
    room.ResetChatContent();
    EventManager::Send(ListenerType::SendChat, hers);
    ASSERT_EQ(room.ActiveRows().size(), 1u);
    ChatItem* row = room.ActiveRows()[0];
    EXPECT_EQ(row->HeadSprite(), "chat_head_ai");
    // The badge is the parent of the score text, so the parent's active flag is the one to read.
    EXPECT_FALSE(row->other.score.get()->gameObject().parent()->activeSelf()) << "no score badge";
    EXPECT_FLOAT_EQ(row->other.name.get()->rectTransform().anchoredPosition().x, -600);
}

// The keyboard height comes in screen pixels and the layout is in canvas units, so the room
// converts it by canvas width / screen width and takes it off the height of center. The -120 is
// the value with no keyboard. Each change is read one frame later, because the layout follows it
// during the frame.
TEST_F(ChatScreens, TheRoomKeepsItsInputAboveTheKeyboard) {
    auto host = std::make_shared<host::SimulatedAndroidHost>();
    LiveWallpaperManagerDroid::Initialize(host);
    engine::Screen::SetSize(1080, 2400);
    chat->JoinChat(ChatManager::World, "Global", "Ann", "1");
    ChatUI& room = OpenScreen<ChatUI>(*rt, "ChatUI");
    engine::RectTransform& center = *room.center.get();
    Frames(1);
    EXPECT_FLOAT_EQ(center.sizeDelta().y, -120);

    host->SetKeyboardHeight(800);
    Frames(1);
    EXPECT_FLOAT_EQ(center.sizeDelta().y, -920) << "1080 wide canvas over a 1080 px screen";
    // The canvas stays 1080 wide, so the factor becomes 1080 / 540 = 2: the height is 1200 * 2 =
    // 2400 and the keyboard takes 800 * 2 = 1600 units.
    engine::Screen::SetSize(540, 1200);  // half the pixels: the keyboard is twice as tall
    Frames(1);
    EXPECT_FLOAT_EQ(room.canvasHeight, 2400);
    EXPECT_FLOAT_EQ(center.sizeDelta().y, -120 - 1600);

    // On a canvas, the canvas's width is its scaler's reference width.
    engine::Screen::SetSize(1080, 2400);
    engine::Object* canvas = rt->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {720, 1600};
    // Moving the open room under a canvas makes it find the scaler on the next frame. The factor
    // is now 720 / 1080, so a keyboard of 800 px takes about 533.3 units and the result is about
    // -653.3.
    room.gameObject().SetParent(canvas, false);
    Frames(1);
    ASSERT_TRUE(room.scaler);
    EXPECT_FLOAT_EQ(room.canvasWidth, 720);
    EXPECT_FLOAT_EQ(center.sizeDelta().y, -120 - 800.0f * 720 / 1080);

    // The host still reports 800 px here. The room ignores that height while its input cannot be
    // edited.
    room.inputField.get()->SetInteractable(false);
    Frames(1);
    EXPECT_FLOAT_EQ(center.sizeDelta().y, -120) << "an input that takes no text";
    room.inputField.get()->SetInteractable(true);
    host->SetKeyboardHeight(0);
    Frames(1);
    EXPECT_FLOAT_EQ(center.sizeDelta().y, -120);
    // The size is set through a static call, so the usual one is put back for whatever runs next.
    engine::Screen::SetSize(1080, 2400);
}

// The edit ends only when both conditions hold: focus comes back and the host reports a keyboard.
// The first round has focus without a keyboard, the second has the keyboard while focus is lost,
// and the last step has both.
TEST_F(ChatScreens, ComingBackToTheAppClosesAKeyboardLeftOpen) {
    auto host = std::make_shared<host::SimulatedAndroidHost>();
    LiveWallpaperManagerDroid::Initialize(host);
    ChatUI& room = OpenScreen<ChatUI>(*rt, "ChatUI");
    engine::InputField& input = *room.inputField.get();
    input.ActivateInputField();
    rt->SetFocus(false);
    rt->SetFocus(true);
    EXPECT_TRUE(input.isFocused()) << "no keyboard shows: the edit goes on";
    host->SetKeyboardHeight(700);
    rt->SetFocus(false);
    EXPECT_TRUE(input.isFocused()) << "losing focus leaves it";
    rt->SetFocus(true);
    EXPECT_FALSE(input.isFocused());
}

// Selecting an input can move its caret, so the selector has to bring back the position that the
// tap gave. Some frames pass before the check because selection and caret settle over more than
// one step.
TEST_F(ChatScreens, SendingKeepsTheInputSelectedWithItsCaret) {
    chat->JoinChat(ChatManager::World, "Global", "Ann", "1");
    ChatUI& room = OpenScreen<ChatUI>(*rt, "ChatUI");
    engine::InputField& input = *room.inputField.get();
    input.Type("hello there");
    input.SetCaretPosition(5);
    // The caret is put at 5 in a text of 11 characters, so a caret that jumped to the start or the
    // end would be noticed.
    ClickSelectInputField& selector = *room.inputSelector.get();
    selector.OnPointerClick();
    Frames(3);
    EXPECT_TRUE(input.isFocused());
    EXPECT_EQ(input.caretPosition(), 5) << "the tapped caret, not the end";
    EXPECT_TRUE(log.Contains("OnSelect:inputField"));

    room.SendChat();
    Frames(3);
    EXPECT_EQ(input.text(), "");
    EXPECT_TRUE(input.isFocused()) << "the keyboard stays open after a send";
}

TEST_F(ChatScreens, TheWarningShowsThenFadesAndANewOneRestartsTheFade) {
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(true);
    engine::Text& warning = *entry.WarningText.get();
    // Starting from a transparent text proves that Warning itself makes it visible.
    warning.color.a = 0;
    entry.Warning("first");
    Frames(3);
    EXPECT_FLOAT_EQ(warning.color.a, 1);
    Seconds(1.5);
    entry.Warning("second");  // the first fade-out never runs
    // By now more than 3.4 s have passed since the first warning but only 1.9 s since the second.
    // A full alpha shows that the first fade was cancelled. Half a second later, 2.4 s after the
    // second warning, its own fade is complete.
    Seconds(1.9);
    EXPECT_EQ(warning.text, "second");
    EXPECT_FLOAT_EQ(warning.color.a, 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(warning.color.a, 0);
}

TEST_F(ChatScreens, TheRowsScoreButtonOpensTheMiniGameAfresh) {
    chat->JoinChat(ChatManager::World, "Global", "Ann", "1");
    ChatUI& room = OpenScreen<ChatUI>(*rt, "ChatUI");
    rt->CreateObject("App")->AddComponent<AppManager>()->OnCreate();
    EventManager::Send(ListenerType::SendChat, Line("hi"));
    ASSERT_EQ(room.ActiveRows().size(), 1u);
    // The flag is static and may hold a value from elsewhere, so it is cleared to make the click
    // the only cause of the later true.
    AppManager::isInTofuGame = false;
    room.ActiveRows()[0]->OnClickTofuGame();
    EXPECT_TRUE(AppManager::isInTofuGame);
}

// Twelve pictures share the scroll range from 0 to 1, so picture i sits at i / 11. A click or a
// drag chooses a picture and stores its index, while the arrows change only the scroll target.
TEST_F(ChatScreens, TheCarouselMarksTheChosenPictureAndStoresIt) {
    DataUtil::SetInt("HeadSpriteIndex", 2);
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(true);
    MyScrollRectHelper& carousel = *entry.myScrollRectHelper.get();
    auto picture = [&](int i) { return entry.ChooseContent.get()->children()[size_t(i)]; };
    // The mark is the first child of a picture, and its active flag tells whether that picture is
    // chosen.
    auto marked = [&](int i) { return picture(i)->children().front()->activeSelf(); };
    auto position = [&] { return carousel.scrollView.get()->horizontalNormalizedPosition(); };
    EXPECT_FLOAT_EQ(picture(2)->transform().localScale.x, 1.5f);
    EXPECT_TRUE(marked(2));
    EXPECT_NEAR(position(), 2.0f / 11, 1e-4) << "the stored picture at once";
    EXPECT_EQ(entry.GetSpriteByIndex(3), "chat_head_3");
    // Valid indexes run from 0 to 11, so 12 is the first one past the end and gives an empty name
    // rather than a failure.
    EXPECT_EQ(entry.GetSpriteByIndex(12), "");

    carousel.OnClickItemBtnPressed(5);
    EXPECT_EQ(DataUtil::GetInt("HeadSpriteIndex", -1), 5);
    // Scale and mark have settled after 0.3 s. The scroll position gets another second, and a
    // wider tolerance, because the view eases towards 5 / 11.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(picture(2)->transform().localScale.x, 1);
    EXPECT_FALSE(marked(2));
    EXPECT_FLOAT_EQ(picture(5)->transform().localScale.x, 1.5f);
    EXPECT_TRUE(marked(5));
    EXPECT_EQ(carousel.LastTrans.get(), picture(5));
    Seconds(1);
    EXPECT_NEAR(position(), 5.0f / 11, 1e-3) << "snapped to the chosen page";

    // The smallest drag to the right lands on the next picture.
    carousel.OnBeginDrag();
    // A move of 0.001 is far less than half a page (1 / 22), so choosing the nearest page would
    // fall back to 5. The direction of the drag decides, which gives 6.
    carousel.scrollView.get()->SetHorizontalNormalizedPosition(position() + 0.001f);
    carousel.OnEndDrag();
    EXPECT_EQ(DataUtil::GetInt("HeadSpriteIndex", -1), 6);

    // The arrows move the view only.
    carousel.BtnRightGo();
    carousel.BtnRightGo();
    // Two steps right from page 6 give page 8. Twenty steps left are more than the eight
    // available, so the target must stop at 0 and not go negative.
    EXPECT_FLOAT_EQ(carousel.targetPosition, 8.0f / 11);
    for (int i = 0; i < 20; ++i) carousel.BtnLeftGo();
    EXPECT_FLOAT_EQ(carousel.targetPosition, 0);
    EXPECT_EQ(DataUtil::GetInt("HeadSpriteIndex", -1), 6);
}

TEST(ChatItemSizes, TheBubbleFollowsTheTextUpToItsCap) {
    struct Case {
        float preferred, width;
    };
    // Up to and including 500 the bubble is the text width plus 35, and above 500 it is fixed at
    // 500. Hence 499 gives 534, 500 gives 535 and 501 gives 500; the cases on both sides of the
    // limit pin down that comparison.
    for (Case c : {Case{0, 35}, Case{100, 135}, Case{499, 534}, Case{500, 535}, Case{501, 500},
                   Case{2000, 500}})
        EXPECT_FLOAT_EQ(ChatItem::BubbleWidth(c.preferred), c.width) << c.preferred;
}

// The name is checked before the coins, and a refusal at either step leaves the gold untouched and
// the group empty. Entry costs 100: 99 is refused and 100 leaves 0.
TEST_F(ChatScreens, TheEntryScreenChecksTheNameAndChargesGoldOnce) {
    LocalDataManager& local = CreateLocalData();
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(true);
    // The fallback is -1, so reading 0 means that an index was really stored when the screen was
    // set up.
    EXPECT_EQ(DataUtil::GetInt("HeadSpriteIndex", -1), 0);
    EXPECT_EQ(entry.inputField.get()->text(), "");

    local.gold = 500;
    // Blanks alone count as no name, since the text is trimmed before the check.
    entry.inputField.get()->SetTextWithoutNotify("   ");
    entry.OnClickGoldEnter();
    EXPECT_EQ(entry.WarningText.get()->text, "Please enter your name!");
    EXPECT_EQ(local.gold, 500);
    EXPECT_EQ(chat->groupId, "");

    // A name the app server would refuse is refused here, where the user sees why.
    entry.inputField.get()->SetTextWithoutNotify(std::string(201, 'n'));
    entry.OnClickGoldEnter();
    EXPECT_EQ(entry.WarningText.get()->text, "That name is too long (at most 200 bytes)");
    EXPECT_EQ(local.gold, 500);
    EXPECT_EQ(chat->groupId, "");

    entry.inputField.get()->SetTextWithoutNotify("  Ann  ");
    local.gold = 99;
    entry.OnClickGoldEnter();
    EXPECT_EQ(entry.WarningText.get()->text, "Coins not enough!");
    EXPECT_EQ(local.gold, 99);
    // The name is stored before the coins are checked, so a user who is short of gold does not
    // lose what was typed.
    EXPECT_EQ(DataUtil::GetString("PlayerName", ""), "Ann") << "the name is stored, trimmed";

    local.gold = 100;
    entry.OnClickGoldEnter();
    EXPECT_EQ(local.gold, 0);
    EXPECT_EQ(chat->groupId, ChatManager::World);
    Frames(2);
    // Exactly one request of each kind: a second would mean that the entry, and perhaps the
    // charge, ran twice.
    EXPECT_EQ(Urls("reset_nickName").size(), 1u);
    EXPECT_EQ(Urls("update_head").size(), 1u);
}

// A press without a ready ad starts a wait that has two ends: an ad becomes ready, or 30 s pass.
// Neither end enters the room.
TEST_F(ChatScreens, WaitingForAnAdEndsWhenOneIsReadyOrWithTheToastAfterThirtySeconds) {
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(false);
    entry.inputField.get()->SetTextWithoutNotify("Ann");
    rt->CreateObject("Tips")->AddComponent<TipsUI>()->OnCreate();  // the toast
    AdManager::SetRewardedAdReady(false);
    entry.OnClickVideoEnter();
    EXPECT_TRUE(entry.IsLoadingAd);
    Frames(2);
    EXPECT_TRUE(entry.LoadingBG.get()->activeSelf());
    AdManager::SetRewardedAdReady(true);
    Frames(1);
    EXPECT_FALSE(entry.IsLoadingAd);
    EXPECT_FALSE(entry.LoadingBG.get()->activeSelf());
    EXPECT_EQ(chat->groupId, "") << "the user presses again";

    AdManager::SetRewardedAdReady(false);
    entry.OnClickVideoEnter();
    // 29.5 s is just inside the limit, and the further 0.6 s bring the wait to at least 30.1 s,
    // just past it.
    Seconds(29.5);
    EXPECT_TRUE(entry.IsLoadingAd);
    Seconds(0.6);
    EXPECT_FALSE(entry.IsLoadingAd);
    ASSERT_FALSE(TipsUI::shown().empty());
}

// The entry screen with the real ad manager over the simulated ad SDK.
struct ChatAdEntry : ChatScreens {
    AdManager* ads = nullptr;
    // The event manager is created before the ad manager, so events sent from then on can be
    // counted. InitAd comes after OnCreate and a frame, and two more frames let the simulated SDK
    // respond before a test starts.
    void SetUp() override {
        ChatScreens::SetUp();
        rt->Instantiate("UmengManager")->GetComponent<UmengManager>()->OnCreate();
        ads = rt->Instantiate("AdManager")->GetComponent<AdManager>();
        ads->OnCreate();
        Frames(1);
        AdManager::InitAd();
        Frames(2);
    }
    int VideoClicks() const {
        int n = 0;
        for (auto& e : UmengManager::SentEvents())
            if (e.first == "chat_btn_enterchat_video_click") ++n;
        return n;
    }
    /// The shown ad runs to its end, paid out or not.
    void Watch(bool paid) {
        ASSERT_TRUE(sdk::Ads::Simulated()->Display(sdk::AdUnit::Rewarded));
        Frames(1);
        if (paid) {
            ASSERT_TRUE(sdk::Ads::Simulated()->Complete(sdk::AdUnit::Rewarded));
        }
        Frames(1);
        ASSERT_TRUE(sdk::Ads::Simulated()->Close(sdk::AdUnit::Rewarded));
        Frames(2);
    }
};

TEST_F(ChatAdEntry, AWatchedAdEntersTheRoomOnceAndAnUnpaidOneDoesNot) {
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(true);
    entry.inputField.get()->SetTextWithoutNotify("Ann");
    AdManager::SetRewardedAdReady(true);
    Frames(2);

    entry.OnClickVideoEnter();
    EXPECT_FALSE(entry.IsLoadingAd);
    EXPECT_EQ(VideoClicks(), 1);
    Watch(false);
    EXPECT_EQ(chat->groupId, "") << "closed before the reward";

    AdManager::SetRewardedAdReady(true);
    Frames(2);
    entry.OnClickVideoEnter();
    Watch(true);
    // One event for the unpaid press, one for the second press and one for the reward make 3.
    EXPECT_EQ(VideoClicks(), 3) << "the press, and again on the reward";
    EXPECT_EQ(chat->groupId, ChatManager::World);
    Frames(2);
    // The unpaid ad must not have sent a request either, so the total over both ads is still one.
    EXPECT_EQ(Urls("update_head").size(), 1u);
}

TEST_F(ChatAdEntry, ARewardForAnotherKindDoesNotEnter) {
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(false);
    entry.inputField.get()->SetTextWithoutNotify("Ann");
    AdManager::SetRewardedAdReady(true);
    Frames(2);
    // The ad is started for SPIN while the entry screen is open and listening. The reward is paid
    // in full, so only the kind can keep the screen from entering.
    AdManager::ShowRewardVideo(VideoAdEnum::SPIN);
    Watch(true);
    EXPECT_EQ(chat->groupId, "");
}

TEST_F(ChatAdEntry, WithoutAnAdThePressWaitsAndStillAsksTheManager) {
    ChatBeforeUI& entry = OpenScreen<ChatBeforeUI>(*rt, "ChatBeforeUI");
    entry.InitData(true);
    entry.inputField.get()->SetTextWithoutNotify("Ann");
    AdManager::SetRewardedAdReady(false);
    Frames(1);
    // Earlier setup may already have loaded ads, so the count is compared with this starting value
    // and not with a fixed number.
    const long long loads = sdk::Ads::Simulated()->state(sdk::AdUnit::Rewarded).loads;
    entry.OnClickVideoEnter();
    EXPECT_TRUE(entry.IsLoadingAd);
    EXPECT_GT(sdk::Ads::Simulated()->state(sdk::AdUnit::Rewarded).loads, loads)
        << "the manager was asked and loads one";
    entry.OnClickVideoEnter();  // ignored while waiting
    EXPECT_EQ(VideoClicks(), 1);
    AdManager::SetRewardedAdReady(true);
    Frames(2);
    EXPECT_FALSE(entry.IsLoadingAd);
    EXPECT_EQ(chat->groupId, "");
}

TEST_F(ChatAdEntry, TheLobbyHidesTheBannerWhileItIsOpen) {
    // The app view of the user's own wallpaper, where the banner shows.
    AppManager::selfWallpaperAssumed = true;
    // Both flags are needed for the banner, and its visibility is asserted first so that the later
    // hiding is known to come from the lobby.
    LiveWallpaperManagerDroid::isInActivity = true;
    ASSERT_TRUE(sdk::Ads::Simulated()->Ready(sdk::AdUnit::Banner));
    Frames(2);
    ASSERT_TRUE(sdk::Ads::Simulated()->state(sdk::AdUnit::Banner).visible);
    ChatCheckUI& lobby = OpenScreen<ChatCheckUI>(*rt, "ChatCheckUI");
    Frames(1);
    EXPECT_FALSE(sdk::Ads::Simulated()->state(sdk::AdUnit::Banner).visible);
    // Counting shows as well as reading visible proves that closing the lobby brings the banner
    // back with exactly one new show.
    const int shows = AdManager::bannerShows();
    lobby.SyncHide();
    Frames(1);
    EXPECT_EQ(AdManager::bannerShows(), shows + 1);
    EXPECT_TRUE(sdk::Ads::Simulated()->state(sdk::AdUnit::Banner).visible);
}

// The user record fails with status 500 at first, so the room buttons stay hidden. Once a good
// answer is served, the test only lets time pass, and the record arrives within 2.2 s without
// another call from here.
TEST_F(ChatScreens, TheLobbyShowsTheRoomsOnceTheRecordIsThere) {
    Fresh();
    Serve("https://app.test/brevanto/user_sig", engine::HttpOutcome::Reply(500, ""));
    // This test works with its own manager, created after Fresh and the failing reply. The chat
    // member still refers to the one from SetUp and is not used.
    ChatManager& fresh = CreateChat();
    ChatCheckUI& lobby = OpenScreen<ChatCheckUI>(*rt, "ChatCheckUI");
    Frames(2);
    EXPECT_FALSE(lobby.worldBtn.get()->activeSelf());
    EXPECT_FALSE(lobby.areaBtn.get()->activeSelf());
    EXPECT_EQ(lobby.areaName.get()->text, "English");
    ServeUser();
    Seconds(2.2);
    ASSERT_TRUE(fresh.isInitUserSig());
    EXPECT_TRUE(lobby.worldBtn.get()->activeSelf());
    EXPECT_EQ(im->GetLoginStatus(), sdk::TIMLoginStatus::LoggedIn)
        << "a record that came while the lobby is open logs in";
    lobby.SyncHide();
    EXPECT_EQ(im->GetLoginStatus(), sdk::TIMLoginStatus::LoggedOut);
}

// A finger on the room's input, the keyboard's characters and Enter: the line goes
// to the room, "\0" taken out, and the input is empty and still selected after.
TEST_F(ChatScreens, EnterOnTheKeyboardSendsTheRoomsLine) {
    chat->JoinChat(ChatManager::World, "Global", "Ann", "1");
    rt->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Object* canvas = rt->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The steps of OpenScreen are repeated here because the room must be created under a canvas.
    // The tap goes through the event system at a world position, so the input needs a real place
    // on a canvas to be hit.
    engine::Object* o = rt->Instantiate("ChatUI", canvas);
    auto* room = o->GetComponent<ChatUI>();
    room->UITween = false;
    room->RegisterBaseUI();
    room->SyncShow();
    Frames(2);
    engine::InputField& input = *room->inputField.get();
    engine::Input::Tap(input.rectTransform().worldRect().center());
    Frames(3);
    ASSERT_TRUE(input.isFocused());
    // The literal holds a backslash followed by the digit 0, two ordinary characters and not a
    // null character. The pair is removed and the space stays, giving "hi there".
    engine::Input::TypeText("hi\\0 there");
    Frames(1);
    EXPECT_EQ(input.text(), "hi there");
    engine::Input::PressKey(engine::KeyCode::Return);
    Frames(3);
    const auto& calls = im->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "SendGroupCustomMessage({\"msg\":\"hi there\",\"tfscore\":\"0\"},"
                        "@TGS#aOKXA6QHS,0,1)"),
              calls.end());
    EXPECT_EQ(input.text(), "") << "no line feed is left behind";
    EXPECT_TRUE(input.isFocused()) << "the keyboard stays open after a send";
    // Without a listener a line feed is a new line of the text.
    InputFieldSubmit* submit = o->Find("root/inputField")->GetComponent<InputFieldSubmit>();
    ASSERT_NE(submit, nullptr);
    // With a listener, Enter is consumed and submits the line. Without one, CheckForEnter returns
    // the line feed itself, so it is inserted as text.
    submit->onSubmit.RemoveAllListeners();
    EXPECT_EQ(submit->CheckForEnter("x", 1, U'\n'), U'\n');
}

TEST(ChatInput, TheFilterRefusesEmojiAndDingbatsAndEnterSubmits) {
    struct Case {
        char32_t c;
        char32_t inserted;
    };
    // A result of 0 means that the character is not inserted. The dingbat cases test the limits:
    // 0x2702 and 0x27B0 are refused, while their outer neighbours 0x2701 and 0x27B1 pass. 0xD83D
    // is half of a surrogate pair, refused so that an emoji delivered in two halves cannot slip
    // in.
    for (Case c : {Case{U'a', U'a'}, Case{U'日', U'日'}, Case{0x1F600, 0}, Case{0xD83D, 0},
                   Case{0x2701, 0x2701}, Case{0x2702, 0}, Case{0x2705, 0}, Case{0x27B0, 0},
                   Case{0x27B1, 0x27B1}, Case{U'\n', 0}})
        EXPECT_EQ(InputFieldSubmit::Validate(c.c), c.inserted) << static_cast<uint32_t>(c.c);
}

TEST(ChatInput, TwelvePicturesGiveTwelvePagesAndADragMovesAtLeastOne) {
    auto pages = MyScrollRectHelper::PagePositions(12, 1);
    ASSERT_EQ(pages.size(), 12u);
    EXPECT_FLOAT_EQ(pages[0], 0);
    EXPECT_FLOAT_EQ(pages[1], 1.0f / 11);
    EXPECT_FLOAT_EQ(pages[11], 1);
    // The third argument is where the drag ended and the second where it began. From page 3 a tiny
    // move right gives 4 and a tiny move left gives 2, while no move at all stays on the page.
    EXPECT_EQ(MyScrollRectHelper::PageAfterDrag(pages, pages[3], pages[3] + 0.001f), 4);
    EXPECT_EQ(MyScrollRectHelper::PageAfterDrag(pages, pages[3], pages[3] - 0.001f), 2);
    EXPECT_EQ(MyScrollRectHelper::PageAfterDrag(pages, pages[0], pages[0]), 0);
    EXPECT_EQ(MyScrollRectHelper::PagePositions(1, 1).size(), 1u)
        << "one picture: no division by zero";
}

}  // namespace

#include "character/model/alert_data.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/role_event.h"
#include "tools/chat/ai_talk_ui.h"
#include "tools/chat/chat_links.h"

namespace {

// Records what her side of the talk sends out: alert texts as bubbles and idle ids as strings.
// Listening starts before a screen opens, so a bubble caused by the opening itself would be caught
// too.
struct AiTalk : ChatScreens {
    std::vector<std::string> bubbles;
    std::vector<std::string> idles;
    void SetUp() override {
        ChatScreens::SetUp();
        EventManager::On(RoleEvent::ShowAlert, EventCallBack<std::shared_ptr<AlertData>>(
                                                   [this](std::shared_ptr<AlertData> d) {
                                                       EXPECT_EQ(d->alertType, AlertType::AiTalk);
                                                       bubbles.push_back(d->text);
                                                   }));
        EventManager::On(RoleEvent::Idle, EventCallBack<int>([this](int id) {
                             idles.push_back(std::to_string(id));
                         }));
    }
};

TEST_F(AiTalk, ALineGetsHerAnswerInHerBubbleHalfASecondAfterTheReply) {
    rt->Instantiate("SkinManager")->GetComponent<SkinManager>()->OnCreate();
    AiTalkUI& talk = OpenScreen<AiTalkUI>(*rt, "AiTalkUI");
    Frames(2);
    Seconds(0.6);
    EXPECT_TRUE(bubbles.empty()) << "the warm-up's answer is dropped";
    // The screen sends a warm-up request of its own, so the count is taken after it and compared
    // with later, instead of expecting zero.
    const size_t asked = Urls("wallPaperMsg").size();

    talk.OnInputEnd("");
    EXPECT_EQ(Urls("wallPaperMsg").size(), asked) << "an empty line sends nothing";

    talk.inputField.get()->SetTextWithoutNotify("Tanzen wir? & #1");
    talk.OnInputEnd("Tanzen wir? & #1");
    EXPECT_TRUE(talk.chatText.get()->gameObject().activeSelf() || talk.chatTextTimer > 0);
    Frames(2);
    // Space, question mark, ampersand and hash must be escaped. A bare & would end the msg
    // parameter early, and a bare # would cut off the rest of the query, including code and lang.
    EXPECT_EQ(
        Urls("wallPaperMsg").back(),
        "https://ai.test/wallPaperMsg/chat?msg=Tanzen%20wir%3F%20%26%20%231&code=dev-1&lang=en");
    EXPECT_EQ(talk.inputField.get()->text(), "") << "the input is cleared";
    // The delay is bracketed: nothing after 0.4 s, one bubble after 0.6 s.
    Seconds(0.4);
    EXPECT_TRUE(bubbles.empty());
    Seconds(0.2);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0], "Hi there");
    Seconds(3);
    EXPECT_FALSE(talk.chatText.get()->gameObject().activeSelf()) << "the echo goes after 3 s";

    int dailyAsked = 0;
    // A local struct cannot use the test's local variables, so it gets a pointer to the counter.
    // The counter must outlive the binding.
    struct CountingLinks : IChatLinks {
        int* asked = nullptr;
        void ShowDailyPanel() override { ++*asked; }
    };
    auto counting = std::make_shared<CountingLinks>();
    counting->asked = &dailyAsked;
    // The service binding is shared beyond this test, so the current one is kept and put back at
    // the end; otherwise later calls would write to a counter that no longer exists.
    auto bound = Service<IChatLinks>::Bound();
    Service<IChatLinks>::Bind(counting);
    talk.OnClickHide();
    talk.SyncHide();  // what the screen manager does (none in this test)
    // The first close stores 1 under the daily key, and the second close finds it and does not ask
    // again. The idle list is checked between the two closes, so it holds the one id sent by the
    // first.
    EXPECT_EQ(DataUtil::GetInt(AiTalkUI::kDailyKey, 0), 1);
    EXPECT_EQ(idles, std::vector<std::string>{"9999"});
    talk.OnClickHide();
    EXPECT_EQ(dailyAsked, 1) << "only the first close asks for the daily panel";
    Service<IChatLinks>::Bind(bound);
}

// The first half gets a good reply but has no skin manager, so no bubble appears. Creating the
// manager and sending the same line again separates that cause from the reply.
TEST_F(AiTalk, WithoutTheSkinManagerNoBubbleAndAFailedRequestReadsSorry) {
    AiTalkUI& talk = OpenScreen<AiTalkUI>(*rt, "AiTalkUI");
    talk.inputField.get()->SetTextWithoutNotify("hi");
    talk.OnInputEnd("hi");
    Frames(2);
    Seconds(0.6);
    EXPECT_TRUE(bubbles.empty());

    rt->Instantiate("SkinManager")->GetComponent<SkinManager>()->OnCreate();
    // The status is 200 but the body is not valid JSON, so it is the parsing that fails. The user
    // then gets the fixed apology, after the same half second as a normal answer.
    Serve("https://ai.test/wallPaperMsg/chat", engine::HttpOutcome::Reply(200, "{oops"));
    talk.inputField.get()->SetTextWithoutNotify("hi");
    talk.OnInputEnd("hi");
    Frames(2);
    Seconds(0.6);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0], "Sorry,I Dont Know");
}

}  // namespace
