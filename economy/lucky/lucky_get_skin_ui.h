#pragma once
// The lucky offer's dialog: one locked item handed over by the skin shop when it
// closes. (Thin: it keeps the item it was handed; the dialog itself comes with the
// lucky chances.)
#include <memory>

#include "economy/catalogue/skin_types.h"
#include "framework/ui/base_ui.h"

class LuckyGetSkinUI : public BaseUI {
  public:
    LuckyGetSkinUI() { uiEnum = UIEnum::LuckyGetSkinUI; }
    void PreSetData(std::shared_ptr<SkinDataItem> item) { data = std::move(item); }
    std::shared_ptr<SkinDataItem> data;
};
