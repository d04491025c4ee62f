#pragma once
// The second attribution SDK, which takes a few ad events and the ad revenue:
// initialisation with its own key, events by name, and events with numbers.
#include <string>
#include <vector>

#include "platform/sdk/common/slot.h"

namespace sdk {

class AdAttributionSdk {
  public:
    virtual ~AdAttributionSdk() = default;
    virtual void Init(const std::string& sdkKey) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const std::vector<double>& args) = 0;
};

/// Records events (service "ad_attribution") once initialised.
class SimulatedAdAttribution : public AdAttributionSdk {
  public:
    void Init(const std::string& sdkKey) override;
    void Event(const std::string& name) override;
    void Event(const std::string& name, const std::vector<double>& args) override;
    bool initialised() const { return initialised_; }
    int dropped() const { return dropped_; }

  private:
    bool initialised_ = false;
    int dropped_ = 0;
};

using AdAttribution = Slot<AdAttributionSdk, SimulatedAdAttribution>;

}  // namespace sdk
