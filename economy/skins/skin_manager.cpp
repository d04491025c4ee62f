#include "economy/skins/skin_manager.h"

#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"

namespace {
// A manager of the base layer, listed before the character's manager: her record
// is this manager's skin record, so the choices made here are the ones she wears.
const engine::Template kTemplate{"SkinManager",
                                 [](engine::Object& root) { root.AddComponent<SkinManager>(); }};

const bool kReset = (engine::StaticResets::Add([] {
                         SkinManager::isEditor = false;
                         SkinManager::isUIShow = false;
                     }),
                     true);
}  // namespace

void SkinManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void SkinManager::OnInit() {
    roleSkin->ReadData();
}

std::shared_ptr<SkinDataItem> SkinManager::GetDataItem(SkinTypeEnum kind, int id) {
    auto catalogue = SkinData_SO::LoadBuiltIn();
    if (!catalogue) return nullptr;
    for (auto& item : catalogue->ListOf(kind))
        if (item && item->skinId == id) return item;
    return nullptr;
}
