/*
 * Answers cloud requests from scripted results. Each answer takes two steps: it is scheduled on
 * the callback thread, then posted to the main thread, where the caller's function or the
 * registered handlers run. Events go straight to the event log.
 */
#include "platform/sdk/cloud/cloud_sdk.h"

#include "platform/engine/core/runtime.h"

namespace sdk {

SimulatedCloud::SimulatedCloud()
    : thread_(&engine::Runtime::Current(), engine::Runtime::Current().mainQueue()) {}

void SimulatedCloud::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Copied at the call, so a later SetDependencyStatus changes only the checks made after it.
    DependencyStatus status = status_;
    thread_.Schedule(statusDelay_, [this, status, done = std::move(done)] {
        thread_.PostToMain([status, done] {
            if (done) done(status);
        });
    });
}

// The owner is only a key for RemoveHandlers and is never dereferenced. Adding twice for the same
// owner keeps both handlers, and both are called.
void SimulatedCloud::AddTokenHandler(const void* owner, std::function<void(std::string)> fn) {
    tokenHandlers_.emplace_back(owner, std::move(fn));
}

void SimulatedCloud::AddMessageHandler(const void* owner, std::function<void(RemoteMessage)> fn) {
    messageHandlers_.emplace_back(owner, std::move(fn));
}

void SimulatedCloud::RemoveHandlers(const void* owner) {
    std::erase_if(tokenHandlers_, [owner](const auto& h) { return h.first == owner; });
    std::erase_if(messageHandlers_, [owner](const auto& h) { return h.first == owner; });
}

int SimulatedCloud::handlerCount() const {
    return static_cast<int>(tokenHandlers_.size() + messageHandlers_.size());
}

void SimulatedCloud::RequestPermission(
    std::function<void(PermissionOutcome, std::vector<std::string>)> done) {
    // Result and errors are fixed at the call; the errors are passed on whatever the outcome is.
    PermissionOutcome outcome = permission_;
    std::vector<std::string> errors = permissionErrors_;
    thread_.Schedule(0, [this, outcome, errors, done = std::move(done)] {
        thread_.PostToMain([outcome, errors, done] {
            if (done) done(outcome, errors);
        });
    });
}

void SimulatedCloud::LogEvent(const std::string& name, const std::vector<CloudParam>& params) {
    EventLog::Record({"cloud", name, {}, params, {}});
}

void SimulatedCloud::SetDependencyStatus(DependencyStatus status, double delaySeconds) {
    status_ = status;
    statusDelay_ = delaySeconds;
}

void SimulatedCloud::SetPermissionOutcome(PermissionOutcome outcome,
                                          std::vector<std::string> errors) {
    permission_ = outcome;
    permissionErrors_ = std::move(errors);
}

// The handlers are looked up when the callback reaches the main thread: one
// removed in between is not called.
void SimulatedCloud::ReceiveToken(std::string token, double delaySeconds) {
    thread_.Schedule(delaySeconds, [this, token = std::move(token)] {
        thread_.PostToMain([this, token] {
            // Works on a copy because a handler may add or remove handlers, which would invalidate
            // the loop over the member. A change made during this delivery therefore counts only
            // from the next one.
            auto handlers = tokenHandlers_;
            for (auto& [owner, fn] : handlers) fn(token);
        });
    });
}

void SimulatedCloud::ReceiveMessage(RemoteMessage message, double delaySeconds) {
    thread_.Schedule(delaySeconds, [this, message = std::move(message)] {
        thread_.PostToMain([this, message] {
            // Copied for the same reason as in ReceiveToken.
            auto handlers = messageHandlers_;
            for (auto& [owner, fn] : handlers) fn(message);
        });
    });
}

}  // namespace sdk
