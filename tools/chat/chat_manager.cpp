/*
 * Runs the chat's session: it obtains the user record, enters and leaves rooms, sends lines and
 * turns incoming ones into events for the screens. The record comes from sealed storage or else
 * from the server, and its arrival is announced by an event; entering a room needs it. The current
 * group id is the shared state that decides where a line goes and whether a late answer, history
 * reply or message is still wanted. One special group is answered by an AI service over HTTP,
 * while the others go through the messaging SDK. Sent lines and AI answers are also posted to the
 * app server's log.
 */
#include "tools/chat/chat_manager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_device.h"
#include "framework/language/language_manager.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/android/device_identity.h"
#include "platform/android/protected_storage.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/resources.h"
#include "platform/sdk/messaging/messaging_sdk.h"
#include "tools/chat/chat_screens.h"

namespace {

// Head pictures are numbered 0 to 11. The same bound serves the random head of a new user and the
// check on heads received from others.
constexpr int kHeadCount = 12;
// Stands in for the answer on every AI failure, so the room still gets a line; it is also logged
// like a real answer.
constexpr const char* kSorry = "Sorry,I Dont Know";

struct Area {
    const char* name;
    const char* group;
};
const Area kEnglish{"English", "@TGS#aWQOZLRHJ"};
const Area kKorean{"한국인", "@TGS#aJWDZLRHW"};
const Area kJapanese{"日本", "@TGS#aBYEZLRHR"};
const Area kSpanish{"Español", "@TGS#aVVWRGTHK"};
const Area kPortuguese{"Português", "@TGS#a5PMZLRHD"};
const Area kFrench{"Français", "@TGS#a4OKZLRH6"};
const Area kGerman{"Deutsch", "@TGS#aRLLZLRH3"};
const Area kChineseSimplified{"中文（简体）", "@TGS#a4RBZLRHY"};
const Area kChineseTraditional{"中文（繁体）", "@TGS#aPEDZLRHK"};
const Area kRussian{"русский", "@TGS#aSEMZLRHW"};
const Area kItalian{"English", "@TGS#aC7KZLRHV"};
const Area kTurkish{"English", "@TGS#a2XLZLRHH"};

// A saved language choice wins over the device language. Saved values outside 0 to 8 all give the
// Russian room, and the Italian and Turkish rooms are reached only through the device language.
// Nothing is cached, so a changed preference counts from the next call.
Area CurrentArea() {
    if (DataUtil::HasKey(LanguageManager::kPrefKey)) {
        switch (DataUtil::GetInt(LanguageManager::kPrefKey, 0)) {
            case 0:
                return kEnglish;
            case 1:
                return kKorean;
            case 2:
                return kJapanese;
            case 3:
                return kSpanish;
            case 4:
                return kPortuguese;
            case 5:
                return kFrench;
            case 6:
                return kGerman;
            case 7:
                return kChineseSimplified;
            case 8:
                return kChineseTraditional;
            default:
                return kRussian;
        }
    }
    switch (DeviceLanguage::Get()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return kChineseSimplified;
        case SystemLanguage::ChineseTraditional:
            return kChineseTraditional;
        case SystemLanguage::French:
            return kFrench;
        case SystemLanguage::German:
            return kGerman;
        case SystemLanguage::Japanese:
            return kJapanese;
        case SystemLanguage::Korean:
            return kKorean;
        case SystemLanguage::Portuguese:
            return kPortuguese;
        case SystemLanguage::Russian:
            return kRussian;
        case SystemLanguage::Spanish:
            return kSpanish;
        case SystemLanguage::Italian:
            return kItalian;
        case SystemLanguage::Turkish:
            return kTurkish;
        default:
            return kEnglish;
    }
}

using engine::Trim;

int BestScore() {
    auto* local = LocalDataManager::Instance();
    return local ? local->maxScore : 0;
}

// A remote avatar value picks a head picture only as a plain index in range.
std::string CheckedHead(const std::string& head) {
    // The length limit keeps std::stoi within range, and the digit test below keeps it from
    // throwing. "7" stays "7", "07" becomes "7", and "12" or "abc" becomes "default".
    if (head.empty() || head.size() > 2) return "default";
    for (char c : head)
        if (c < '0' || c > '9') return "default";
    int v = std::stoi(head);
    return v < kHeadCount ? std::to_string(v) : "default";
}

// A protocol error means the server did answer, so its status says more than the error text, as in
// "status 503". Other failures have no useful status.
std::string Why(const engine::HttpRequest& r) {
    if (r.result == engine::HttpResult::ProtocolError)
        return "status " + std::to_string(r.responseCode);
    return r.error.empty() ? "no reply" : r.error;
}

}  // namespace

void ChatManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"ChatManager", [](engine::Object& o) { o.AddComponent<ChatManager>(); }});
}

void ChatManager::OnInit() {
    sdkAppID = defaultSdkAppId;
    InitChat();
}

// An answer is accepted only if the request succeeded, the JSON was read without a single field
// error and the server set ok. Anything else is logged with its reason and becomes kSorry.
std::string ChatManager::AiAnswer(const engine::HttpRequest& r) {
    if (!r.ok()) {
        MLog::Error("chat: the AI request failed (" + Why(r) + ")");
        return kSorry;
    }
    engine::JsonErrors errors("/wallPaperMsg/chat");
    auto reply = AIChatData::FromJson(r.text(), errors);
    if (reply && reply->ok && errors.empty()) return reply->msg;
    MLog::Error("chat: the AI reply was refused: " +
                (errors.empty() ? std::string("ok is not true") : errors.Joined()));
    return kSorry;
}

// The user record is requested under this id and Login presents the record's signature with the
// same id, so the two uses must stay in step.
std::string ChatManager::DeviceId() {
    return host::DeviceIdentity::UniqueIdentifier();
}

engine::HttpFields ChatManager::DeviceProof() {
    return {{"X-User-Proof", host::DeviceIdentity::Proof()}};
}

// An empty result means the name is acceptable. The limit counts bytes, not characters: in UTF-8 a
// Chinese character takes three, so ten of them count as 30.
std::string ChatManager::NameProblem(const std::string& name) {
    if (name.size() > kMaxNameBytes)
        return "That name is too long (at most " + std::to_string(kMaxNameBytes) + " bytes)";
    return "";
}

// Paths start with a slash, so those at the end of the base are dropped: "host/" and "/chat" give
// "host/chat". An empty base yields just the path and query.
std::string ChatManager::Url(const std::string& base, const std::string& path,
                             const engine::HttpFields& query) {
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    return engine::Http::WithQuery(b + path, query);
}

std::string ChatManager::SavedUserJson() {
    const std::string stored = DataUtil::GetString(kUserSigKey, "");
    if (stored.empty()) return "";
    if (host::ProtectedStorage::IsSealed(stored)) {
        if (auto plain = host::ProtectedStorage::Open(stored)) return *plain;
        MLog::Error("chat: the stored user record cannot be opened; a new one is fetched");
        // Without the deletion every start would stumble over the same unreadable record until a
        // fetch replaced it.
        DataUtil::DeleteKey(kUserSigKey);
        return "";
    }
    // A plain record left by an earlier version: kept sealed from now on.
    DataUtil::SetString(kUserSigKey, host::ProtectedStorage::Seal(stored));
    return stored;
}

// Serves both the start and each retry. A stored record that parses ends the matter without a
// request; one that does not is deleted, and control falls through to the fetch.
void ChatManager::InitChat() {
    retryDelay_ = 0;
    const std::string json = SavedUserJson();
    if (!json.empty()) {
        engine::JsonErrors errors(kUserSigKey);
        if (auto user = UserData::FromJson(json, errors)) {
            // The record is in place before the event goes out, so listeners can read userData at
            // once.
            userData = std::move(*user);
            EventManager::Send(ListenerType::InitUserSig);
            return;
        }
        MLog::Error("chat: the stored user record is not a record; a new one is fetched");
        DataUtil::DeleteKey(kUserSigKey);
    }
    StartRoutine(GetUserData());
}

engine::Routine ChatManager::GetUserData() {
    // Only one request runs at a time; a second call while it waits ends here without scheduling
    // anything.
    if (fetching_) co_return;
    fetching_ = true;
    const int head = runtime().random().Range(0, kHeadCount);
    auto r = engine::Http::GetJson(Url(appServerBaseUrl, "/brevanto/user_sig", {}),
                                   {{"userCode", DeviceId()}, {"head", std::to_string(head)}},
                                   DeviceProof(), requestTimeoutSeconds);
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    // Cleared before the outcome is examined, since the failure paths below schedule a retry that
    // would otherwise be turned away by the guard above.
    fetching_ = false;
    if (!r->ok()) {
        MLog::Error("chat: the user record request failed (" + Why(*r) + ")");
        ScheduleRetry();
        co_return;
    }
    engine::JsonErrors errors("/brevanto/user_sig");
    auto reply = UserSigData::FromJson(r->text(), errors);
    // Field errors alone do not refuse this reply, unlike an AI answer: a reply with ok set and a
    // user in it is enough.
    if (!reply || !reply->ok || !reply->user) {
        MLog::Error("chat: the user record reply was refused: " +
                    (errors.empty() ? std::string(reply ? "ok is not true" : "unreadable")
                                    : errors.Joined()));
        ScheduleRetry();
        co_return;
    }
    // A success puts the backoff back to its first step, so a later failure does not start with a
    // long wait.
    nextRetry_ = kRetryFirstSeconds;
    CreateLocalConfig(std::move(*reply->user));
}

// Each failure doubles the next wait up to kRetryMaxSeconds: a first wait of 5 s and a cap of 60
// would give 5, 10, 20, 40, 60, 60. The retry goes through InitChat, so storage is looked at again
// before the server is asked.
void ChatManager::ScheduleRetry() {
    retryDelay_ = nextRetry_;
    MLog::Log("chat: the user record is asked again in " + engine::ToText(retryDelay_) + " s");
    Invoke("RetryUserData", retryDelay_, [this] { InitChat(); });
    nextRetry_ = std::min(nextRetry_ * 2, kRetryMaxSeconds);
}

void ChatManager::CreateLocalConfig(UserData data) {
    // The server's score can only raise the local one: with 250 stored here, 300 replaces it and
    // 200 is ignored. A negative value is skipped.
    if (data.maxScore >= 0 && data.maxScore > BestScore())
        if (auto* local = LocalDataManager::Instance()) local->SetMaxScore(data.maxScore);
    // Serialised before the move on the next line empties data.
    DataUtil::SetString(kUserSigKey, host::ProtectedStorage::Seal(data.ToJson()));
    userData = std::move(data);
    EventManager::Send(ListenerType::InitUserSig);
}

void ChatManager::InitSDK() {
    if (sdkInitialised_) return;
    // The flag guards against binding the callbacks and starting the SDK twice; sdkAppID must be
    // set by now, which OnInit does.
    sdkInitialised_ = true;
    auto& sdk = sdk::Messaging();
    engine::Handle<ChatManager> self(this);
    // Wraps a member function as an SDK callback. The SDK can hold it longer than this manager
    // lives, so it goes through a handle and does nothing once the manager is gone.
    auto bind = [self](void (ChatManager::*m)(const std::string&)) {
        return [self, m](const std::string& json) {
            if (ChatManager* c = self.get()) (c->*m)(json);
        };
    };
    sdk.SetSendGroupTextMessageCallback(bind(&ChatManager::sendGroupTextMessageEvent));
    sdk.SetRecvGroupTextMessageCallback(bind(&ChatManager::onRecvGroupTextMessageEvent));
    sdk.SetRecvNewMessageCallback(bind(&ChatManager::onRecvNewMessageEvent));
    sdk.SetRESTCustomDataCallback(bind(&ChatManager::onReceiveRESTCustomDataEvent));
    sdk.SetAddSimpleMsgListenerCallback(bind(&ChatManager::addSimpleMsgListenerEvent));
    sdk.SetConversationListener([](const std::string&) {});
    sdk.AddAdvancedMsgListener([](const std::string&) {});
    // Started last, so that the callbacks are already in place for whatever arrives first.
    sdk.Init(sdkAppID, sdk::TIMLogLevel::Verbose);
}

// Can be called repeatedly: it acts only when the SDK reports logged out and the record with the
// signature is there. A call that came too early is made good by JoinChat.
void ChatManager::Login() {
    auto& sdk = sdk::Messaging();
    if (sdk.GetLoginStatus() == sdk::TIMLoginStatus::LoggedOut && userData)
        sdk.Login(DeviceId(), userData->userSig);
}

void ChatManager::Logout() {
    sdk::Messaging().Logout();
}

// A missing record or an overlong nickname stops the entry before anything changes, so groupId
// keeps its value and the room screen is not opened. The AI room needs the record too, because
// logging its lines uses the user's id.
void ChatManager::JoinChat(const std::string& group, const std::string& name,
                           const std::string& nickname, const std::string& faceurl) {
    if (!userData) {
        MLog::Warn("chat: no user record yet; the room is not entered");
        return;
    }
    if (const std::string problem = NameProblem(nickname); !problem.empty()) {
        MLog::Warn("chat: " + problem + "; the room is not entered");
        TipsUI::ShowTips(problem);
        return;
    }
    // Set before the AI routine starts, as that routine compares groupId with the asking group
    // when the answer arrives.
    groupId = group;
    groupName = name;
    if (group == NorraChat) {
        // A greeting is sent on the user's behalf without being echoed, so the first line the AI
        // room shows is the reply to it.
        StartRoutine(AiRoutine("你好", group));
    } else {
        // The record takes the name used in this room: SendChat puts it on the user's lines and
        // IHistory recognises the user's own lines by it.
        userData->nickName = nickname;
        userData->faceurl = faceurl;
        // The lobby logs in when it opens; a record that came later logs in here.
        Login();
        auto& sdk = sdk::Messaging();
        const std::string score = std::to_string(BestScore());
        sdk::TIMSelfProfile profile;
        profile.nickName = nickname;
        profile.faceUrl = faceurl;
        profile.selfSignature = "";
        profile.gender = sdk::TIMGender::Unknown;
        profile.allowType = sdk::TIMFriendAllow::AllowAny;
        profile.customInfo = {{"tfscore", score}};
        profile.role = 1;
        profile.level = 1;
        sdk.SetSelfProfile(profile);
        sdk.JoinGroup(group, "");
        sdk.SetGroupMemberInfo({group, userData->unionCode, nickname, {{"tfscore", score}}});
    }
    if (auto* ui = UIManager::Instance()) ui->Show(UIEnum::ChatUI);
}

void ChatManager::QuitChat() {
    // The AI room is no SDK group, so there is nothing to quit there. Clearing groupId afterwards
    // makes late answers, history and messages for the old room drop out.
    if (groupId != NorraChat && !groupId.empty()) sdk::Messaging().QuitGroup(groupId);
    groupId.clear();
}

// True means the line was accepted and echoed, not that it was delivered; false leaves nothing
// shown or sent.
bool ChatManager::SendChat(const std::string& input) {
    if (groupId.empty()) {
        MLog::Log("SendChat 错误了！");
        return false;
    }
    const std::string text = Trim(input);
    if (text.empty()) return false;
    // A line the servers would refuse is refused here, where the user sees why,
    // rather than echoed and lost.
    CustomData custom{text, std::to_string(BestScore())};
    // Two limits apply because JSON escaping adds bytes: a line full of quotation marks can pass
    // the first test and, with each mark taking two bytes, exceed the second.
    if (text.size() > kMaxLineBytes || custom.ToJson().size() > kMaxMessageBytes) {
        const std::string problem =
            "That line is too long (at most " + std::to_string(kMaxLineBytes) + " bytes)";
        MLog::Warn("chat: " + problem + "; it was not sent");
        TipsUI::ShowTips(problem);
        return false;
    }
    auto echo = ChatResult::Get();
    echo->isSelf = true;
    echo->nickName = userData ? userData->nickName : DataUtil::GetString("PlayerName", "");
    echo->msg = text;
    echo->timeStr = GetNowTimeStr();
    echo->head = std::to_string(DataUtil::GetInt("HeadSpriteIndex", 0));
    echo->tfscore = std::to_string(BestScore());
    // Copied before the echo is handed to the listeners, because the history post below still
    // needs it afterwards.
    const std::string head = echo->head;
    EventManager::Send(ListenerType::SendChat, echo);
    if (groupId == NorraChat) {
        StartRoutine(AiRoutine(text, groupId));
        return true;
    }
    sdk::Messaging().SendGroupCustomMessage(custom.ToJson(), groupId, sdk::TIMPriority::High, 1);
    // The SDK carries the line to the people in the room, while this post puts it in the log that
    // the server's history is requested from.
    StartRoutine(ISendHistory(userData ? userData->nickName : "", text, head, GroupKey(groupId)));
    return true;
}

// The arguments are taken by value because the routine outlives its caller: references to
// SendChat's local text would dangle after the first wait.
engine::Routine ChatManager::AiRoutine(std::string text, std::string askingGroup) {
    auto r = engine::Http::GetJson(
        Url(aiServerBaseUrl, "/wallPaperMsg/chat", {}),
        {{"msg", text}, {"code", DeviceId()}, {"lang", LanguageManager::Current().languageKey}}, {},
        requestTimeoutSeconds);
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    // Added on top of the request's own time, so even an instant reply appears at least half a
    // second later.
    co_await engine::WaitSeconds{0.5f};
    const std::string answer = AiAnswer(*r);
    // The answer shows only in the room that asked, and is logged to that room.
    if (groupId == askingGroup) {
        auto line = ChatResult::Get();
        line->isSelf = false;
        line->nickName = "Norra";
        line->head = "ai";
        line->fromCharacter = true;
        line->timeStr = GetNowTimeStr();
        line->msg = answer;
        EventManager::Send(ListenerType::SendChat, line);
    }
    StartRoutine(ISendHistory("Norra", answer, "ai", GroupKey(askingGroup)));
}

engine::Routine ChatManager::ISendHistory(std::string nickName, std::string msg,
                                          std::string faceUrl, std::string groupKey) {
    // Counts this post as pending for as long as the routine exists. The destructor covers each
    // exit, and the shared pointer keeps the counter alive even if the manager goes first.
    struct Pending {
        std::shared_ptr<int> count;
        explicit Pending(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~Pending() { --*count; }
    } pending(pendingLogPosts_);
    if (!userData) {
        MLog::Warn("chat: no user record; the line is not logged");
        co_return;
    }
    // Built once, so every attempt sends the same line. The '#' in a nickname travels as '_' and
    // IHistory turns it back: "Tom#12" is logged as "Tom_12" and shown as "Tom#12".
    const engine::HttpFields query{{"app", "1"},
                                   {"msg", msg},
                                   {"nickName", ReplaceAll(nickName, '#', '_')},
                                   {"faceUrl", faceUrl},
                                   {"userId", std::to_string(userData->id)},
                                   {"group", groupKey}};
    // A failure that may pass (no reply, a busy or failing server) is retried with
    // the user record's backoff, so a line the room saw is not missing from its log.
    float delay = kRetryFirstSeconds;
    for (int attempt = 1;; ++attempt) {
        auto r = engine::Http::GetJson(Url(appServerBaseUrl, "/brevanto/chat_group", {}), query, {},
                                       requestTimeoutSeconds);
        engine::WaitUntil done{[r] { return r->isDone; }};
        co_await done;
        if (r->ok()) {
            MLog::Log("发送历史记录完成");
            co_return;
        }
        // A 503, a 408 or a 429 may clear up and is tried again, whereas a 400 or a 404 would fail
        // the same way and ends at once.
        const bool passing = r->result == engine::HttpResult::ConnectionError ||
                             r->responseCode >= 500 || r->responseCode == 408 ||
                             r->responseCode == 429;
        // The limit counts requests, the first included: a limit of 3 would mean three requests
        // with two waits between them.
        if (!passing || attempt >= kLogAttempts) {
            MLog::Error(
                "chat: logging the line failed (" + Why(*r) + ")" +
                (passing ? "; given up after " + std::to_string(attempt) + " attempts" : ""));
            co_return;
        }
        MLog::Warn("chat: logging the line failed (" + Why(*r) + "); tried again in " +
                   engine::ToText(delay) + " s");
        engine::WaitSeconds wait{delay};
        co_await wait;
        delay = std::min(delay * 2, kRetryMaxSeconds);
    }
}

void ChatManager::SetLoading(bool shown) {
    // The state is kept even when no callback is set, so it can still be read later.
    historyLoading = shown;
    if (*setLoadingShown) (*setLoadingShown)(shown);
}

// The AI room loads no history, so the loading sign is switched off instead of waiting for a reply
// that will not come.
void ChatManager::GetGroupHistory() {
    if (groupId == NorraChat) {
        SetLoading(false);
        return;
    }
    SetLoading(true);
    StartRoutine(IHistory(groupId));
}

// The group is a copy of the room at the time of asking, to be compared with the current one when
// the reply is in.
engine::Routine ChatManager::IHistory(std::string group) {
    auto r = engine::Http::GetJson(Url(appServerBaseUrl, "/brevanto/chat_history", {}),
                                   {{"app", "1"}, {"group", GroupKey(group)}}, {},
                                   requestTimeoutSeconds);
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    if (!r->ok()) {
        MLog::Error("chat: the history request failed (" + Why(*r) + ")");
        co_return;
    }
    engine::JsonErrors errors("/brevanto/chat_history");
    auto reply = HistoryData::FromJson(r->text(), errors);
    // Field errors are only logged here; the lines that could be read are still shown as long as
    // the server set ok.
    if (!errors.empty()) MLog::Error(errors.Joined());
    if (!reply || !reply->ok) {
        MLog::Error("chat: the history reply was refused");
        co_return;
    }
    if (group != groupId) co_return;  // the user left the room meanwhile
    // Comes after the room check, so that a late reply for the old room does not clear the loading
    // sign of the new one.
    SetLoading(false);
    for (const HistoryItem& item : reply->ms) {
        auto line = ChatResult::Get();
        line->nickName = ReplaceAll(item.nickname, '_', '#');
        // Compared after '_' has become '#' again, as the user's own nickname is held in that
        // form.
        line->isSelf = userData && line->nickName == userData->nickName;
        line->msg = item.msg;
        line->timeStr = GetNowTimeStr();
        line->head = CheckedHead(item.faceUrl);
        line->tfscore = item.maxScore;
        EventManager::Send(ListenerType::SendChat, line);
    }
}

// The name and face come from the record in memory, which JoinChat updates, so this does nothing
// before the record exists.
void ChatManager::PostMaxScore() {
    if (!userData) return;
    sdk::TIMSelfProfile profile;
    profile.nickName = userData->nickName;
    profile.faceUrl = userData->faceurl;
    profile.customInfo = {{"tfscore", std::to_string(BestScore())}};
    profile.role = 1;
    profile.level = 1;
    sdk::Messaging().SetSelfProfile(profile);
}

// The outcome is only logged: callers get no result, and a failed change is not tried again.
engine::Routine ChatManager::ProfileRequest(std::string path, engine::HttpFields query,
                                            std::string okLog, std::string failLog) {
    auto r =
        engine::Http::GetJson(Url(appServerBaseUrl, path, {}), query, {}, requestTimeoutSeconds);
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    if (r->ok())
        MLog::Log(okLog + r->text());
    else
        MLog::Log(failLog);
}

// Tells the server only; userData keeps its old face until the next JoinChat outside the AI room.
void ChatManager::UpdateHead(const std::string& head) {
    if (!userData) return;
    StartRoutine(ProfileRequest("/brevanto/update_head",
                                {{"userId", std::to_string(userData->id)}, {"head", head}},
                                "sssss修改头像:", "sssss修改头像失败"));
}

void ChatManager::UpdateName(const std::string& name) {
    if (!userData) return;
    engine::HttpFields query{{"userId", std::to_string(userData->id)}, {"nickName", name}};
    // The empty base keeps the server's address out of the log line.
    MLog::Log("sss" + Url("", "/brevanto/reset_nickName", query));
    StartRoutine(
        ProfileRequest("/brevanto/reset_nickName", query, "sssss修改昵称:", "sssss修改昵称失败"));
}

std::string ChatManager::GetNowTimeStr() {
    engine::DateTime now = TimeUtil::Now();
    return TimeUtil::FormatTimeString(now.Hour()) + ":" + TimeUtil::FormatTimeString(now.Minute());
}

std::string ChatManager::GetGroupId() {
    return CurrentArea().group;
}

std::string ChatManager::GetAreaName() {
    return CurrentArea().name;
}

void ChatManager::ReceiveMessage(const std::string& json) {
    // With exceptions turned off, bad input yields a discarded value that can be checked, instead
    // of throwing into the SDK's callback.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        MLog::Warn("chat: a received message is not JSON; skipped");
        return;
    }
    engine::JsonErrors errors("message");
    engine::JsonAt data = engine::JsonAt(doc, errors)["data"];
    // The data may be a single message or a list; of a list just the first element is shown, and
    // an empty list is ignored.
    if (data.value() && data.value()->is_array()) {
        auto all = data.Elements();
        if (all.empty()) return;
        data = all.front();
    }
    const std::string group = data["groupId"].Or("");
    // Messages are shown only for the SDK room the user is in. With no room open or in the AI room
    // everything is dropped, even if the group id matches.
    if (groupId.empty() || groupId == NorraChat || group != groupId) {
        MLog::Log("chat: a message for another room was not shown");
        return;
    }
    // The element's data is itself JSON held in a string, the form SendChat produces, which is why
    // it is parsed a second time below.
    auto text = data["customElem"]["data"].Get<std::string>();
    if (!text) {
        MLog::Warn("chat: a received message has no custom element; skipped");
        return;
    }
    engine::JsonErrors customErrors("message data");
    auto custom = CustomData::FromJson(*text, customErrors);
    if (!custom) {
        MLog::Warn("chat: a received message's data is not a chat line; skipped");
        return;
    }
    auto line = ChatResult::Get();
    line->isSelf = false;
    line->nickName = data["nickName"].Or("");
    line->head = CheckedHead(data["faceUrl"].Or(""));
    line->timeStr = GetNowTimeStr();
    line->msg = custom->msg;
    line->tfscore = custom->tfscore;
    EventManager::Send(ListenerType::SendChat, line);
}

void ChatManager::onRecvNewMessageEvent(const std::string& json) {
    MLog::Log("mmmmmonRecvNewMessageEvent:" + json);
    ReceiveMessage(json);
}

void ChatManager::onReceiveRESTCustomDataEvent(const std::string& json) {
    MLog::Log("mmmmmc:onReceiveRESTCustomDataEvent:" + json);
    ReceiveMessage(json);
}

// Plain text messages are logged and not shown, because chat lines travel as custom messages and
// arrive through ReceiveMessage.
void ChatManager::onRecvGroupTextMessageEvent(const std::string& json) {
    MLog::Log("onRecvGroupTextMessageEvent:" + json);
}

void ChatManager::sendGroupTextMessageEvent(const std::string& json) {
    MLog::Log("sendGroupTextMessageEvent:" + json);
}

void ChatManager::addSimpleMsgListenerEvent(const std::string& json) {
    MLog::Log("addSimpleMsgListenerEvent:" + json);
}
