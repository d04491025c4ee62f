#pragma once
// Analytics and attribution wrapper. (Thin for now: it records the events it is
// asked to send, so callers and tests can see them; the SDK issue fills it in.)
#include <string>
#include <utility>
#include <vector>

class UmengManager {
  public:
    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& name, const std::string& value);
    static void InitAppsFlyer();
    /// Every event sent so far in this app instance: (name, value).
    static const std::vector<std::pair<std::string, std::string>>& SentEvents();
    static bool appsFlyerStarted();
};
