/*
 * Keeps a running count of the rewarded ads displayed on the current calendar day and reports each
 * new total on two analytics channels. Awake decides whether this is a first run, Start restores
 * the stored day and count, and Update polls the clock for a new date, which zeroes the count.
 * PlayRewardVideo relies on the first two having run, since it continues from the restored count
 * and reads the first-run flag.
 */
#include "economy/sdk/ad_statistics_manager.h"

#include "economy/sdk/umeng_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/ad_attribution/ad_attribution_sdk.h"

namespace {
engine::PerRuntime<engine::Handle<AdStatisticsManager>> g_instance;

constexpr const char* kTodayKey = "TodayPlaySum";
constexpr const char* kLastDayKey = "lastDayStr";
constexpr const char* kFirstOpenKey = "IsFirstOpenApp";
constexpr const char* kSwitchedKey = "HaveSwitchData_3";
constexpr float kCheckSeconds = 10;

}  // namespace

// "2024,3,7": three whole numbers that make a real date.
std::optional<engine::DateTime> AdStatisticsManager::ParseLastDay(const std::string& text) {
    std::vector<long long> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        long long n = 0;
        // At the last part comma is npos, so the length becomes a huge number that substr clips to
        // the end of the text.
        if (!engine::ParseInt(text.substr(start, comma - start), &n)) return std::nullopt;
        parts.push_back(n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The order of the tests matters: year and month are known to be in range before the casts and
    // DaysInMonth see them. "2024,2,30" fails because that February has 29 days.
    if (parts.size() != 3 || parts[0] < 1 || parts[0] > 9999 || parts[1] < 1 || parts[1] > 12 ||
        parts[2] < 1 ||
        parts[2] > engine::DaysInMonth(static_cast<int>(parts[0]), static_cast<int>(parts[1])))
        return std::nullopt;
    return engine::DateTime::Make(static_cast<int>(parts[0]), static_cast<int>(parts[1]),
                                  static_cast<int>(parts[2]));
}

AdStatisticsManager* AdStatisticsManager::Instance() {
    return g_instance->get();
}

void AdStatisticsManager::Awake() {
    g_instance = engine::Handle<AdStatisticsManager>(this);
    // With this flag stored the player does not count as new, and the first-open mark is written
    // so that the plain check below would agree in a later run.
    if (DataUtil::GetBoolOrDefault(kSwitchedKey, false)) {
        isNewUser = false;
        DataUtil::SetInt(kFirstOpenKey, 1);
        return;
    }
    isNewUser = DataUtil::GetInt(kFirstOpenKey, 0) == 0;
    if (isNewUser) DataUtil::SetInt(kFirstOpenKey, 1);
}

void AdStatisticsManager::Start() {
    todayPlaySum = DataUtil::GetInt(kTodayKey, 0);
    std::string stored = DataUtil::GetString(kLastDayKey, "");
    std::optional<engine::DateTime> day = stored.empty() ? std::nullopt : ParseLastDay(stored);
    if (!stored.empty() && !day)
        MLog::Warn("lastDayStr \"" + stored + "\" is not a day; counting from today");
    if (day) {
        lastDay = *day;
    } else {
        lastDay = runtime().clock().LocalNow();
        StoreLastDay();
    }
}

void AdStatisticsManager::StoreLastDay() {
    DataUtil::SetString(kLastDayKey, std::to_string(lastDay.Year()) + "," +
                                         std::to_string(lastDay.Month()) + "," +
                                         std::to_string(lastDay.Day()));
}

void AdStatisticsManager::Update() {
    // The timer starts at 0, so the first update checks at once and a count restored from
    // yesterday is cleared early.
    checkTimer -= runtime().time().deltaTime;
    if (checkTimer > 0) return;
    checkTimer = kCheckSeconds;
    // A later date has at least one greater part: from 2024,12,31 to 2025,1,1 it is the year, from
    // 2024,1,31 to 2024,2,1 the month.
    engine::DateTime today = runtime().clock().LocalNow();
    // Each part on its own, as the count has always been kept.
    if (today.Year() > lastDay.Year() || today.Month() > lastDay.Month() ||
        today.Day() > lastDay.Day()) {
        lastDay = today;
        StoreLastDay();
        todayPlaySum = 0;
        DataUtil::SetInt(kTodayKey, 0);
    }
}

void AdStatisticsManager::PlayRewardVideo() {
    ++todayPlaySum;
    DataUtil::SetInt(kTodayKey, todayPlaySum);
    // The total is part of the event name: a new user's third ad of the day sends a_ad_3 and
    // n_ad_3, each on both channels.
    std::string all = "a_ad_" + std::to_string(todayPlaySum);
    UmengManager::SendEvent(all);
    UmengManager::SendSingularEvent(all);
    if (isNewUser) {
        std::string fresh = "n_ad_" + std::to_string(todayPlaySum);
        UmengManager::SendEvent(fresh);
        UmengManager::SendSingularEvent(fresh);
    }
}
