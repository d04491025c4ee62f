#include "economy/sdk/umeng_manager.h"

#include "framework/core/mlog.h"
#include "platform/engine/core/runtime.h"

namespace {
std::vector<std::pair<std::string, std::string>> g_events;
bool g_appsFlyer = false;
const bool kReset = (engine::StaticResets::Add([] {
                         g_events.clear();
                         g_appsFlyer = false;
                     }),
                     true);
}  // namespace

void UmengManager::SendEvent(const std::string& name) {
    SendEvent(name, "");
}

void UmengManager::SendEvent(const std::string& name, const std::string& value) {
    g_events.emplace_back(name, value);
    MLog::Log("analytics " + name + (value.empty() ? "" : " " + value));
}

void UmengManager::InitAppsFlyer() {
    g_appsFlyer = true;
}

const std::vector<std::pair<std::string, std::string>>& UmengManager::SentEvents() {
    return g_events;
}

bool UmengManager::appsFlyerStarted() {
    return g_appsFlyer;
}
