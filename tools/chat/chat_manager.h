#pragma once
// The chat: the user record from the app server, the messaging service's login,
// profile and group rooms, the app server's chat log, and the character's answers
// from the AI-talk server. Every line to show leaves as a pooled ChatResult sent
// with ListenerType::SendChat.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/base_instance.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/network/http.h"
#include "tools/chat/chat_records.h"
#include "tools/chat/chat_result.h"

class ChatManager : public BaseInstance<ChatManager> {
  public:
    static void RegisterTemplates();

    static constexpr const char* NorraChat = "@TGS#Norra";
    static constexpr const char* World = "@TGS#aOKXA6QHS";
    static constexpr const char* kUserSigKey = "chatUserSig";

    // Settings (a deployment's; the programs may change them before start).
    static constexpr const char* kDefaultAppServer = "https://app.norra-app.example";
    static constexpr const char* kDefaultAiServer = "https://ai.norra-app.example";
    static inline std::string appServerBaseUrl = kDefaultAppServer;
    static inline std::string aiServerBaseUrl = kDefaultAiServer;
    static constexpr int32_t kDefaultSdkAppId = 1400000000;
    static inline int32_t defaultSdkAppId = kDefaultSdkAppId;
    /// Seconds a request may take before it counts as failed.
    static inline double requestTimeoutSeconds = 10;
    /// The user-record request's retry: the first delay, doubled up to the cap. A
    /// chat-log post that fails for a passing cause is retried the same way, up to
    /// kLogAttempts times in all.
    static constexpr float kRetryFirstSeconds = 2;
    static constexpr float kRetryMaxSeconds = 300;
    static constexpr int kLogAttempts = 12;
    /// The longest nickname and line the app server takes (bytes of UTF-8), and the
    /// longest group message the messaging relay takes (its JSON text).
    static constexpr size_t kMaxNameBytes = 200;
    static constexpr size_t kMaxLineBytes = 4000;
    static constexpr size_t kMaxMessageBytes = 8000;

    int32_t sdkAppID = kDefaultSdkAppId;
    std::optional<UserData> userData;
    std::string groupId;
    std::string groupName;

    bool isInitUserSig() const { return userData.has_value(); }

    void InitChat();
    void CreateLocalConfig(UserData data);
    void InitSDK();
    void Login();
    void Logout();
    void JoinChat(const std::string& group, const std::string& groupName,
                  const std::string& nickname, const std::string& faceurl);
    void QuitChat();
    /// False when nothing was sent: no room, an empty line, or one the servers would
    /// refuse (the user is told why).
    bool SendChat(const std::string& text);
    /// Why the servers would refuse `name` as a nickname ("" when they take it).
    static std::string NameProblem(const std::string& name);
    void GetGroupHistory();
    void PostMaxScore();
    /// "update_head" and "reset_nickName" (the entry screen's two requests).
    void UpdateHead(const std::string& head);
    void UpdateName(const std::string& name);

    static std::string GetNowTimeStr();
    static std::string GetGroupId();
    static std::string GetAreaName();

    // Messaging-service handlers.
    void onRecvNewMessageEvent(const std::string& json);
    void onReceiveRESTCustomDataEvent(const std::string& json);
    void onRecvGroupTextMessageEvent(const std::string& json);
    void sendGroupTextMessageEvent(const std::string& json);
    void addSimpleMsgListenerEvent(const std::string& json);

    /// The room screen's loading indicator (the screen of this unit sets it while it
    /// exists; shown while history loads). Empty again in each new runtime.
    static inline engine::PerRuntime<std::function<void(bool)>> setLoadingShown;
    /// True while the loading indicator shows (also without a screen).
    bool historyLoading = false;
    /// Delay before the next user-record request (0 = none pending).
    float retryDelay() const { return retryDelay_; }

    /// The device's unique identifier (the user code and messaging user id).
    static std::string DeviceId();
    /// The header that proves to the app server that the user record is this device's.
    static engine::HttpFields DeviceProof();
    /// Her answer in the AI talk's reply `r`, or the apology when the request failed or the
    /// reply is refused (each logged with why).
    static std::string AiAnswer(const engine::HttpRequest& r);
    /// The query and URL of a request (for logs, without the host).
    static std::string Url(const std::string& base, const std::string& path,
                           const engine::HttpFields& query);

    /// Lines whose post to the room's log has not yet settled (stored, refused or
    /// given up): a room opened meanwhile may not find them in its history.
    int pendingLogPosts() const { return *pendingLogPosts_; }

  protected:
    void OnInit() override;

  private:
    // Shared with each post's routine, which may end after the manager.
    std::shared_ptr<int> pendingLogPosts_ = std::make_shared<int>(0);
    engine::Routine GetUserData();
    engine::Routine AiRoutine(std::string text, std::string askingGroup);
    engine::Routine ISendHistory(std::string nickName, std::string msg, std::string faceUrl,
                                 std::string groupKey);
    engine::Routine IHistory(std::string group);
    engine::Routine ProfileRequest(std::string path, engine::HttpFields query, std::string okLog,
                                   std::string failLog);
    void ScheduleRetry();
    void ReceiveMessage(const std::string& json);
    void SetLoading(bool shown);
    std::string SavedUserJson();

    bool sdkInitialised_ = false;
    bool fetching_ = false;
    float retryDelay_ = 0;
    float nextRetry_ = kRetryFirstSeconds;
};
