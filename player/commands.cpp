#include "player/commands.h"

#include <map>

#include "player/registry.h"

namespace {
std::map<std::string, PlayerRegistry::Command>& Commands() {
    static std::map<std::string, PlayerRegistry::Command> m;
    return m;
}
std::vector<std::pair<std::string, std::function<void(PlayerContext&)>>>& Statuses() {
    static std::vector<std::pair<std::string, std::function<void(PlayerContext&)>>> v;
    return v;
}
}  // namespace

PlayerCommand::PlayerCommand(std::string name, std::string help, PlayerCommandFn fn) {
    Commands()[name] = {name, std::move(help), std::move(fn)};
}

PlayerStatus::PlayerStatus(std::string name, std::function<void(PlayerContext&)> print) {
    Statuses().emplace_back(std::move(name), std::move(print));
}

const PlayerRegistry::Command* PlayerRegistry::Find(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

std::vector<const PlayerRegistry::Command*> PlayerRegistry::All() {
    std::vector<const Command*> out;
    for (auto& [k, v] : Commands()) out.push_back(&v);
    return out;
}

void PlayerRegistry::PrintStatus(PlayerContext& ctx) {
    for (auto& [name, print] : Statuses()) print(ctx);
}
