/*
 * Records events once started; Start only takes effect after Init, and events before it are
 * ignored without a count.
 */
#include "platform/sdk/attribution/attribution_sdk.h"

#include <stdexcept>

#include "platform/sdk/common/event_log.h"

namespace sdk {

void SimulatedAttribution::Init(const std::string& devKey, const std::string& appId) {
    (void)devKey;
    (void)appId;
    initialised_ = true;
    ++inits_;
}

void SimulatedAttribution::Event(const std::string& name, const TextMap& values) {
    // Tested before started_, so FailNextEvents(2) makes the next two calls throw even before
    // Start.
    if (failNext_ > 0) {
        --failNext_;
        throw std::runtime_error("attribution service refused the event");
    }
    if (!started_) return;
    SentEvent e{"attribution", name, {}, {}, {}};
    for (const auto& [k, v] : values) e.params.emplace_back(k, v);
    EventLog::Record(std::move(e));
}

}  // namespace sdk
