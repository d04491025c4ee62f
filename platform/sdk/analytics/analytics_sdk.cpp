/*
 * Records events in the event log once Start has been called. Each Event overload passes through
 * Take, which counts and refuses the early ones.
 */
#include "platform/sdk/analytics/analytics_sdk.h"

#include "platform/sdk/common/event_log.h"

namespace sdk {

void SimulatedAnalytics::Start(const std::string& appKey, const std::string& channel) {
    started_ = true;
    appKey_ = appKey;
    channel_ = channel;
}

bool SimulatedAnalytics::Take() {
    if (!started_) ++dropped_;
    return started_;
}

void SimulatedAnalytics::Event(const std::string& name) {
    if (Take()) EventLog::Record({"analytics", name, {}, {}, {}});
}

void SimulatedAnalytics::Event(const std::string& name, const std::string& label) {
    if (Take()) EventLog::Record({"analytics", name, label, {}, {}});
}

void SimulatedAnalytics::Event(const std::string& name, const TextMap& values) {
    if (!Take()) return;
    SentEvent e{"analytics", name, {}, {}, {}};
    // The pairs keep the caller's order, and a repeated key is added again rather than merged.
    for (const auto& [k, v] : values) e.params.emplace_back(k, v);
    EventLog::Record(std::move(e));
}

}  // namespace sdk
