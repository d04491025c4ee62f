#pragma once
// The player's own view of the registered commands and status printers.
#include <string>
#include <vector>

#include "player/commands.h"

struct PlayerRegistry {
    struct Command {
        std::string name;
        std::string help;
        PlayerCommandFn fn;
    };
    static const Command* Find(const std::string& name);
    static std::vector<const Command*> All();
    static void PrintStatus(PlayerContext& ctx);
    static void Add(const PlayerCommand& command);
    static void AddStatus(const PlayerStatus& status);
};

// Each file of commands adds its own; RegisterPlayerCommands adds them all, in the
// order their status lines print.
void RegisterArCommands();
void RegisterShopCommands();
void RegisterTofuCommands();
void RegisterBridgeCommands();
void RegisterBuiltinCommands();
void RegisterBundleStatus();
void RegisterCharacterCommands();
void RegisterDanceCommands();
void RegisterChatCommands();
void RegisterGoldCommands();
void RegisterLocalDataStatus();
void RegisterSkinCommands();
void RegisterSdkCommands();
void RegisterStoreCommands();
void RegisterTouchCommands();
void RegisterUiCommands();
void RegisterReminderCommands();
void RegisterWeatherCommands();
void RegisterPlayerCommands();
