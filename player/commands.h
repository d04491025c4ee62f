#pragma once
// Commands of the norra player. Each subsystem adds its own in a file of its own
// under player/, registered at load:
//
//   static PlayerCommand kShow("show", "show <UIEnum name>: opens a screen",
//       [](PlayerContext& ctx, const std::vector<std::string>& args) { ...; return true; });
//
// A command returns false (after printing why to ctx.err) when its arguments are bad.
#include <functional>
#include <iosfwd>
#include <string>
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
    PlayerCommand(std::string name, std::string help, PlayerCommandFn fn);
};

/// Status lines printed at the end of a run (and by the "status" command):
/// each subsystem adds a function that prints its part.
struct PlayerStatus {
    PlayerStatus(std::string name, std::function<void(PlayerContext&)> print);
};
