#include "platform/sdk/messaging/local_messaging.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/core/json_member.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace sdk {

namespace {

std::string& DefaultRelayUrl() {
    static std::string url;
    return url;
}

// The clients of this process, for in-process delivery.
// Never destroyed: a client that lives until the process exits still finds it.
std::vector<std::weak_ptr<LocalMessagingSdk>>& Clients() {
    static auto* clients = new std::vector<std::weak_ptr<LocalMessagingSdk>>();
    return *clients;
}

std::shared_ptr<MessagingSdk>& Current() {
    static engine::PerRuntime<std::shared_ptr<MessagingSdk>> sdk;
    return sdk;
}

std::string Trimmed(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

MessagingSdk& Messaging() {
    return *MessagingPtr();
}

std::shared_ptr<MessagingSdk> MessagingPtr() {
    auto& sdk = Current();
    if (!sdk) {
        auto local = std::make_shared<LocalMessagingSdk>();
        Clients().push_back(local);
        sdk = local;
    }
    return sdk;
}

void SetMessaging(std::shared_ptr<MessagingSdk> sdk) {
    if (auto local = std::dynamic_pointer_cast<LocalMessagingSdk>(sdk)) Clients().push_back(local);
    Current() = std::move(sdk);
}

void LocalMessagingSdk::SetDefaultRelay(std::string baseUrl) {
    DefaultRelayUrl() = Trimmed(std::move(baseUrl));
}

const std::string& LocalMessagingSdk::DefaultRelay() {
    return DefaultRelayUrl();
}

LocalMessagingSdk::LocalMessagingSdk() : relay_(DefaultRelayUrl()) {}

LocalMessagingSdk::~LocalMessagingSdk() {
    if (hook_ >= 0 && engine::Runtime::HasCurrent() && &engine::Runtime::Current() == runtime_)
        runtime_->RemoveStageHook(hook_);
    auto& clients = Clients();
    clients.erase(
        std::remove_if(clients.begin(), clients.end(),
                       [](const std::weak_ptr<LocalMessagingSdk>& w) { return w.expired(); }),
        clients.end());
}

void LocalMessagingSdk::SetConversationListener(TIMJsonCallback cb) {
    calls_.push_back("SetConvEventCallback");
    conversation_ = std::move(cb);
}

void LocalMessagingSdk::AddAdvancedMsgListener(TIMJsonCallback cb) {
    calls_.push_back("AddRecvNewMsgCallback");
    advanced_ = std::move(cb);
}

int LocalMessagingSdk::Init(int32_t sdkAppId, TIMLogLevel level) {
    calls_.push_back("Init(" + std::to_string(sdkAppId) + "," +
                     std::to_string(static_cast<int>(level)) + ")");
    initialised_ = true;
    if (!relay_.empty() && engine::Runtime::HasCurrent() && hook_ < 0) {
        runtime_ = &engine::Runtime::Current();
        std::weak_ptr<LocalMessagingSdk> weak = weak_from_this();
        hook_ = runtime_->AddStageHook(engine::Stage::EndOfFrame, [weak] {
            if (auto self = weak.lock()) self->Poll();
        });
    }
    if (onAddSimple_) Post(onAddSimple_, R"({"code":0,"desc":"","data":"simple listener added"})");
    return 0;
}

engine::HttpFields LocalMessagingSdk::AuthHeader() const {
    return {{"X-User-Sig", userSig_}};
}

void LocalMessagingSdk::Login(const std::string& userId, const std::string& userSig) {
    calls_.push_back("Login(" + userId + ")");
    if (!initialised_) {
        engine::Log::Warning("messaging: login before the SDK was initialised");
        return;
    }
    userId_ = userId;
    userSig_ = userSig;
    if (relay_.empty()) {
        status_ = TIMLoginStatus::LoggedIn;
        return;
    }
    status_ = TIMLoginStatus::Logging;
    std::weak_ptr<LocalMessagingSdk> weak = weak_from_this();
    auto r = engine::Http::GetJson(relay_ + "/im/login", {{"user", userId}}, AuthHeader(), 10);
    r->onComplete = [weak](engine::HttpRequest& req) {
        auto self = weak.lock();
        if (!self || self->status_ != TIMLoginStatus::Logging) return;
        if (req.ok()) {
            self->status_ = TIMLoginStatus::LoggedIn;
            // Groups joined while logging in are announced now.
            for (const auto& g : self->groups_) {
                auto j = engine::Http::GetJson(self->relay_ + "/im/join",
                                               {{"group", g}, {"user", self->userId_}},
                                               self->AuthHeader(), 10);
                std::weak_ptr<LocalMessagingSdk> w = self;
                j->onComplete = [w](engine::HttpRequest& jr) {
                    if (auto s = w.lock()) s->OnJoinReply(jr);
                };
            }
        } else {
            self->status_ = TIMLoginStatus::LoggedOut;
            engine::Log::Warning("messaging: login refused by the relay (" +
                                 std::to_string(req.responseCode) + ")");
        }
    };
}

void LocalMessagingSdk::Logout() {
    calls_.push_back("Logout");
    status_ = TIMLoginStatus::LoggedOut;
}

void LocalMessagingSdk::SetSelfProfile(const TIMSelfProfile& profile) {
    std::string custom;
    for (auto& [k, v] : profile.customInfo) custom += k + "=" + v + ";";
    calls_.push_back("SetSelfProfile(" + profile.nickName + "," + profile.faceUrl + "," + custom +
                     ")");
    profile_ = profile;
}

void LocalMessagingSdk::JoinGroup(const std::string& groupId, const std::string& message) {
    calls_.push_back("JoinGroup(" + groupId + "," + message + ")");
    groups_.insert(groupId);
    if (relay_.empty() || status_ != TIMLoginStatus::LoggedIn) return;
    std::weak_ptr<LocalMessagingSdk> weak = weak_from_this();
    auto r = engine::Http::GetJson(relay_ + "/im/join", {{"group", groupId}, {"user", userId_}},
                                   AuthHeader(), 10);
    r->onComplete = [weak](engine::HttpRequest& req) {
        if (auto self = weak.lock()) self->OnJoinReply(req);
    };
}

// A join starts from the relay's latest message: what the room said before (or
// while this user was away) comes from the room's history, once, in order; the
// relay's backlog would repeat it. The app is in one room at a time.
void LocalMessagingSdk::OnJoinReply(const engine::HttpRequest& req) {
    if (!req.ok()) {
        engine::Log::Warning("messaging: joining a group failed (" +
                             (req.responseCode ? std::to_string(req.responseCode) : req.error) +
                             ")");
        return;
    }
    auto doc = nlohmann::json::parse(req.text(), nullptr, false);
    engine::JsonErrors errors("/im/join");
    if (doc.is_discarded()) {
        engine::Log::Warning("messaging: the relay's join reply is not JSON");
        return;
    }
    auto last = engine::JsonAt(doc, errors)["last"].Get<double>();
    if (last && *last >= 0) cursor_ = static_cast<long long>(*last);
}

void LocalMessagingSdk::SetGroupMemberInfo(const TIMGroupMemberInfo& info) {
    calls_.push_back("SetGroupMemberInfo(" + info.groupId + "," + info.userId + "," +
                     info.nameCard + ")");
}

void LocalMessagingSdk::QuitGroup(const std::string& groupId) {
    calls_.push_back("QuitGroup(" + groupId + ")");
    groups_.erase(groupId);
    if (relay_.empty() || status_ != TIMLoginStatus::LoggedIn) return;
    engine::Http::GetJson(relay_ + "/im/quit", {{"group", groupId}, {"user", userId_}},
                          AuthHeader(), 10);
}

void LocalMessagingSdk::SendGroupCustomMessage(const std::string& data, const std::string& groupId,
                                               TIMPriority priority, int sequence) {
    calls_.push_back("SendGroupCustomMessage(" + data + "," + groupId + "," +
                     std::to_string(static_cast<int>(priority)) + "," + std::to_string(sequence) +
                     ")");
    if (status_ != TIMLoginStatus::LoggedIn) {
        engine::Log::Warning("messaging: not logged in; the group message was not sent");
        return;
    }
    if (!groups_.count(groupId)) {
        engine::Log::Warning("messaging: not a member of the group; the message was not sent");
        return;
    }
    if (!relay_.empty()) {
        auto r = engine::Http::GetJson(relay_ + "/im/send",
                                       {{"group", groupId},
                                        {"user", userId_},
                                        {"nickName", profile_.nickName},
                                        {"faceUrl", profile_.faceUrl},
                                        {"data", data}},
                                       AuthHeader(), 10);
        r->onComplete = [](engine::HttpRequest& req) {
            if (!req.ok())
                engine::Log::Warning("messaging: the relay did not take the message (" +
                                     std::to_string(req.responseCode) + ")");
        };
        return;
    }
    for (auto& w : Clients()) {
        auto other = w.lock();
        if (!other || other.get() == this) continue;
        if (other->status_ != TIMLoginStatus::LoggedIn || !other->groups_.count(groupId)) continue;
        other->Receive(groupId, userId_, profile_.nickName, profile_.faceUrl, data);
    }
}

void LocalMessagingSdk::SendGroupTextMessage(const std::string& text, const std::string& groupId,
                                             TIMPriority priority, int sequence) {
    calls_.push_back("SendGroupTextMessage(" + text + "," + groupId + "," +
                     std::to_string(static_cast<int>(priority)) + "," + std::to_string(sequence) +
                     ")");
    if (onSendGroupText_) {
        nlohmann::json j = {{"code", status_ == TIMLoginStatus::LoggedIn ? 0 : 6014},
                            {"desc", ""},
                            {"data", {{"groupId", groupId}}}};
        Post(onSendGroupText_, j.dump());
    }
}

std::string LocalMessagingSdk::MessageJson(const std::string& groupId, const std::string& sender,
                                           const std::string& nickName, const std::string& faceUrl,
                                           const std::string& data) {
    nlohmann::json j = {{"code", 0},
                        {"desc", ""},
                        {"data",
                         {{"groupId", groupId},
                          {"sender", sender},
                          {"nickName", nickName},
                          {"faceUrl", faceUrl},
                          {"customElem", {{"data", data}}}}}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalMessagingSdk::Receive(const std::string& groupId, const std::string& sender,
                                const std::string& nickName, const std::string& faceUrl,
                                const std::string& data) {
    if (onNewMessage_) Post(onNewMessage_, MessageJson(groupId, sender, nickName, faceUrl, data));
}

void LocalMessagingSdk::Post(const TIMJsonCallback& cb, std::string json) {
    if (!engine::Runtime::HasCurrent()) return;
    TIMJsonCallback copy = cb;
    std::weak_ptr<LocalMessagingSdk> weak = weak_from_this();
    engine::Runtime::Current().mainQueue()->Post([weak, copy, json = std::move(json)] {
        if (weak.lock()) copy(json);
    });
}

void LocalMessagingSdk::Poll() {
    if (relay_.empty() || polling_ || status_ != TIMLoginStatus::LoggedIn || groups_.empty() ||
        cursor_ < 0 || !runtime_)
        return;
    // Paced by the wall clock: the player's fast-forward runs many frames a second.
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - lastPoll_ < kPollSeconds) return;
    lastPoll_ = now;
    polling_ = true;
    std::weak_ptr<LocalMessagingSdk> weak = weak_from_this();
    auto r = engine::Http::GetJson(relay_ + "/im/poll",
                                   {{"user", userId_}, {"after", std::to_string(cursor_)}},
                                   AuthHeader(), 10);
    r->onComplete = [weak](engine::HttpRequest& req) {
        if (auto self = weak.lock()) {
            self->polling_ = false;
            self->OnPollReply(req);
        }
    };
}

void LocalMessagingSdk::OnPollReply(const engine::HttpRequest& r) {
    if (!r.ok()) {
        engine::Log::Warning("messaging: polling the relay failed (" +
                             (r.responseCode ? std::to_string(r.responseCode) : r.error) + ")");
        return;
    }
    auto doc = nlohmann::json::parse(r.text(), nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Warning("messaging: the relay's poll reply is not JSON");
        return;
    }
    engine::JsonErrors errors("/im/poll");
    engine::JsonAt root(doc, errors);
    for (const auto& m : root["messages"].Elements()) {
        auto seq = m["seq"].Get<double>();
        auto group = m["groupId"].Get<std::string>();
        if (!seq || !group) continue;
        cursor_ = std::max(cursor_, static_cast<long long>(*seq));
        std::string sender = m["sender"].Or("");
        if (sender == userId_ || !groups_.count(*group)) continue;
        Receive(*group, sender, m["nickName"].Or(""), m["faceUrl"].Or(""), m["data"].Or(""));
    }
    if (auto last = root["last"].Get<double>())
        cursor_ = std::max(cursor_, static_cast<long long>(*last));
    if (!errors.empty()) engine::Log::Warning(errors.Joined());
}

}  // namespace sdk
