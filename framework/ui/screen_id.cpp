/*
 * Keeps the program-wide table of declared screen ids, keyed by place, and answers lookups by
 * name. Declare fills it and refuses conflicting names or places; Resolve uses Find to turn an id
 * known only by name into the declared one. The map's key order is what makes All return the
 * screen order.
 */
#include "framework/ui/screen_id.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {
// By place; the declarations live as long as the program, like the templates.
std::map<int, ScreenId>& Declared() {
    // Built on first use, so a declaration made during static initialisation finds it ready.
    static std::map<int, ScreenId> ids;
    return ids;
}
}  // namespace

void ScreenIds::Declare(std::initializer_list<ScreenId> ids) {
    // Checked against the declared ids and the earlier ones of the list; a refused
    // list adds none of its ids.
    std::map<int, ScreenId> declared = Declared();
    for (ScreenId id : ids) {
        if (!id.placed() || id.name().empty())
            throw std::logic_error("screen id " + id.Name() + " declared without a name or place");
        auto same = std::find_if(declared.begin(), declared.end(),
                                 [id](const auto& entry) { return entry.second == id; });
        // With Setting declared at 4, declaring it again at 4 is skipped, while Setting at 9
        // throws here and another name at 4 throws below.
        if (same != declared.end()) {
            if (same->first == id.order()) continue;
            throw std::logic_error("screen " + id.Name() + " declared at " +
                                   std::to_string(same->first) + " and " +
                                   std::to_string(id.order()));
        }
        if (auto it = declared.find(id.order()); it != declared.end())
            throw std::logic_error("screens " + it->second.Name() + " and " + id.Name() +
                                   " both declared at " + std::to_string(id.order()));
        // The id holds only a view of its name, so the characters must outlive the table, as
        // string literals do.
        declared.emplace(id.order(), id);
    }
    Declared() = std::move(declared);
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
