/*
 * Forwards one group room's operations to the messaging SDK. Init sets the listeners and starts
 * the SDK, Login signs in with the device id and the chat manager's signature, and the group id
 * stored on joining is the room that quitting and sending act on.
 */
#include "tools/chat/tim_manager.h"

#include <nlohmann/json.hpp>

#include "framework/core/mlog.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/messaging/messaging_sdk.h"
#include "tools/chat/chat_manager.h"

TIMManager::TIMManager() : sdkAppId(ChatManager::defaultSdkAppId) {}

TIMManager& TIMManager::GetInstance() {
    // Built on first use, one per runtime. The constructor is private, so make_unique could not
    // create it.
    static engine::PerRuntime<std::unique_ptr<TIMManager>> instance;
    if (!*instance) instance->reset(new TIMManager());
    return **instance;
}

void TIMManager::Init() {
    auto& sdk = sdk::Messaging();
    sdk.SetConversationListener([](const std::string&) {});
    sdk.AddAdvancedMsgListener([](const std::string&) {});
    sdk.Init(sdkAppId, sdk::TIMLogLevel::Verbose);
}

void TIMManager::Login() {
    auto& sdk = sdk::Messaging();
    // Any status but logged out returns here, so a repeated call does not start a second login.
    if (sdk.GetLoginStatus() != sdk::TIMLoginStatus::LoggedOut) return;
    // The signature is the app server's (the chat manager's user record); the client
    // holds no signing key.
    ChatManager* chat = ChatManager::Instance();
    if (!chat || !chat->userData) {
        MLog::Warn("TIMManager: no user record; not logged in");
        return;
    }
    sdk.Login(ChatManager::DeviceId(), chat->userData->userSig);
}

void TIMManager::JoinGroup(const std::string& group) {
    // Set before the join is requested, without waiting for its outcome; QuitGroup and
    // SendGroupMessage use it from here on.
    groupId = group;
    sdk::Messaging().JoinGroup(group, "");
}

void TIMManager::QuitGroup() {
    sdk::Messaging().QuitGroup(groupId);
}

void TIMManager::SendGroupMessage(const std::string& text) {
    sdk::Messaging().SendGroupTextMessage(text, groupId, sdk::TIMPriority::High, 1);
}

void TIMManager::onRecvNewMessageEvent(const std::string& json) {
    MLog::Log("onRecvNewMessageEvent");
    // Read and dropped, as the SDK's message record would be.
    const auto message = nlohmann::json::parse(json, nullptr, false);
    // Parsing ran with exceptions off, so malformed text arrives here as a discarded value, not a
    // throw.
    if (message.is_discarded()) MLog::Warn("TIMManager: a message that is not JSON");
}

void TIMManager::onRecvGroupTextMessageEvent(const std::string&) {
    MLog::Log("onRecvGroupTextMessageEvent");
}

void TIMManager::sendGroupTextMessageEvent(const std::string& json) {
    MLog::Log("sendGroupTextMessageEvent " + json);
}

void TIMManager::addSimpleMsgListenerEvent(const std::string& json) {
    MLog::Log("addSimpleMsgListenerEvent " + json);
}
