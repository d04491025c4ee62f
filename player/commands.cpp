/*
 * Holds the player's commands and status printers in two function-local tables, which
 * PlayerRegistry's methods fill and read. RegisterPlayerCommands has each subsystem add its
 * entries, and must run before lookups can find them. Adding a name again replaces the earlier
 * entry.
 */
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

void PlayerRegistry::Add(const PlayerCommand& command) {
    Commands()[command.name] = {command.name, command.help, command.fn};
}

void PlayerRegistry::AddStatus(const PlayerStatus& status) {
    // A replaced printer keeps its place, so status parts print in the order their names were
    // first added.
    for (auto& [name, print] : Statuses())
        if (name == status.name) {
            print = status.print;
            return;
        }
    Statuses().emplace_back(status.name, status.print);
}

void RegisterPlayerCommands() {
    RegisterBridgeCommands();
    RegisterBuiltinCommands();
    RegisterBundleStatus();
    RegisterCharacterCommands();
    RegisterDanceCommands();
    RegisterChatCommands();
    RegisterLocalDataStatus();
    RegisterSkinCommands();
    RegisterSdkCommands();
    RegisterStoreCommands();
    RegisterTouchCommands();
    RegisterUiCommands();
    RegisterArCommands();
    RegisterShopCommands();
    RegisterTofuCommands();
    RegisterReminderCommands();
    RegisterWeatherCommands();
    RegisterGoldCommands();
}

const PlayerRegistry::Command* PlayerRegistry::Find(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

std::vector<const PlayerRegistry::Command*> PlayerRegistry::All() {
    std::vector<const Command*> out;
    // Runs in name order, as the map sorts. The pointers stay valid when other commands are added,
    // because map nodes don't move.
    for (auto& [k, v] : Commands()) out.push_back(&v);
    return out;
}

void PlayerRegistry::PrintStatus(PlayerContext& ctx) {
    // A printer must not add a new status: growing the vector would invalidate this loop.
    for (auto& [name, print] : Statuses()) print(ctx);
}
