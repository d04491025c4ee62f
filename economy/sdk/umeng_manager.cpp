/*
 * Turns one user event into calls to up to three services. The SendEvent overloads only choose a
 * Kind, a text form and whether FireBaseManager takes part; they meet in Send, which logs, records
 * and then forwards. Send and the revenue calls return early without a manager instance, and
 * attribution joins in only once InitAppsFlyer has set isAttributionStarted. The revenue calls
 * bypass Send and go straight to the ad attribution SDK, FireBaseManager or both. day and
 * actionIndex keep a little state of their own, partly in DataUtil, and send nothing.
 */
#include "economy/sdk/umeng_manager.h"

#include <exception>

#include "economy/sdk/fire_base_manager.h"
#include "framework/app/app_host.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/sdk/ad_attribution/ad_attribution_sdk.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/analytics/analytics_sdk.h"
#include "platform/sdk/attribution/attribution_sdk.h"
#include "platform/sdk/common/platform.h"

namespace {
engine::PerRuntime<std::vector<std::pair<std::string, std::string>>> g_sent;

const engine::Template kTemplate{"UmengManager",
                                 [](engine::Object& root) { root.AddComponent<UmengManager>(); }};

constexpr const char* kFirstInitKey = "umeng_first_init_time";
constexpr const char* kDayKey = "umeng_day";
constexpr const char* kRevenueTagEvent = "Total_Ads_Revenue_001";
// The record of what went out is for tests and the player; a long run keeps the
// newest half when it grows past this.
constexpr size_t kMaxSentKept = 4096;
}  // namespace

void UmengManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

// Only a mobile device starts the analytics SDK; InitAppsFlyer is called on other devices too and
// applies its own activity check.
void UmengManager::OnInit() {
    if (sdk::Device::IsMobile()) {
        sdk::AnalyticsSdk& analytics = sdk::Analytics::Get();
        analytics.Start(AndroidKey, "Android");
        analytics.SetLogEnabled(sdk::Device::IsDebugBuild());
        MLog::Log("友盟初始化完成");
    }
    InitAppsFlyer();
}

// Does its work once: the flag is set before the SDK calls, so a second call returns at the guard.
// A call made outside the activity returns with the flag still false, so a later one can start the
// SDKs.
void UmengManager::InitAppsFlyer() {
    UmengManager* self = Instance();
    if (!self || !AppHost().IsInActivity() || isAttributionStarted) return;
    isAttributionStarted = true;
    MLog::Log("AppsFlyer 初始化");
    sdk::AttributionSdk& attribution = sdk::Attribution::Get();
    attribution.SetDebug(self->isDebug);
    attribution.Init(self->devKey, self->appID);
    attribution.Start();
    InitTenJin();
}

// Has no guard of its own: it runs once through InitAppsFlyer, but a direct call would run Init
// again.
void UmengManager::InitTenJin() {
    if (UmengManager* self = Instance()) sdk::AdAttribution::Get().Init(self->adAttributionKey);
}

void UmengManager::SendTenjin(UmengEvent /*evt*/) {}

void UmengManager::SendEvent(UmengEvent evt) {
    Send(engine::EnumName(evt), true, Kind::None, "", 0, nullptr, true);
}
void UmengManager::SendEvent(UmengEvent evt, const std::string& value) {
    // The screen show and hide events stay out of FireBaseManager; other text events go there too.
    bool toFireBase = evt != UmengEvent::ui_show && evt != UmengEvent::ui_hide;
    Send(engine::EnumName(evt), true, Kind::Text, value, 0, nullptr, toFireBase);
}
// Building a std::string from a null pointer is undefined, so null is turned into an empty text
// first.
void UmengManager::SendEvent(UmengEvent evt, const char* value) {
    SendEvent(evt, std::string(value ? value : ""));
}
void UmengManager::SendEvent(UmengEvent evt, int value) {
    // The number travels twice: as text for analytics, attribution and the record, and as an int
    // for FireBaseManager.
    Send(engine::EnumName(evt), true, Kind::Int, std::to_string(value), value, nullptr, true);
}
void UmengManager::SendEvent(UmengEvent evt, const ValueMap& values) {
    Send(engine::EnumName(evt), true, Kind::Map, "", 0, &values, true);
}
void UmengManager::SendEvent(const std::string& eventStr) {
    Send(eventStr, false, Kind::None, "", 0, nullptr, true);
}

void UmengManager::Send(const std::string& member, bool prefixed, Kind kind,
                        const std::string& text, int number, const ValueMap* map, bool toFireBase) {
    if (!IsInit()) return;
    // With the prefix, ui_show becomes v233_ui_show; a raw name stays as given.
    const std::string name = prefixed ? version + member : member;
    if (kind == Kind::Text || kind == Kind::Int)
        MLog::Log("上报:" + name + " " + text);
    else if (kind == Kind::None)
        MLog::Log("上报:" + name);
    // At 4096 entries the oldest 2048 go, so this call ends with 2049. Trimming by half keeps the
    // costly erase at a vector's front rare.
    if (g_sent->size() >= kMaxSentKept)
        g_sent->erase(g_sent->begin(), g_sent->begin() + kMaxSentKept / 2);
    // Recorded before the mobile check, so a desktop run fills the record as well. A map event is
    // stored with an empty text.
    g_sent->emplace_back(member, text);

    if (!sdk::Device::IsMobile()) return;

    sdk::AnalyticsSdk& analytics = sdk::Analytics::Get();
    switch (kind) {
        case Kind::None:
            analytics.Event(name);
            break;
        case Kind::Text:
        case Kind::Int:
            analytics.Event(name, text);
            break;
        case Kind::Map:
            analytics.Event(name, *map);
            break;
    }

    if (isAttributionStarted) {
        try {
            sdk::Attribution::Get().Event(name, kind == Kind::Map ? *map : ValueMap{{name, text}});
        } catch (const std::exception&) {
            // The attribution service's trouble is its own; the others still get the event.
        }
    }

    if (toFireBase && FireBaseManager::IsInit()) {
        FireBaseManager* fb = FireBaseManager::Instance();
        switch (kind) {
            case Kind::None:
                fb->SendEvent(name);
                break;
            case Kind::Text:
                fb->SendEvent(name, text);
                break;
            case Kind::Int:
                fb->SendEvent(name, number);
                break;
            case Kind::Map:
                fb->SendEvent(name, *map);
                break;
        }
    }
}

void UmengManager::SendSingularEvent(SingularEvent evt) {
    SendSingularEvent(engine::EnumName(evt));
}

// Sends the name as it is, without the version prefix, and on desktop too.
void UmengManager::SendSingularEvent(const std::string& name) {
    if (!IsInit()) return;
    sdk::AdAttribution::Get().Event(name);
}

void UmengManager::SendRevenue_ad_tag(double revenue) {
    if (!IsInit()) return;
    sdk::AdAttribution::Get().Event(kRevenueTagEvent, {revenue});
    if (sdk::Device::IsMobile() && FireBaseManager::IsInit())
        FireBaseManager::Instance()->Revenue_Tag(revenue);
}

void UmengManager::SendRevenue_ad_everyTime(const sdk::AdInfo& record) {
    if (!IsInit() || !sdk::Device::IsMobile() || !FireBaseManager::IsInit()) return;
    FireBaseManager* fb = FireBaseManager::Instance();
    fb->AD_Revenue_EveryTime(record);
    fb->Revenue_EveryTime(record);
}

// The first call reads the stored start and later calls use the field. From a start at 20:00,
// 19:00 the next day is 23 hours on and still gives 1, while 21:00 gives 2.
int UmengManager::day() {
    const engine::DateTime now = runtime().clock().LocalNow();
    if (!isFirstInitTimeRead) {
        isFirstInitTimeRead = true;
        std::string stored = DataUtil::GetString(kFirstInitKey, "");
        std::optional<engine::DateTime> parsed =
            stored.empty() ? std::nullopt : engine::DateTime::Parse(stored);
        if (!stored.empty() && !parsed)
            MLog::Warn("umeng_first_init_time \"" + stored +
                       "\" is not a date-time; counting from now");
        if (parsed) {
            firstInitTime = *parsed;
        } else {
            // A missing or unreadable start is replaced in storage by the present moment, so this
            // call returns 1.
            firstInitTime = now;
            DataUtil::SetString(kFirstInitKey, now.ToText());
        }
    }
    // Whole days, cut towards zero as a time span's day count is.
    return static_cast<int>(now.MsSince(firstInitTime) / 86400000LL) + 1;
}

// The day is stored but the count is a plain field, so a new manager on the same day counts from 1
// again.
int UmengManager::actionIndex() {
    int d = day();
    if (d == DataUtil::GetInt(kDayKey, 0)) {
        ++todayActionIndex;
    } else {
        DataUtil::SetInt(kDayKey, d);
        todayActionIndex = 1;
    }
    return todayActionIndex;
}

const std::vector<std::pair<std::string, std::string>>& UmengManager::SentEvents() {
    return g_sent;
}
