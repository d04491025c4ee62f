#pragma once
// A screen's identity: its name (what logs, analytics and the player print) and its
// place in the screen order (how the screen table lists screens). Each feature
// declares its screens' ids in its own header, in the namespace `UIEnum`
// (`UIEnum::GoldShopUI`), and declares them to `ScreenIds` from its unit's
// registration; a unit below a screen's feature reaches it by name with
// `ScreenId::Named`, and the screen manager resolves that name to the declared id.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScreenId {
  public:
    constexpr ScreenId() = default;
    /// A feature's own screen: its name and its place in the screen order.
    constexpr ScreenId(std::string_view name, int order) : name_(name), order_(order) {}
    /// A screen of a feature above, by its name; its place comes from its declaration.
    static constexpr ScreenId Named(std::string_view name) { return ScreenId(name, kUnplaced); }

    constexpr std::string_view name() const { return name_; }
    std::string Name() const { return std::string(name_); }
    constexpr int order() const { return order_; }
    constexpr bool placed() const { return order_ != kUnplaced; }

    /// The same screen: ids are equal by name (a named reference equals the declared id).
    friend constexpr bool operator==(ScreenId a, ScreenId b) { return a.name_ == b.name_; }
    /// The screen order, then the name (for ids used as keys).
    friend constexpr bool operator<(ScreenId a, ScreenId b) {
        return a.order_ != b.order_ ? a.order_ < b.order_ : a.name_ < b.name_;
    }

  private:
    static constexpr int kUnplaced = -1;
    std::string_view name_;
    int order_ = kUnplaced;
};

/// The screen ids the features declared: the player and the screen manager find a
/// screen here by its name.
class ScreenIds {
  public:
    /// Adds the ids (again is fine); throws std::logic_error when an id shares its
    /// name or its place with another declared id, or has no place.
    static void Declare(std::initializer_list<ScreenId> ids);
    static std::optional<ScreenId> Find(std::string_view name);
    /// `id` with its declared place, or `id` itself when no screen of its name is declared.
    static ScreenId Resolve(ScreenId id);
    /// Every declared id, in the screen order.
    static std::vector<ScreenId> All();
};

namespace engine {
/// A screen id prints as its name, as an enumeration member does.
inline std::string EnumName(ScreenId id) {
    return id.Name();
}
}  // namespace engine
