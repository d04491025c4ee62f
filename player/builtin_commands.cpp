// Commands every run has: time, status, focus and quitting.
#include <ostream>

#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "player/player_app.h"
#include "player/registry.h"

namespace {
bool Seconds(const std::vector<std::string>& args, PlayerContext& ctx, double& out) {
    if (args.size() != 1 || !engine::ParseFloat(args[0], &out) || out < 0) {
        ctx.err << "norra: expected one number of seconds\n";
        return false;
    }
    return true;
}

const PlayerCommand kWait("wait", "wait S: run S seconds of app time",
                          [](PlayerContext& ctx, const std::vector<std::string>& args) {
                              double s = 0;
                              if (!Seconds(args, ctx, s)) return false;
                              PlayerApp::Current()->RunFor(s);
                              return true;
                          });

const PlayerCommand kFrames("frames", "frames N: run N frames",
                            [](PlayerContext& ctx, const std::vector<std::string>& args) {
                                long long n = 0;
                                if (args.size() != 1 || !engine::ParseInt(args[0], &n) || n < 0) {
                                    ctx.err << "norra: expected a number of frames\n";
                                    return false;
                                }
                                for (long long i = 0; i < n; ++i) ctx.rt.Step(1.0f / 60.0f);
                                return true;
                            });

const PlayerCommand kStatus("status", "status: print the app's status now",
                            [](PlayerContext& ctx, const std::vector<std::string>&) {
                                PlayerApp::Current()->PrintStatus(ctx);
                                return true;
                            });

const PlayerCommand kFocus("focus", "focus on|off: the app gains or loses focus",
                           [](PlayerContext& ctx, const std::vector<std::string>& args) {
                               if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
                                   ctx.err << "norra: focus on|off\n";
                                   return false;
                               }
                               ctx.rt.SetFocus(args[0] == "on");
                               return true;
                           });

const PlayerCommand kQuit("quit", "quit: stop the run (the status is printed)",
                          [](PlayerContext&, const std::vector<std::string>&) {
                              PlayerApp::Current()->RequestQuit();
                              return true;
                          });

const PlayerCommand kHelp("help", "help: list the commands",
                          [](PlayerContext& ctx, const std::vector<std::string>&) {
                              for (auto* c : PlayerRegistry::All())
                                  ctx.out << "  " << c->help << "\n";
                              return true;
                          });
}  // namespace

void RegisterBuiltinCommands() {
    PlayerRegistry::Add(kWait);
    PlayerRegistry::Add(kFrames);
    PlayerRegistry::Add(kStatus);
    PlayerRegistry::Add(kFocus);
    PlayerRegistry::Add(kQuit);
    PlayerRegistry::Add(kHelp);
}
