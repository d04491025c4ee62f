#pragma once
// The install-attribution SDK: debug switch, initialisation with a developer key
// and an app id, start, and events with a map of text values. Sending may raise.
#include <string>

#include "platform/sdk/analytics/analytics_sdk.h"

namespace sdk {

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void SetDebug(bool on) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    /// May throw std::runtime_error (the service refused the event).
    virtual void Event(const std::string& name, const TextMap& values) = 0;
};

/// Records events (service "attribution") once started; FailNextEvents makes the
/// next sends throw, as a broken service would.
class SimulatedAttribution : public AttributionSdk {
  public:
    void SetDebug(bool on) override { debug_ = on; }
    void Init(const std::string& devKey, const std::string& appId) override;
    void Start() override { started_ = initialised_; }
    void Event(const std::string& name, const TextMap& values) override;

    void FailNextEvents(int count) { failNext_ = count; }
    bool started() const { return started_; }
    bool debug() const { return debug_; }
    int startCount() const { return inits_; }

  private:
    bool debug_ = false, initialised_ = false, started_ = false;
    int inits_ = 0;
    int failNext_ = 0;
};

using Attribution = Slot<AttributionSdk, SimulatedAttribution>;

}  // namespace sdk
