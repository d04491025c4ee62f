#pragma once
// The analytics SDK: started with an app key and a channel; events by name, with a
// label or with a map of text values.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/common/slot.h"

namespace sdk {

/// Text pairs in the order the caller gave them.
using TextMap = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual void SetLogEnabled(bool on) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const std::string& label) = 0;
    virtual void Event(const std::string& name, const TextMap& values) = 0;
};

/// Records every event in the event log (service "analytics"). Events before
/// Start are dropped, as the real SDK drops them.
class SimulatedAnalytics : public AnalyticsSdk {
  public:
    void Start(const std::string& appKey, const std::string& channel) override;
    void SetLogEnabled(bool on) override { logEnabled_ = on; }
    void Event(const std::string& name) override;
    void Event(const std::string& name, const std::string& label) override;
    void Event(const std::string& name, const TextMap& values) override;

    bool started() const { return started_; }
    const std::string& channel() const { return channel_; }
    bool hasAppKey() const { return !appKey_.empty(); }
    bool logEnabled() const { return logEnabled_; }
    int dropped() const { return dropped_; }

  private:
    bool Take();
    bool started_ = false;
    bool logEnabled_ = false;
    std::string appKey_, channel_;
    int dropped_ = 0;
};

using Analytics = Slot<AnalyticsSdk, SimulatedAnalytics>;

}  // namespace sdk
