#pragma once
// What the skin shop asks of the features beside it: the food screen it opens
// for a food item. The composition root binds an implementation; until then
// nothing is filled.
#include "framework/core/service.h"

struct SkinDataItem;

class IShopLinks {
  public:
    virtual ~IShopLinks() = default;
    /// Puts `item` on the food screen before it shows.
    virtual void FillFoodShop(const SkinDataItem& /*item*/) {}
};
