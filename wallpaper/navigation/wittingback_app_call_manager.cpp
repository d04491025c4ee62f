#include "wallpaper/navigation/wittingback_app_call_manager.h"

#include "framework/ui/ui_manager.h"
#include "platform/engine/core/resources.h"

namespace {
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
