/*
 * Checks the chat manager from the stored user record to rooms, history, received messages and the
 * retry of failed requests, and also the record formats, the sealed storage and a second messaging
 * wrapper. Most tests run on ChatFixture or on ChatInRoom, which adds a fetched record, working
 * replies and a login. Requests are answered while frames run, so a test acts, moves time to
 * either side of a delay, and then compares the shown lines, the URLs asked and the calls made to
 * the messaging service.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/data/data_util.h"
#include "framework/language/language_device.h"
#include "framework/language/language_manager.h"
#include "framework/screens/tips_ui.h"
#include "tests/tools/chat/chat_fixture.h"

namespace {

using engine::HttpOutcome;

TEST_F(ChatFixture, TheUserRecordIsFetchedOnceAndKeptSealed) {
    ServeUser();
    ChatManager& chat = CreateChat();
    Frames(2);
    auto asked = Urls("user_sig");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("https://app.test/brevanto/user_sig?userCode=dev-1&head=", 0), 0u)
        << asked[0];
    ASSERT_TRUE(chat.isInitUserSig());
    EXPECT_EQ(chat.userData->id, 42);
    EXPECT_EQ(chat.userData->userSig, "SIG-SECRET-123");
    EXPECT_EQ(userSigEvents, 1);

    const std::string stored = DataUtil::GetString(ChatManager::kUserSigKey, "");
    EXPECT_TRUE(host::ProtectedStorage::IsSealed(stored));
    EXPECT_EQ(stored.find("SIG-SECRET"), std::string::npos);
    // The sealed text is random-looking, so only a piece with quotes, which it never
    // holds, shows that the record is not there in the clear.
    EXPECT_EQ(stored.find("\"nickName\""), std::string::npos);
    EXPECT_FALSE(log.Contains("SIG-SECRET"));

    // The next start reads the record and asks nothing.
    Start();
    ChatManager& again = CreateChat();
    Frames(2);
    // Start cleared the replies, so a request here would have met a 404; the record checked below
    // can come from the store alone.
    EXPECT_TRUE(Urls("user_sig").empty());
    ASSERT_TRUE(again.isInitUserSig());
    EXPECT_EQ(again.userData->unionCode, "u-42");
    EXPECT_EQ(again.userData->userSigExpire, 9999999999LL);
    // Start set the counter to 0, so this one event belongs to the second run: InitUserSig is
    // raised for a record read from the store as well as for a fetched one.
    EXPECT_EQ(userSigEvents, 1);
}

TEST_F(ChatFixture, ALegacyPlainRecordIsReadAndSealedAtOnce) {
    UserData legacy;
    legacy.id = 5;
    legacy.nickName = "Old";
    legacy.userSig = "LEGACY-SIG";
    // Written as plain JSON, without the seal, and no user reply is registered: the record has to
    // be read from the store, and the same start replaces it with a sealed copy.
    DataUtil::SetString(ChatManager::kUserSigKey, legacy.ToJson());
    ChatManager& chat = CreateChat();
    Frames(1);
    ASSERT_TRUE(chat.isInitUserSig());
    EXPECT_EQ(chat.userData->userSig, "LEGACY-SIG");
    EXPECT_TRUE(Urls("user_sig").empty());
    const std::string stored = DataUtil::GetString(ChatManager::kUserSigKey, "");
    EXPECT_TRUE(host::ProtectedStorage::IsSealed(stored));
    EXPECT_EQ(stored.find("LEGACY-SIG"), std::string::npos);
}

TEST_F(ChatFixture, AStoredRecordThatDoesNotOpenIsFetchedAgain) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // Sealed under a key of nines, while the manager reads with the usual key of sevens. The
    // lambda puts the usual key back before it returns.
    const std::string otherKey = [] {
        host::DeviceKeystore::UseKey(std::vector<unsigned char>(32, 9));
        std::string s = host::ProtectedStorage::Seal(R"({"id":1})");
        host::DeviceKeystore::UseKey(std::vector<unsigned char>(32, 7));
        return s;
    }();
    for (const Case& c : {Case{"another key", otherKey}, Case{"not base64", "enc1:***"},
                          Case{"plain, not JSON", "{broken"}, Case{"plain array", "[1,2]"}}) {
        SCOPED_TRACE(c.name);
        // Fresh has to come first, because it swaps in an empty store and drops the replies; the
        // bad record and the user reply are set after it.
        Fresh();
        DataUtil::SetString(ChatManager::kUserSigKey, c.stored);
        ServeUser();
        ChatManager& chat = CreateChat();
        Frames(2);
        EXPECT_EQ(Urls("user_sig").size(), 1u);
        ASSERT_TRUE(chat.isInitUserSig());
        EXPECT_EQ(chat.userData->id, 42);
    }
}

TEST_F(ChatFixture, AFailingUserRecordRequestIsRetriedWithAGrowingDelay) {
    struct Case {
        const char* name;
        HttpOutcome outcome;
    };
    for (const Case& c : {Case{"server error", HttpOutcome::Reply(500, "oops")},
                          Case{"malformed JSON", HttpOutcome::Reply(200, "{\"ok\":tru")},
                          Case{"ok false", HttpOutcome::Reply(200, R"({"ok":false})")},
                          Case{"no user", HttpOutcome::Reply(200, R"({"ok":true})")},
                          Case{"down", HttpOutcome::Failure("Couldn't connect to server")}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        log.Clear();
        Serve("https://app.test/brevanto/user_sig", c.outcome);
        ChatManager& chat = CreateChat();
        Frames(2);
        EXPECT_EQ(Urls("user_sig").size(), 1u);
        EXPECT_TRUE(log.Contains("chat: the user record"));
        // The delays are 2, 4 and 8 s. The first try fails within the first frames; 1.9 s later
        // there is still one request, and 0.2 s more bring the second. Another 3.5 s stay inside
        // the 4 s delay, a further 0.7 s pass it, and the 8.1 s at the end cover the third delay.
        EXPECT_FLOAT_EQ(chat.retryDelay(), ChatManager::kRetryFirstSeconds);
        Seconds(1.9);
        EXPECT_EQ(Urls("user_sig").size(), 1u) << "no retry before the delay";
        Seconds(0.2);
        EXPECT_EQ(Urls("user_sig").size(), 2u);
        Seconds(3.5);
        EXPECT_EQ(Urls("user_sig").size(), 2u) << "the delay doubled";
        Seconds(0.7);
        EXPECT_EQ(Urls("user_sig").size(), 3u);
        EXPECT_FALSE(chat.isInitUserSig());
        EXPECT_EQ(userSigEvents, 0);
        // The server comes back: the next try stores the record.
        ServeUser();
        Seconds(8.1);
        EXPECT_TRUE(chat.isInitUserSig());
        EXPECT_EQ(userSigEvents, 1);
    }
}

TEST_F(ChatFixture, AFetchedBestScoreRaisesTheLocalOneOnly) {
    struct Case {
        int local, served, expected;
    };
    // The larger score is kept: a served 7 lifts 3 but leaves 9 alone, and a served -4 does not
    // lower 0.
    for (const Case& c : {Case{3, 7, 7}, Case{9, 7, 9}, Case{0, -4, 0}, Case{5, 5, 5}}) {
        SCOPED_TRACE(std::to_string(c.local) + " vs " + std::to_string(c.served));
        Fresh();
        LocalDataManager& local = CreateLocalData();
        local.SetMaxScore(c.local);
        std::string reply = kTestUserReply;
        // 12 is the length of "maxScore":7 with its quotes, so the key is written again along with
        // the new number.
        reply.replace(reply.find("\"maxScore\":7"), 12, "\"maxScore\":" + std::to_string(c.served));
        ServeUser(reply);
        CreateChat();
        Frames(2);
        EXPECT_EQ(local.maxScore, c.expected);
    }
}

// A user whose record has been fetched and for whom Login has been called, but who is in no room
// yet. The routes answer with success and an empty history; a test that needs another answer calls
// Serve again for the same URL, which replaces the old one.
struct ChatInRoom : ChatFixture {
    ChatManager* chat = nullptr;
    void SetUp() override {
        ChatFixture::SetUp();
        ServeUser();
        ServeAi();
        Serve("https://app.test/brevanto/chat_group", HttpOutcome::Reply(200, "{}"));
        Serve("https://app.test/brevanto/chat_history",
              HttpOutcome::Reply(200, R"({"ok":true,"ms":[]})"));
        chat = &CreateChat();
        chat->InitSDK();
        chat->Login();
        Frames(2);
        ASSERT_TRUE(chat->isInitUserSig());
        DataUtil::SetInt("HeadSpriteIndex", 4);
    }
};

// One line is followed along three ways: the echo shown to the user, the custom message to the
// service and the URL of the log. The first two keep the text as typed; in the URL it is encoded,
// so that a # or & cannot cut the query short. Spaces and the tab around the line are trimmed
// beforehand.
TEST_F(ChatInRoom, ALineInAGroupGoesToTheServiceAndTheLogWithEveryValueEncoded) {
    chat->JoinChat(ChatManager::World, "Global", "Ann#1 & co", "4");
    const std::string text = "a#b&c d+e=f?/ 😀 日本語 ещё";
    chat->SendChat("  " + text + "\t ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->isSelf);
    EXPECT_EQ(lines[0]->msg, text);
    EXPECT_EQ(lines[0]->nickName, "Ann#1 & co");
    EXPECT_EQ(lines[0]->timeStr, "09:04");
    EXPECT_EQ(lines[0]->head, "4");
    EXPECT_EQ(lines[0]->tfscore, "0");

    const auto& calls = im->calls();
    const std::string custom = std::string("SendGroupCustomMessage({\"msg\":\"") + text +
                               "\",\"tfscore\":\"0\"},@TGS#aOKXA6QHS,0,1)";
    EXPECT_NE(std::find(calls.begin(), calls.end(), custom), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "JoinGroup(@TGS#aOKXA6QHS,)"), calls.end());
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "SetGroupMemberInfo(@TGS#aOKXA6QHS,u-42,Ann#1 & co)"),
        calls.end());

    Frames(2);
    auto posted = Urls("chat_group");
    ASSERT_EQ(posted.size(), 1u);
    // The name is treated apart from the text: its # becomes _ (Ann#1 turns into Ann_1), while the
    // # of the text is encoded as %23. The group appears without its @TGS# prefix, as GroupKey
    // returns it.
    EXPECT_EQ(posted[0],
              "https://app.test/brevanto/chat_group?app=1"
              "&msg=a%23b%26c%20d%2Be%3Df%3F%2F%20%F0%9F%98%80%20%E6%97%A5%E6%9C%AC%E8%AA%9E%20"
              "%D0%B5%D1%89%D1%91"
              "&nickName=Ann_1%20%26%20co&faceUrl=4&userId=42&group=aOKXA6QHS");
    EXPECT_TRUE(log.Contains("发送历史记录完成"));
}

TEST_F(ChatInRoom, BlankLinesAndLinesOutsideARoomShowNothing) {
    chat->SendChat("hello");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(log.Contains("SendChat 错误了！"));
    chat->JoinChat(ChatManager::World, "Global", "Ann", "4");
    chat->SendChat(" \t \n ");
    EXPECT_TRUE(lines.empty());
    Frames(2);
    EXPECT_TRUE(Urls("chat_group").empty());
}

TEST_F(ChatInRoom, InHerRoomTheAnswerComesHalfASecondAfterTheReplyAndOnlyItIsLogged) {
    // Entering her room already asks the AI once, without an echo of the question. That is why a
    // line and a log post exist before the user has written anything.
    chat->JoinChat(ChatManager::NorraChat, "Norra", "", "");
    Frames(2);  // the greeting's reply arrives
    auto ai = Urls("wallPaperMsg");
    ASSERT_EQ(ai.size(), 1u);
    EXPECT_EQ(ai[0], "https://ai.test/wallPaperMsg/chat?msg=%E4%BD%A0%E5%A5%BD&code=dev-1&lang=en");
    Seconds(0.6);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->msg, "Hi there");
    lines.clear();

    chat->SendChat("how are you?");
    ASSERT_EQ(lines.size(), 1u) << "the echo at once";
    Frames(2);
    // The half second counts from the reply, which arrives in the two frames before: 0.4 s is too
    // early, and 0.2 s more pass it.
    Seconds(0.4);
    EXPECT_EQ(lines.size(), 1u) << "not before 0.5 s after the reply";
    Seconds(0.2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[1]->isSelf);
    EXPECT_TRUE(lines[1]->fromCharacter);
    EXPECT_EQ(lines[1]->nickName, "Norra");
    EXPECT_EQ(lines[1]->head, "ai");
    Frames(2);
    auto posted = Urls("chat_group");
    ASSERT_EQ(posted.size(), 2u);
    for (auto& p : posted) {
        EXPECT_NE(p.find("&nickName=Norra&faceUrl=ai&userId=42&group=Norra"), std::string::npos);
        EXPECT_EQ(p.find("how%20are"), std::string::npos) << "the user's line is not logged";
    }
    EXPECT_TRUE(std::none_of(im->calls().begin(), im->calls().end(), [](const std::string& c) {
        return c.find("Norra") != std::string::npos;
    })) << "her room is never joined on the service";
}

TEST_F(ChatInRoom, AFailedAnswerReadsSorry) {
    // In order: an error status, a body that is not JSON, ok set to false, a msg that is not a
    // string, and no reply at all. All five lead to the same apology after the usual delay. Serve
    // comes before JoinChat, because entering the room sends the question.
    for (auto outcome : {HttpOutcome::Reply(503, "busy"), HttpOutcome::Reply(200, "<html>"),
                         HttpOutcome::Reply(200, R"({"msg":"x","ok":false})"),
                         HttpOutcome::Reply(200, R"({"msg":5,"ok":true})"),
                         HttpOutcome::Failure("Timeout was reached")}) {
        Serve("https://ai.test/wallPaperMsg/chat", outcome);
        lines.clear();
        log.Clear();
        chat->JoinChat(ChatManager::NorraChat, "Norra", "", "");
        Frames(2);
        Seconds(0.6);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->msg, "Sorry,I Dont Know");
        EXPECT_TRUE(log.Contains("chat: the AI"));
        chat->QuitChat();
    }
}

TEST_F(ChatInRoom, AnAnswerForARoomLeftMeanwhileIsLoggedThereAndNotShownHere) {
    chat->JoinChat(ChatManager::NorraChat, "Norra", "", "");
    // The room is left before a frame has run, so the question is still unanswered and the reply
    // arrives while the World room is open. The room therefore has to be remembered with the
    // question: the answer is posted under group=Norra and does not appear among the lines.
    chat->QuitChat();
    chat->JoinChat(ChatManager::World, "Global", "Ann", "4");
    Frames(2);
    Seconds(0.6);
    EXPECT_TRUE(lines.empty());
    Frames(2);
    auto posted = Urls("chat_group");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted[0].find("group=Norra"), std::string::npos);
}

TEST_F(ChatInRoom, HerRoomNeedsTheUserRecord) {
    Fresh();
    Serve("https://app.test/brevanto/user_sig", HttpOutcome::Reply(500, ""));
    // Fresh replaced the runtime, so the chat pointer set by SetUp must not be used from here on;
    // the test works with its own manager. Without a record the join is turned down as a whole: no
    // group is set and no question goes out.
    ChatManager& fresh = CreateChat();
    Frames(2);
    fresh.JoinChat(ChatManager::NorraChat, "Norra", "", "");
    EXPECT_EQ(fresh.groupId, "");
    EXPECT_TRUE(Urls("wallPaperMsg").empty());
}

TEST_F(ChatInRoom, HistoryShowsLinesInOrderWithNamesRestored) {
    Serve(
        "https://app.test/brevanto/chat_history",
        HttpOutcome::Reply(
            200,
            R"({"ok":true,"ms":[)"
            R"({"id":1,"nickname":"Ann_1","msg":"first","faceUrl":"2","sendTime":1.5,"app":1,"maxScore":"12"},)"
            R"({"nickname":"Bob","msg":"second","faceUrl":"ai","maxScore":"3"},)"
            R"({"nickname":"Cy","msg":"third","faceUrl":"99"}]})"));
    // The user joins as Ann#1, while the history holds Ann_1, the form in which the log stores
    // that name. The match brings the # back and marks the line as the user's own.
    chat->JoinChat(ChatManager::World, "Global", "Ann#1", "4");
    chat->GetGroupHistory();
    EXPECT_TRUE(chat->historyLoading);
    Frames(2);
    EXPECT_EQ(Urls("chat_history").back(),
              "https://app.test/brevanto/chat_history?app=1&group=aOKXA6QHS");
    EXPECT_FALSE(chat->historyLoading);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->nickName, "Ann#1");
    EXPECT_TRUE(lines[0]->isSelf);
    EXPECT_EQ(lines[0]->head, "2");
    EXPECT_EQ(lines[0]->tfscore, "12");
    EXPECT_EQ(lines[1]->msg, "second");
    EXPECT_FALSE(lines[1]->isSelf);
    EXPECT_EQ(lines[1]->head, "default") << "a remote avatar never picks her picture";
    EXPECT_FALSE(lines[1]->fromCharacter);
    EXPECT_EQ(lines[2]->head, "default") << "out of range";
}

TEST_F(ChatInRoom, FailedHistoryKeepsTheIndicator) {
    // An error status, ok set to false, a body that is not JSON and no reply at all. The room is
    // left at the end of a pass so that the next one enters it again.
    for (auto outcome : {HttpOutcome::Reply(500, ""), HttpOutcome::Reply(200, R"({"ok":false})"),
                         HttpOutcome::Reply(200, "not json"), HttpOutcome::Failure("down")}) {
        Serve("https://app.test/brevanto/chat_history", outcome);
        lines.clear();
        chat->JoinChat(ChatManager::World, "Global", "Ann", "4");
        chat->GetGroupHistory();
        Frames(2);
        EXPECT_TRUE(chat->historyLoading);
        EXPECT_TRUE(lines.empty());
        chat->QuitChat();
    }
}

TEST_F(ChatInRoom, ReceivedMessagesShowOnlyInTheirRoom) {
    chat->JoinChat(ChatManager::World, "Global", "Ann", "4");
    const std::string good = R"({"msg":"hey & you","tfscore":"8"})";
    // Five messages go in and two lines come out. One for another room and data that is not a JSON
    // object are dropped; one with the face ai is shown, but with the default head and without the
    // character mark, so a remote user does not appear as her.
    im->Receive(ChatManager::World, "other", "Bob", "5", good);
    im->Receive("@TGS#aWQOZLRHJ", "other", "Eve", "5", good);          // another room
    im->Receive(ChatManager::World, "other", "Eve", "ai", good);       // not her
    im->Receive(ChatManager::World, "other", "Eve", "5", "not json");  // skipped
    im->Receive(ChatManager::World, "other", "Eve", "5", "[1]");       // skipped
    Frames(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->nickName, "Bob");
    EXPECT_EQ(lines[0]->msg, "hey & you");
    EXPECT_EQ(lines[0]->tfscore, "8");
    EXPECT_EQ(lines[0]->head, "5");
    EXPECT_EQ(lines[1]->head, "default");
    EXPECT_FALSE(lines[1]->fromCharacter);
    EXPECT_TRUE(log.Contains("mmmmmonRecvNewMessageEvent:"));

    lines.clear();
    chat->QuitChat();
    chat->JoinChat(ChatManager::NorraChat, "Norra", "", "");
    im->Receive(ChatManager::NorraChat, "other", "Norra", "ai", good);
    Frames(1);
    EXPECT_TRUE(lines.empty()) << "nothing from the service shows in her room";
}

TEST_F(ChatInRoom, ProfileRequestsAreEncodedAndNeedARecord) {
    chat->UpdateHead("7");
    // No reply is registered for these two addresses, so they get 404; the URLs are recorded all
    // the same, with 42 taken from the user record and the name encoded as UTF-8 bytes (ë becomes
    // %C3%AB).
    chat->UpdateName("Zoë #1");
    Frames(2);
    EXPECT_EQ(Urls("update_head").back(), "https://app.test/brevanto/update_head?userId=42&head=7");
    EXPECT_EQ(Urls("reset_nickName").back(),
              "https://app.test/brevanto/reset_nickName?userId=42&nickName=Zo%C3%AB%20%231");
    EXPECT_TRUE(log.Contains("sssss修改头像失败") || log.Contains("sssss修改头像:"));
}

TEST_F(ChatFixture, TheAreaRoomFollowsTheChosenOrDeviceLanguage) {
    struct Case {
        int stored;  // -100: not stored
        SystemLanguage device;
        const char* name;
        const char* group;
    };
    // A stored choice wins over the device language: 0 gives English on a Russian device, and -1
    // ends in the same room as 9. Without a stored value the device decides: Turkish and Italian
    // have rooms of their own although the name reads English, and Dutch falls back to the English
    // room itself.
    const Case cases[] = {
        {0, SystemLanguage::Russian, "English", "@TGS#aWQOZLRHJ"},
        {1, SystemLanguage::English, "한국인", "@TGS#aJWDZLRHW"},
        {7, SystemLanguage::English, "中文（简体）", "@TGS#a4RBZLRHY"},
        {8, SystemLanguage::English, "中文（繁体）", "@TGS#aPEDZLRHK"},
        {9, SystemLanguage::English, "русский", "@TGS#aSEMZLRHW"},
        {-1, SystemLanguage::English, "русский", "@TGS#aSEMZLRHW"},
        {-100, SystemLanguage::Turkish, "English", "@TGS#a2XLZLRHH"},
        {-100, SystemLanguage::Italian, "English", "@TGS#aC7KZLRHV"},
        {-100, SystemLanguage::Chinese, "中文（简体）", "@TGS#a4RBZLRHY"},
        {-100, SystemLanguage::Portuguese, "Português", "@TGS#a5PMZLRHD"},
        {-100, SystemLanguage::Dutch, "English", "@TGS#aWQOZLRHJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DataUtil::DeleteKey(LanguageManager::kPrefKey);
        if (c.stored != -100) DataUtil::SetInt(LanguageManager::kPrefKey, c.stored);
        DeviceLanguage::Set(c.device);
        EXPECT_EQ(ChatManager::GetAreaName(), c.name);
        EXPECT_EQ(ChatManager::GetGroupId(), c.group);
    }
    // The device language is static, so it is put back to English for tests that run later in the
    // same process.
    DeviceLanguage::Set(SystemLanguage::English);
}

TEST(ChatRecords, CustomDataIsWrittenWithItsTwoKeysInOrder) {
    // The JSON is compared as exact text, so the order of the keys counts. A quote inside msg has
    // to be escaped, and a mostly default record still writes its nine keys, zeros included.
    CustomData d{"x\"y", "12"};
    EXPECT_EQ(d.ToJson(), R"({"msg":"x\"y","tfscore":"12"})");
    UserData u;
    u.id = 3;
    EXPECT_EQ(
        u.ToJson(),
        R"({"id":3,"unionCode":"","nickName":"","userSig":"","userSigExpire":0,"createTime":0,)"
        R"("lastLoginTime":0,"faceurl":"","maxScore":0})");
    EXPECT_EQ(GroupKey("@TGS#aOKXA6QHS"), "aOKXA6QHS");
    EXPECT_EQ(GroupKey("plain"), "plain");
}

TEST(ProtectedStorage, SealsAndOpensAndRefusesTampering) {
    host::DeviceKeystore::UseKey(std::vector<unsigned char>(32, 1));
    for (std::string plain : {std::string(""), std::string("a"),
                              std::string("{\"userSig\":\"xyz\"}"), std::string(1000, 'q')}) {
        std::string sealed = host::ProtectedStorage::Seal(plain);
        EXPECT_TRUE(host::ProtectedStorage::IsSealed(sealed));
        EXPECT_EQ(host::ProtectedStorage::Open(sealed), plain);
        std::string tampered = sealed;
        // Picks a character 20 places into the sealed part and turns it into A, or into B if it is
        // A already. The text is sure to differ but the new character is still legal base64, so
        // Open has to refuse the content itself and not merely fail to decode it.
        const size_t at = std::string(host::ProtectedStorage::kPrefix).size() + 20;
        tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
        EXPECT_EQ(host::ProtectedStorage::Open(tampered), std::nullopt);
    }
    EXPECT_NE(host::ProtectedStorage::Seal("same"), host::ProtectedStorage::Seal("same"))
        << "a fresh nonce each time";
    host::DeviceKeystore::Reset();
}

}  // namespace

#include "tools/chat/tim_manager.h"

namespace {

TEST_F(ChatFixture, TheSecondWrapperJoinsOneRoomAndSendsPlainText) {
    // GetInstance returns one shared object that remembers its room: the message sent and the
    // group left below both use the room joined last, not the one it starts with.
    TIMManager& tim = TIMManager::GetInstance();
    EXPECT_EQ(tim.groupId, "@TGS#aOKXA6QHS");
    tim.Init();
    tim.Login();
    EXPECT_EQ(im->GetLoginStatus(), sdk::TIMLoginStatus::LoggedOut) << "no record: no login";
    ServeUser();
    CreateChat();
    Frames(2);
    tim.Login();
    EXPECT_EQ(im->GetLoginStatus(), sdk::TIMLoginStatus::LoggedIn);
    tim.JoinGroup("@TGS#aWQOZLRHJ");
    tim.SendGroupMessage("hello");
    tim.QuitGroup();
    // The list is compared as a whole. Its single Login entry comes from the second call, so the
    // one made without a record did not reach the service. Creating the ChatManager adds no entry
    // either, as its InitSDK and Login are not called here.
    const std::vector<std::string> expected = {
        "SetConvEventCallback",       "AddRecvNewMsgCallback",
        "Init(1400000000,1)",         "Login(dev-1)",
        "JoinGroup(@TGS#aWQOZLRHJ,)", "SendGroupTextMessage(hello,@TGS#aWQOZLRHJ,0,1)",
        "QuitGroup(@TGS#aWQOZLRHJ)"};
    EXPECT_EQ(im->calls(), expected);
}

}  // namespace

TEST_F(ChatInRoom, AFailedLogPostIsRetriedWithTheBackoffWhenTheCauseMayPass) {
    struct Case {
        const char* name;
        HttpOutcome failure;
        bool retried;
    };
    // Without a reply or with a 503 the same post goes out again, after 2 s and then after 4 s; a
    // 400 is given up at once.
    const Case cases[] = {
        {"no reply", HttpOutcome::Failure("Connection refused"), true},
        {"server busy", HttpOutcome::Reply(503, ""), true},
        {"refused", HttpOutcome::Reply(400, "bad request: \"msg\" is too long\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Urls("chat_group").size();
        Serve("https://app.test/brevanto/chat_group", c.failure);
        chat->JoinChat(ChatManager::World, "Global", "Ann", "4");
        chat->SendChat(std::string("line ") + c.name);
        Frames(2);
        EXPECT_EQ(Urls("chat_group").size(), before + 1);
        // 2.2 s pass the first delay, and 3.5 s more stay inside the second. The last second
        // crosses it, by which time the server accepts: three posts with retries, one without.
        // Counts are relative to before, since requests pile up over the cases.
        Seconds(2.2);
        EXPECT_EQ(Urls("chat_group").size(), before + (c.retried ? 2 : 1)) << "after 2 s";
        Seconds(3.5);
        EXPECT_EQ(Urls("chat_group").size(), before + (c.retried ? 2 : 1)) << "then 4 s";
        Serve("https://app.test/brevanto/chat_group", HttpOutcome::Reply(200, "{}"));
        Seconds(1);
        auto posted = Urls("chat_group");
        EXPECT_EQ(posted.size(), before + (c.retried ? 3 : 1));
        // Every attempt is the same line.
        for (size_t i = before; i < posted.size(); ++i) EXPECT_EQ(posted[i], posted[before]);
        chat->QuitChat();
    }
}

TEST_F(ChatInRoom, ANameOrLineTheServersWouldRefuseIsRefusedWhereTheUserSeesIt) {
    auto Repeat = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    rt->CreateObject("Tips")->AddComponent<TipsUI>()->OnCreate();  // the toast
    const size_t toasts = TipsUI::shown().size();
    chat->JoinChat(ChatManager::World, "Global", std::string(201, 'n'), "4");
    EXPECT_TRUE(chat->groupId.empty()) << "the room is not entered";
    ASSERT_EQ(TipsUI::shown().size(), toasts + 1);
    EXPECT_EQ(TipsUI::shown().back(), "That name is too long (at most 200 bytes)");

    chat->JoinChat(ChatManager::World, "Global", std::string(200, 'n'), "4");
    ASSERT_EQ(chat->groupId, ChatManager::World) << "200 bytes are taken";
    struct Case {
        std::string line;
        bool sent;
    };
    // The limit counts bytes, not characters: ж takes 2, so 2000 of them fit and 2001 (4002 bytes)
    // do not. The encoded message is limited as well: a quote grows to 2 bytes in JSON, so 4000
    // make 8000, and the control character grows to 6, so 1400 make 8400.
    const Case cases[] = {
        {std::string(4000, 'a'), true},     {std::string(4001, 'a'), false},
        {std::string(4000, '"'), false},  // 4,000 bytes whose message is too long
        {std::string(1400, '\x01'), false}, {Repeat("ж", 2000), true},  // 4,000 bytes of UTF-8
        {Repeat("ж", 2001), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.size());
        lines.clear();
        const size_t posts = Urls("chat_group").size();
        const size_t shown = TipsUI::shown().size();
        EXPECT_EQ(chat->SendChat(c.line), c.sent);
        Frames(2);
        EXPECT_EQ(lines.size(), c.sent ? 1u : 0u) << "no echo of a refused line";
        EXPECT_EQ(Urls("chat_group").size(), posts + (c.sent ? 1 : 0));
        EXPECT_EQ(TipsUI::shown().size(), shown + (c.sent ? 0 : 1));
        if (!c.sent) {
            EXPECT_EQ(TipsUI::shown().back(), "That line is too long (at most 4000 bytes)");
        }
    }
}

// A message sent while the user is away can come from two sources, the server's history and the
// relay's poll. After the return each text has to be shown once, oldest first.
TEST_F(ChatFixture, ReenteringARoomOverTheRelayShowsItsHistoryOnceAndInOrder) {
    // The relay: its marker moves with each message; a poll after a marker returns
    // the messages after it, for the groups the user is in now.
    struct Message {
        long long seq;
        std::string text;
    };
    std::vector<Message> relay;
    long long seq = 0;
    std::vector<std::string> polledAfter;
    http->RoutePrefix("http://relay.test/im/", [&](const engine::HttpRequest& r) {
        const std::string base = engine::FakeHttpClient::WithoutQuery(r.url);
        if (base.ends_with("/poll")) {
            // 6 is the length of after=, so the marker is the rest of the URL. With a marker of 1
            // the loop below skips message 1 and returns those from 2 on.
            const std::string after = r.url.substr(r.url.find("after=") + 6);
            polledAfter.push_back(after);
            std::string out = R"({"ok":true,"messages":[)";
            bool first = true;
            for (auto& m : relay) {
                if (m.seq <= std::stoll(after)) continue;
                out +=
                    std::string(first ? "" : ",") + R"({"seq":)" + std::to_string(m.seq) +
                    R"(,"groupId":"@TGS#aOKXA6QHS","nickName":"Bo","faceUrl":"1","data":"{\"msg\":\")" +
                    m.text + R"(\",\"tfscore\":\"0\"}"})";
                first = false;
            }
            return HttpOutcome::Reply(200, out + R"(],"last":)" + std::to_string(seq) + "}");
        }
        return HttpOutcome::Reply(200, R"({"ok":true,"last":)" + std::to_string(seq) + "}");
    });
    // The default relay is set before the messaging object is created and put back right after, so
    // that it applies to this one object and not to those of later tests.
    sdk::LocalMessagingSdk::SetDefaultRelay("http://relay.test");
    im = std::make_shared<sdk::LocalMessagingSdk>();
    sdk::SetMessaging(im);
    sdk::LocalMessagingSdk::SetDefaultRelay("");
    ServeUser();
    Serve("https://app.test/brevanto/chat_history",
          HttpOutcome::Reply(200, R"({"ok":true,"ms":[]})"));
    ChatManager& chat = CreateChat();
    Frames(3);
    ASSERT_TRUE(chat.isInitUserSig());
    chat.InitSDK();
    chat.Login();
    Frames(3);
    ASSERT_EQ(im->GetLoginStatus(), sdk::TIMLoginStatus::LoggedIn);
    // The sleep is needed because polling is paced by real time, which the runtime's manual clock
    // does not move. Three rounds give about 0.8 s.
    auto pollFrames = [&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(260));  // the stand-in's pace
            Frames(2);
        }
    };
    chat.JoinChat(ChatManager::World, "Global", "Ann", "2");
    relay.push_back({++seq, "one"});
    pollFrames();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(polledAfter) << lines.back()->msg;
    EXPECT_EQ(lines[0]->msg, "one");

    chat.QuitChat();
    // This message gets marker 2 while the room is closed, and the history set next holds it too.
    // A client that polled after its old marker 1 on coming back would receive it a second time.
    relay.push_back({++seq, "two"});  // while Ann is away
    Serve("https://app.test/brevanto/chat_history",
          HttpOutcome::Reply(
              200, R"({"ok":true,"ms":[{"nickname":"Bo","msg":"one","faceUrl":"1","maxScore":"0"},)"
                   R"({"nickname":"Bo","msg":"two","faceUrl":"1","maxScore":"0"}]})"));
    lines.clear();
    chat.JoinChat(ChatManager::World, "Global", "Ann", "2");
    Frames(2);
    chat.GetGroupHistory();
    Frames(2);
    pollFrames();
    // Added after the history has been shown, so it can arrive by a poll alone and has to stand
    // last.
    relay.push_back({++seq, "three"});
    pollFrames();
    std::vector<std::string> shown;
    for (auto& l : lines) shown.push_back(l->msg);
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
}
