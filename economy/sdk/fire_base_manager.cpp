/*
 * Wraps the cloud SDK's push messaging and analytics in one component that is created on demand.
 * Start asks for a dependency check, and only a good answer in OnDependencies registers the
 * handlers and sets FireBaseAvailable, the flag that the SendEvent overloads and the revenue
 * methods test before handing their data to Log. The callbacks that reach back into the component
 * hold a handle instead of a bare pointer, so an answer that comes after its end is dropped.
 * OnDestroy undoes the registration and frees the shared slot.
 */
#include "economy/sdk/fire_base_manager.h"

#include "framework/app/app_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/common/platform.h"

namespace {
engine::PerRuntime<engine::Handle<FireBaseManager>> g_shared;
constexpr const char* kTokenKey = "mvmfirebasetoken";
}  // namespace

FireBaseManager* FireBaseManager::Instance() {
    // An empty slot, at first use or after OnDestroy has cleared it, leads to a new scene object.
    if (!*g_shared) {
        engine::Object* obj = engine::Runtime::Current().CreateObject("FireBase");
        obj->AddComponent<FireBaseManager>();  // its awake hook takes the slot
    }
    return g_shared->get();
}

// Tests the slot without creating anything, unlike Instance().
bool FireBaseManager::IsInit() {
    return static_cast<bool>(*g_shared);
}

void FireBaseManager::Awake() {
    // The first component keeps the slot; a second one does not replace it.
    if (!*g_shared) g_shared = engine::Handle<FireBaseManager>(this);
}

// Starts nothing itself: reaching it through Instance() is what creates the component, whose Start
// then begins the SDK check.
void FireBaseManager::InitFireBase() {
    engine::Log::Info("Instance=====>");
}

void FireBaseManager::Start() {
    // As the wallpaper only, the SDK stays unavailable for this process.
    if (AppManager::isWallpaper()) return;
    engine::Handle<FireBaseManager> self(this);
    sdk::Cloud::Get().CheckAndFixDependencies([self](sdk::DependencyStatus status) {
        if (FireBaseManager* fb = self.get()) fb->OnDependencies(status);
    });
}

void FireBaseManager::OnDependencies(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
        MLog::Error("Could not resolve all Firebase dependencies: " + engine::EnumName(status));
        return;
    }
    sdk::CloudSdk& cloud = sdk::Cloud::Get();
    engine::Handle<FireBaseManager> self(this);
    // Both handlers are registered with this pointer as their owner, the key by which OnDestroy
    // removes them.
    cloud.AddTokenHandler(this, [self](const std::string& token) {
        if (FireBaseManager* fb = self.get()) fb->OnTokenReceived(token);
    });
    cloud.AddMessageHandler(this, [self](const sdk::RemoteMessage& message) {
        if (FireBaseManager* fb = self.get()) fb->OnMessageReceived(message);
    });
    subscribed_ = true;
    // The answer is only logged. This callback touches no member, so it needs no handle.
    cloud.RequestPermission([](sdk::PermissionOutcome outcome, std::vector<std::string> errors) {
        switch (outcome) {
            case sdk::PermissionOutcome::Canceled:
                MLog::Log("RequestPermissionAsync canceled");
                break;
            case sdk::PermissionOutcome::Faulted:
                MLog::Log("RequestPermissionAsync encounted an error");
                for (const auto& e : errors) MLog::Log("  error: " + e);
                break;
            case sdk::PermissionOutcome::Completed:
                MLog::Log("RequestPermissionAsync completed");
                break;
        }
    });
    // Set without waiting for the permission answer, so events are accepted even when the request
    // is canceled or fails.
    FireBaseAvailable = true;
}

void FireBaseManager::OnTokenReceived(const std::string& token) {
    // The token is a credential of this device: stored, never logged.
    MLog::Log("Received Registration Token");
    DataUtil::SetString(kTokenKey, token);
    NewToken = token;
}

void FireBaseManager::OnMessageReceived(const sdk::RemoteMessage& message) {
    // Remote content goes to the log of debug builds only, and nothing acts on it.
    if (!sdk::Device::IsDebugBuild()) return;
    MLog::Log("Received a new message");
    MLog::Log("title: " + message.title);
    MLog::Log("body: " + message.body);
    MLog::Log("channel: " + message.channel);
    MLog::Log("from: " + message.from);
    MLog::Log("link: " + message.link);
    for (const auto& [k, v] : message.data) MLog::Log("  " + k + ": " + v);
}

void FireBaseManager::OnDestroy() {
    // After a failed check, or in the wallpaper, nothing was registered and the SDK is not touched
    // here.
    if (subscribed_) sdk::Cloud::Get().RemoveHandlers(this);
    subscribed_ = false;
    // Only the holder clears the slot, so the end of a duplicate component leaves the shared one
    // in place.
    if (g_shared->get() == this) g_shared->reset();
}

void FireBaseManager::Log(const std::string& name, const std::vector<sdk::CloudParam>& params) {
    sdk::Cloud::Get().LogEvent(name, params);
}

void FireBaseManager::SendEvent(const std::string& key, const std::string& value) {
    MLog::Log("准备log:" + key + ":" + value);
    if (!FireBaseAvailable) {
        MLog::Log("失败log:" + key + ":" + value + "原因：FireBaseAvailable=False");
        return;
    }
    MLog::Log("成功log:" + key + ":" + value);
    // The key is both the event's name and the name of its one parameter: "level" with "3" becomes
    // the event level with level = "3".
    Log(key, {{key, value}});
}

void FireBaseManager::SendEvent(const std::string& key, int value) {
    MLog::Log("准备log:" + key + ":" + std::to_string(value));
    if (!FireBaseAvailable) {
        MLog::Log("失败log:" + key + ":" + std::to_string(value) + "原因：FireBaseAvailable=False");
        return;
    }
    MLog::Log("成功log:" + key + ":" + std::to_string(value));
    // Passed as a 64-bit integer, so the value goes out as a number and not as text.
    Log(key, {{key, static_cast<int64_t>(value)}});
}

void FireBaseManager::SendEvent(const std::string& key) {
    MLog::Log("准备log:" + key);
    if (!FireBaseAvailable) {
        MLog::Log("失败log:" + key + "原因：FireBaseAvailable=False");
        return;
    }
    MLog::Log("成功log:" + key);
    Log(key, {});
}

void FireBaseManager::SendEvent(const std::string& key, const ValueMap& values) {
    std::string joined;
    // The pairs are flattened in order into one text: a=1 and b=2 give "key:avalue:1  key:bvalue:2
    // ", which is sent as the single parameter, named after the event.
    for (const auto& [k, v] : values) joined += "key:" + k + "value:" + v + "  ";
    MLog::Log("准备log字典:" + key);
    if (!FireBaseAvailable) {
        MLog::Log("失败log字典:" + key + "原因：FireBaseAvailable=False");
        return;
    }
    MLog::Log("成功log字典:" + key);
    Log(key, {{key, joined}});
}

// Reports a bare amount chosen by the caller, where the next two methods take theirs from one ad's
// record. All three drop the call silently while the SDK is unavailable, without the log lines
// SendEvent writes.
void FireBaseManager::Revenue_Tag(double revenue) {
    if (!FireBaseAvailable) return;
    Log("Total_Ads_Revenue_001", {{"currency", std::string("USD")}, {"value", revenue}});
}

void FireBaseManager::AD_Revenue_EveryTime(const sdk::AdInfo& record) {
    if (!FireBaseAvailable) return;
    Log("Total_Ads_Revenue", {{"currency", std::string("USD")}, {"value", record.revenue}});
}

void FireBaseManager::Revenue_EveryTime(const sdk::AdInfo& record) {
    if (!FireBaseAvailable) return;
    // The ad's format ends the event name, so each format is counted as its own event: a format
    // "BANNER" would give ad_impression_custom_BANNER.
    Log("ad_impression_custom_" + record.format, {{"ad_platform", std::string(kAdPlatform)},
                                                  {"ad_source", record.networkName},
                                                  {"currency", std::string("USD")},
                                                  {"value", record.revenue}});
}

void FireBaseManager::ToggleTokenOnInit() {
    sdk::CloudSdk& cloud = sdk::Cloud::Get();
    // Writes the opposite of the current setting, then reads it back so that the log shows what
    // the SDK now holds.
    cloud.SetTokenRegistrationOnInit(!cloud.tokenRegistrationOnInit());
    MLog::Log(std::string("SetTokenRegistrationOnInitEnabled: ") +
              (cloud.tokenRegistrationOnInit() ? "True" : "False"));
}

// Accepts every key; whether the SDK can take events is a separate question, answered by
// FireBaseAvailable.
bool FireBaseManager::CanSend(const std::string& /*key*/) const {
    return true;
}
