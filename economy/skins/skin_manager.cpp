#include "economy/skins/skin_manager.h"

#include "platform/engine/core/runtime.h"

namespace {
const bool kReset = (engine::StaticResets::Add([] {
                         SkinManager::isEditor = false;
                         SkinManager::isUIShow = false;
                     }),
                     true);
}  // namespace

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
