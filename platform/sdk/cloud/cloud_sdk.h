#pragma once
// The SDK that gives cloud messaging and a second analytics service: a dependency
// check that answers later, the messaging service's token and message events, a
// notification-permission request that answers later, and analytics events with
// named parameters. Every answer is called on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/common/callback_thread.h"
#include "platform/sdk/common/event_log.h"
#include "platform/sdk/common/slot.h"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

enum class PermissionOutcome { Completed, Canceled, Faulted };

struct RemoteMessage {
    std::string title, body, channel, from, link;
    std::vector<std::pair<std::string, std::string>> data;
};

using CloudParam = std::pair<std::string, ParamValue>;

class CloudSdk {
  public:
    virtual ~CloudSdk() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void AddTokenHandler(const void* owner, std::function<void(std::string)> fn) = 0;
    virtual void AddMessageHandler(const void* owner, std::function<void(RemoteMessage)> fn) = 0;
    virtual void RemoveHandlers(const void* owner) = 0;
    virtual void RequestPermission(
        std::function<void(PermissionOutcome, std::vector<std::string>)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<CloudParam>& params) = 0;
    /// The setting that registers the push token at start-up.
    virtual bool tokenRegistrationOnInit() const = 0;
    virtual void SetTokenRegistrationOnInit(bool on) = 0;
};

/// The stand-in: answers the dependency check and the permission request with
/// the scripted results after the scripted delays, raises tokens and messages when
/// told, and records events (service "cloud").
class SimulatedCloud : public CloudSdk {
  public:
    SimulatedCloud();
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void AddTokenHandler(const void* owner, std::function<void(std::string)> fn) override;
    void AddMessageHandler(const void* owner, std::function<void(RemoteMessage)> fn) override;
    void RemoveHandlers(const void* owner) override;
    void RequestPermission(
        std::function<void(PermissionOutcome, std::vector<std::string>)> done) override;
    void LogEvent(const std::string& name, const std::vector<CloudParam>& params) override;
    bool tokenRegistrationOnInit() const override { return tokenOnInit_; }
    void SetTokenRegistrationOnInit(bool on) override { tokenOnInit_ = on; }

    // Script.
    void SetDependencyStatus(DependencyStatus status, double delaySeconds = 0);
    void SetPermissionOutcome(PermissionOutcome outcome, std::vector<std::string> errors = {});
    /// A new push token arrives (on the SDK's thread) `delaySeconds` from now.
    void ReceiveToken(std::string token, double delaySeconds = 0);
    void ReceiveMessage(RemoteMessage message, double delaySeconds = 0);
    CallbackThread& thread() { return thread_; }
    int handlerCount() const;

  private:
    template <class Arg>
    using Handlers = std::vector<std::pair<const void*, std::function<void(Arg)>>>;

    DependencyStatus status_ = DependencyStatus::Available;
    double statusDelay_ = 0;
    PermissionOutcome permission_ = PermissionOutcome::Completed;
    std::vector<std::string> permissionErrors_;
    bool tokenOnInit_ = true;
    // Main-thread state: the handlers are read where the callbacks are delivered.
    Handlers<std::string> tokenHandlers_;
    Handlers<RemoteMessage> messageHandlers_;
    CallbackThread thread_;
};

using Cloud = Slot<CloudSdk, SimulatedCloud>;

}  // namespace sdk
