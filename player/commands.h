#pragma once
// Commands of the norra player. Each subsystem adds its own in a file of its own
// under player/, with a function that adds them to the registry
// (player/registry.h), called by RegisterPlayerCommands:
//
//   const PlayerCommand kShow("show", "show <UIEnum name>: opens a screen",
//       [](PlayerContext& ctx, const std::vector<std::string>& args) { ...; return true; });
//   void RegisterUiCommands() { PlayerRegistry::Add(kShow); }
//
// A command returns false (after printing why to ctx.err) when its arguments are bad.
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

struct PlayerContext {
    engine::Runtime& rt;
    std::ostream& out;
    std::ostream& err;
};

using PlayerCommandFn = std::function<bool(PlayerContext&, const std::vector<std::string>&)>;

struct PlayerCommand {
    PlayerCommand(std::string name, std::string help, PlayerCommandFn fn)
        : name(std::move(name)), help(std::move(help)), fn(std::move(fn)) {}
    std::string name;
    std::string help;
    PlayerCommandFn fn;
};

/// Status lines printed at the end of a run (and by the "status" command):
/// each subsystem adds a function that prints its part.
struct PlayerStatus {
    PlayerStatus(std::string name, std::function<void(PlayerContext&)> print)
        : name(std::move(name)), print(std::move(print)) {}
    std::string name;
    std::function<void(PlayerContext&)> print;
};
