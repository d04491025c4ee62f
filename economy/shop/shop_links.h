#pragma once
// What the skin shop asks of the features beside it: the food screen it opens
// for a food item. The composition root binds an implementation; until then
// nothing is filled.
#include <functional>

#include "framework/core/service.h"

struct SkinDataItem;

class IShopLinks {
  public:
    virtual ~IShopLinks() = default;
    /// Puts `item` on the food screen before it shows; `refreshStock` updates the
    /// item's stock text after a purchase there.
    virtual void FillFoodShop(const SkinDataItem& /*item*/,
                              std::function<void()> /*refreshStock*/) {}
};
