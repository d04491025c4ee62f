#pragma once
// The messaging SDK's stand-in. Without a relay it delivers group messages between
// the clients of this process; with a relay (a norra-server base URL) it sends
// them to the server and polls the server for the groups it joined, so clients in
// different processes see each other's lines. Every callback is posted to the
// runtime's main-thread queue. The user signature is sent only in a header and
// never recorded or logged.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/network/http.h"
#include "platform/sdk/messaging/messaging_sdk.h"

namespace engine {
class Runtime;
}

namespace sdk {

class LocalMessagingSdk : public MessagingSdk,
                          public std::enable_shared_from_this<LocalMessagingSdk> {
  public:
    LocalMessagingSdk();
    ~LocalMessagingSdk() override;

    /// The relay's base URL for clients made from now on ("" = in-process only).
    static void SetDefaultRelay(std::string baseUrl);
    static const std::string& DefaultRelay();
    /// Seconds of real time between two polls of the relay.
    static constexpr double kPollSeconds = 0.25;

    void SetRecvNewMessageCallback(TIMJsonCallback cb) override { onNewMessage_ = std::move(cb); }
    void SetRESTCustomDataCallback(TIMJsonCallback cb) override { onRestData_ = std::move(cb); }
    void SetRecvGroupTextMessageCallback(TIMJsonCallback cb) override {
        onGroupText_ = std::move(cb);
    }
    void SetSendGroupTextMessageCallback(TIMJsonCallback cb) override {
        onSendGroupText_ = std::move(cb);
    }
    void SetAddSimpleMsgListenerCallback(TIMJsonCallback cb) override {
        onAddSimple_ = std::move(cb);
    }
    void SetConversationListener(TIMJsonCallback cb) override;
    void AddAdvancedMsgListener(TIMJsonCallback cb) override;

    int Init(int32_t sdkAppId, TIMLogLevel level) override;
    TIMLoginStatus GetLoginStatus() const override { return status_; }
    void Login(const std::string& userId, const std::string& userSig) override;
    void Logout() override;
    void SetSelfProfile(const TIMSelfProfile& profile) override;
    void JoinGroup(const std::string& groupId, const std::string& message) override;
    void SetGroupMemberInfo(const TIMGroupMemberInfo& info) override;
    void QuitGroup(const std::string& groupId) override;
    void SendGroupCustomMessage(const std::string& data, const std::string& groupId,
                                TIMPriority priority, int sequence) override;
    void SendGroupTextMessage(const std::string& text, const std::string& groupId,
                              TIMPriority priority, int sequence) override;

    // For tests and the player.
    /// What was asked, one line per call ("Login(user)": the signature is never kept).
    const std::vector<std::string>& calls() const { return calls_; }
    bool initialised() const { return initialised_; }
    const std::string& userId() const { return userId_; }
    const TIMSelfProfile& profile() const { return profile_; }
    const std::set<std::string>& groups() const { return groups_; }
    const std::string& relay() const { return relay_; }
    /// A message from another user arrives (as the service would deliver it).
    void Receive(const std::string& groupId, const std::string& sender, const std::string& nickName,
                 const std::string& faceUrl, const std::string& data);
    /// The callback record of a received custom message.
    static std::string MessageJson(const std::string& groupId, const std::string& sender,
                                   const std::string& nickName, const std::string& faceUrl,
                                   const std::string& data);

  private:
    void Post(const TIMJsonCallback& cb, std::string json);
    void Poll();
    void OnPollReply(const engine::HttpRequest& r);
    void OnJoinReply(const engine::HttpRequest& r);
    engine::HttpFields AuthHeader() const;

    TIMJsonCallback onNewMessage_, onRestData_, onGroupText_, onSendGroupText_, onAddSimple_;
    TIMJsonCallback conversation_, advanced_;
    bool initialised_ = false;
    TIMLoginStatus status_ = TIMLoginStatus::LoggedOut;
    std::string userId_;
    std::string userSig_;
    TIMSelfProfile profile_;
    std::set<std::string> groups_;
    std::vector<std::string> calls_;
    std::string relay_;
    long long cursor_ = -1;  // the relay's last message seen; -1 until joined, reset by a join
    bool polling_ = false;
    double lastPoll_ = -1e9;
    engine::Runtime* runtime_ = nullptr;
    int hook_ = -1;
};

}  // namespace sdk
