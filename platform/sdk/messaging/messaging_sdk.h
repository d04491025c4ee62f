#pragma once
// The instant-messaging client SDK as the app sees it: initialise, log in with a
// user signature, set the own profile, join and quit groups, send group messages,
// and callbacks that hand over the SDK's records as JSON texts. The callbacks run
// on the main thread only (the stand-in posts them to the runtime's queue).
//
// A received message reaches the "new message" callback as
//   {"code":0,"desc":"","data":{"groupId":"@TGS#...","sender":"<user id>",
//    "nickName":"...","faceUrl":"...","customElem":{"data":"<the custom text>"}}}
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

enum class TIMLoginStatus { LoggedIn = 1, Logging = 2, LoggedOut = 3 };
enum class TIMLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, None = 6 };
enum class TIMPriority { High = 0, Normal = 1, Low = 2 };
enum class TIMGender { Unknown = 0, Male = 1, Female = 2 };
enum class TIMFriendAllow { AllowAny = 0, NeedConfirm = 1, DenyAny = 2 };

struct TIMSelfProfile {
    std::string nickName;
    std::string faceUrl;
    std::string selfSignature;
    TIMGender gender = TIMGender::Unknown;
    TIMFriendAllow allowType = TIMFriendAllow::AllowAny;
    std::map<std::string, std::string> customInfo;
    int role = 0;
    int level = 0;
};

struct TIMGroupMemberInfo {
    std::string groupId;
    std::string userId;
    std::string nameCard;
    std::map<std::string, std::string> customInfo;
};

/// A callback with the SDK's record as a JSON text.
using TIMJsonCallback = std::function<void(const std::string& json)>;

class MessagingSdk {
  public:
    virtual ~MessagingSdk() = default;

    // Listeners and handlers (registered before Init).
    virtual void SetRecvNewMessageCallback(TIMJsonCallback cb) = 0;
    virtual void SetRESTCustomDataCallback(TIMJsonCallback cb) = 0;
    virtual void SetRecvGroupTextMessageCallback(TIMJsonCallback cb) = 0;
    virtual void SetSendGroupTextMessageCallback(TIMJsonCallback cb) = 0;
    virtual void SetAddSimpleMsgListenerCallback(TIMJsonCallback cb) = 0;
    virtual void SetConversationListener(TIMJsonCallback cb) = 0;
    virtual void AddAdvancedMsgListener(TIMJsonCallback cb) = 0;

    virtual int Init(int32_t sdkAppId, TIMLogLevel level) = 0;
    virtual TIMLoginStatus GetLoginStatus() const = 0;
    virtual void Login(const std::string& userId, const std::string& userSig) = 0;
    virtual void Logout() = 0;
    virtual void SetSelfProfile(const TIMSelfProfile& profile) = 0;
    virtual void JoinGroup(const std::string& groupId, const std::string& message) = 0;
    virtual void SetGroupMemberInfo(const TIMGroupMemberInfo& info) = 0;
    virtual void QuitGroup(const std::string& groupId) = 0;
    virtual void SendGroupCustomMessage(const std::string& data, const std::string& groupId,
                                        TIMPriority priority, int sequence) = 0;
    virtual void SendGroupTextMessage(const std::string& text, const std::string& groupId,
                                      TIMPriority priority, int sequence) = 0;
};

/// The SDK of this app instance: a LocalMessagingSdk unless replaced (a fresh
/// runtime puts a new stand-in in place).
MessagingSdk& Messaging();
std::shared_ptr<MessagingSdk> MessagingPtr();
void SetMessaging(std::shared_ptr<MessagingSdk> sdk);

}  // namespace sdk
