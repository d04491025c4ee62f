#pragma once
// The analytics events the framework itself reports (start-up, screens, the
// loading screen). The analytics wrapper implements it; by default the events
// go nowhere.
#include <string>

#include "framework/core/service.h"

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    /// An analytics service is there to take the events.
    virtual bool IsPresent() const { return false; }
    virtual void SendEvent(const std::string& /*name*/, const std::string& /*value*/ = "") {}
    /// Starts install attribution (inside the app view only).
    virtual void InitAttribution() {}
};

inline IAnalytics& Analytics() {
    return Service<IAnalytics>::Get();
}
