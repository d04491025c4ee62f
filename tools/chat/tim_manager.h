#pragma once
// A second, thin wrapper of the messaging SDK beside the chat manager: one group
// room, plain text messages, callbacks only logged. Nothing in the app calls it.
#include <memory>
#include <string>

class TIMManager {
  public:
    static TIMManager& GetInstance();

    int32_t sdkAppId;
    std::string groupId = "@TGS#aOKXA6QHS";

    void Init();
    /// Logs in when logged out, with the user record's signature (none: nothing).
    void Login();
    void Logout() {}
    void JoinGroup(const std::string& group);
    void QuitGroup();
    void SendGroupMessage(const std::string& text);

    void onRecvNewMessageEvent(const std::string& json);
    void onRecvGroupTextMessageEvent(const std::string& json);
    void sendGroupTextMessageEvent(const std::string& json);
    void addSimpleMsgListenerEvent(const std::string& json);

  private:
    TIMManager();
};
