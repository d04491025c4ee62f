#pragma once
// The kinds of item the user can own. The local data record keeps an unlock list
// per kind and the start-up migration filters those lists against the catalogue,
// so the kinds and a view of the catalogue's ids belong down here; the catalogue
// itself is the skins feature's.
#include <cstdint>
#include <vector>

enum class SkinTypeEnum : int32_t {
    Hair = 0,
    Clothes = 1,
    Shoes = 2,
    BackgroundNew = 3,
    Accessory = 4,
    HeadEditor = 5,
    BodyEditor = 6,
    Pet = 7,
    DanceAnim = 8,
    Food = 9,
    Animation = 10,
};

/// The ids a catalogue holds for a kind, in its list order.
class ISkinCatalogue {
  public:
    virtual ~ISkinCatalogue() = default;
    virtual std::vector<int> IdsOf(SkinTypeEnum kind) const = 0;
};
