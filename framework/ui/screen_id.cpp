#include "framework/ui/screen_id.h"

#include <map>
#include <stdexcept>

namespace {
// By place; the declarations live as long as the program, like the templates.
std::map<int, ScreenId>& Declared() {
    static std::map<int, ScreenId> ids;
    return ids;
}
}  // namespace

void ScreenIds::Declare(std::initializer_list<ScreenId> ids) {
    for (ScreenId id : ids) {
        if (!id.placed() || id.name().empty())
            throw std::logic_error("screen id " + id.Name() + " declared without a name or place");
        auto same = Find(id.name());
        if (same && same->order() == id.order()) continue;
        if (same)
            throw std::logic_error("screen " + id.Name() + " declared at " +
                                   std::to_string(same->order()) + " and " +
                                   std::to_string(id.order()));
        if (auto it = Declared().find(id.order()); it != Declared().end())
            throw std::logic_error("screens " + it->second.Name() + " and " + id.Name() +
                                   " both declared at " + std::to_string(id.order()));
        Declared().emplace(id.order(), id);
    }
}

std::optional<ScreenId> ScreenIds::Find(std::string_view name) {
    for (auto& [order, id] : Declared())
        if (id.name() == name) return id;
    return std::nullopt;
}

ScreenId ScreenIds::Resolve(ScreenId id) {
    if (id.placed()) return id;
    auto declared = Find(id.name());
    return declared ? *declared : id;
}

std::vector<ScreenId> ScreenIds::All() {
    std::vector<ScreenId> out;
    for (auto& [order, id] : Declared()) out.push_back(id);
    return out;
}
