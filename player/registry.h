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
};
