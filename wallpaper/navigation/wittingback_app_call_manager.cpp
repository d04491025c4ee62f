#include "wallpaper/navigation/wittingback_app_call_manager.h"

#include <map>

#include "framework/app/app_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/resources.h"

namespace {
std::map<BackAppCallType, std::function<void()>>& Targets() {
    static std::map<BackAppCallType, std::function<void()>> targets;
    return targets;
}

const engine::Template kTemplate{"WittingbackAppCallManager", [](engine::Object& root) {
                                     root.AddComponent<WittingbackAppCallManager>();
                                 }};
}  // namespace

void WittingbackAppCallManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void WittingbackAppCallManager::SetCallBackType(BackAppCallType type) {
    if (!UIManager::IsInit()) return;
    auto* self = Instance();
    if (!self) {
        MLog::Log("WittingbackAppCallManager missing: " + engine::EnumName(type));
        return;
    }
    self->backAppCallType = type;
    self->IsWittingbackAppCall = true;
}

void WittingbackAppCallManager::RegisterTarget(BackAppCallType type,
                                               std::function<void()> navigate) {
    Targets()[type] = std::move(navigate);
}

bool WittingbackAppCallManager::HasTarget(BackAppCallType type) {
    return Targets().count(type) > 0;
}

void WittingbackAppCallManager::Update() {
    if (!IsWittingbackAppCall || AppManager::isWallpaper()) return;
    IsWittingbackAppCall = false;
    // None and the piggy bank navigate nowhere.
    if (backAppCallType == BackAppCallType::None || backAppCallType == BackAppCallType::PiggyBankUI)
        return;
    auto it = Targets().find(backAppCallType);
    if (it == Targets().end() || !it->second) {
        MLog::Warn("WittingbackAppCallManager: nowhere to go for " +
                   engine::EnumName(backAppCallType));
        return;
    }
    it->second();
}
