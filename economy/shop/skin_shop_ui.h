#pragma once
// The skin shop screen. (Thin: the shop itself comes with the skins; for now it records
// the pages it was asked to show, so the navigation into it keeps its calls.)
#include <vector>

#include "framework/ui/base_ui.h"

class SkinShopUI : public BaseUI {
  public:
    SkinShopUI() { uiEnum = UIEnum::Shop; }
    /// Shows page `page` of the shop (1: skins, 6: food and outfits, ...).
    void OnClickShowPage(int page) { shownPages.push_back(page); }
    std::vector<int> shownPages;
};
