/*
 * Records ad events by name, with optional numbers, in the event log once Init has been called;
 * earlier ones are not recorded, only counted as dropped.
 */
#include "platform/sdk/ad_attribution/ad_attribution_sdk.h"

#include "platform/sdk/common/event_log.h"

namespace sdk {

void SimulatedAdAttribution::Init(const std::string& sdkKey) {
    (void)sdkKey;
    initialised_ = true;
}

void SimulatedAdAttribution::Event(const std::string& name) {
    Event(name, {});
}

void SimulatedAdAttribution::Event(const std::string& name, const std::vector<double>& args) {
    if (!initialised_) {
        ++dropped_;
        return;
    }
    EventLog::Record({"ad_attribution", name, {}, {}, args});
}

}  // namespace sdk
