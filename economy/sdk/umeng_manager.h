#pragma once
// The analytics manager: every part of the system reports what the user does
// through SendEvent with an event of UmengEvent. The event's name (the version
// prefix and the member's name) goes to the analytics SDK, to the attribution SDK
// once attribution started (inside the app view only) and to the second analytics
// service of the cloud-messaging SDK (FireBaseManager) when that exists. The second
// attribution SDK takes a few ad events and the ad revenue. Nothing is stored or
// retried here; without a manager instance every event operation does nothing.
#include <string>
#include <utility>
#include <vector>

#include "economy/sdk/umeng_event.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/core/per_runtime.h"

namespace sdk {
struct AdInfo;
}

class UmengManager : public BaseInstance<UmengManager> {
  public:
    using ValueMap = std::vector<std::pair<std::string, std::string>>;

    // Settings on the manager object (none has a built-in value; none is logged).
    std::string AndroidKey;
    std::string IOSKey;
    std::string devKey;
    std::string appID;
    bool isDebug = false;
    /// The second attribution SDK's own key.
    std::string adAttributionKey;

    /// The attribution SDKs were started in this process.
    static inline engine::PerRuntime<bool> isAttributionStarted = false;
    static inline const std::string version = "v233_";
    bool isFirstInitTimeRead = false;
    engine::DateTime firstInitTime;
    int todayActionIndex = 0;

    static void SendEvent(UmengEvent evt);
    static void SendEvent(UmengEvent evt, const std::string& value);
    /// A null text is sent as "".
    static void SendEvent(UmengEvent evt, const char* value);
    static void SendEvent(UmengEvent evt, int value);
    static void SendEvent(UmengEvent evt, const ValueMap& values);
    /// A raw event name, without the version prefix (the daily ad counts).
    static void SendEvent(const std::string& eventStr);

    /// Starts the attribution SDKs, once, and only inside the app activity.
    static void InitAppsFlyer();
    static void InitTenJin();
    /// A hook of the ad manager's interstitial and banner steps; it does nothing.
    static void SendTenjin(UmengEvent evt);
    static void SendSingularEvent(SingularEvent evt);
    static void SendSingularEvent(const std::string& name);
    /// The accumulated ad revenue that reached the ad manager's threshold.
    static void SendRevenue_ad_tag(double revenue);
    /// One ad impression's revenue.
    static void SendRevenue_ad_everyTime(const sdk::AdInfo& record);

    /// Days since the first initialisation, counting that day as 1.
    int day();
    /// A counter of calls on the current day.
    int actionIndex();

    /// Every event that went out in this app instance: (member or raw name without
    /// the prefix, value as text).
    static const std::vector<std::pair<std::string, std::string>>& SentEvents();

    static void RegisterTemplates();

  protected:
    void OnInit() override;

  private:
    enum class Kind { None, Text, Int, Map };
    static void Send(const std::string& member, bool prefixed, Kind kind, const std::string& text,
                     int number, const ValueMap* map, bool toFireBase);
};
