// Commands every run has: time, status, focus and quitting.
#include <limits>
#include <ostream>

#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "player/arguments.h"
#include "player/console.h"
#include "player/player_app.h"
#include "player/registry.h"

namespace {
// Any number of seconds or frames is taken (an interrupt stops the run); only what is
// no count of them is refused.
const PlayerCommand kWait("wait", "wait S: run S seconds of app time (Ctrl-C stops it)",
                          [](PlayerContext& ctx, const std::vector<std::string>& args) {
                              // Filled by NumberArg only when the text passes, so the count of
                              // arguments is tested first and args[0] is read only when it exists.
                              double s = 0;
                              if (args.size() != 1) {
                                  ctx.err << "norra: wait needs one number of seconds\n";
                                  return false;
                              }
                              // The upper bound is the largest finite double, so the range itself
                              // sets no practical limit on the length of a run. The last argument
                              // words what was expected.
                              if (!NumberArg(ctx, "wait's time", args[0], 0,
                                             std::numeric_limits<double>::max(), &s,
                                             "a number of seconds, 0 or more"))
                                  return false;
                              // The command does its work inside this call and returns when the
                              // run is over. It reports success also when Ctrl-C cut the run
                              // short.
                              PlayerApp::Current()->RunFor(s);
                              return true;
                          });

const PlayerCommand kFrames("frames", "frames N: run N frames (Ctrl-C stops it)",
                            [](PlayerContext& ctx, const std::vector<std::string>& args) {
                                long long n = 0;
                                if (args.size() != 1) {
                                    ctx.err << "norra: frames needs one number of frames\n";
                                    return false;
                                }
                                // The count is kept as a long long from the parsing to RunFrames,
                                // so large counts are not narrowed on the way.
                                if (!WholeArg(ctx, "frames' count", args[0], 0,
                                              std::numeric_limits<long long>::max(), &n,
                                              "a whole number of frames, 0 or more"))
                                    return false;
                                PlayerApp::Current()->RunFrames(n);
                                return true;
                            });

const PlayerCommand kStatus("status", "status: print the app's status now",
                            [](PlayerContext& ctx, const std::vector<std::string>&) {
                                // The caller's context is passed on, so the status goes to the
                                // same output as that of the other commands.
                                PlayerApp::Current()->ShowStatus(ctx);
                                return true;
                            });

const PlayerCommand kFocus("focus", "focus on|off: the app gains or loses focus",
                           [](PlayerContext& ctx, const std::vector<std::string>& args) {
                               // Only the exact words "on" and "off" pass. Past this test the
                               // argument can be nothing else, which is why comparing it with "on"
                               // is enough to get the flag.
                               if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
                                   ctx.err << "norra: focus on|off\n";
                                   return false;
                               }
                               ctx.rt.SetFocus(args[0] == "on");
                               ctx.out << "focus: " << args[0] << "\n";
                               return true;
                           });

const PlayerCommand kQuit("quit", "quit: stop the run (the status is printed)",
                          [](PlayerContext&, const std::vector<std::string>&) {
                              // This only asks for the end: the command returns normally, and
                              // printing the status is left to the run as it closes.
                              PlayerApp::Current()->RequestQuit();
                              return true;
                          });

const PlayerCommand kHelp(
    "help", "help [CMD]: lists the commands, one line each; with a command's name tells it in full",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (args.empty()) {
            // Each help text is reduced to its summary for the list, so a new command should say
            // what it does at the start of its text.
            for (auto* c : PlayerRegistry::All())
                ctx.out << "  " << HelpSummary(c->help, 100) << "\n";
            ctx.out << "(help CMD tells one command in full)\n";
            return true;
        }
        if (args.size() != 1) {
            ctx.err << "norra: help [CMD]\n";
            return false;
        }
        // Find gives null for an unknown name, and the code then goes on to look for a similar
        // one.
        if (const PlayerRegistry::Command* c = PlayerRegistry::Find(args[0])) {
            ctx.out << WrapText(c->help, 78, "    ");
            return true;
        }
        // The names are collected only after the lookup has failed, as the candidates for the
        // suggestion.
        std::vector<std::string> names;
        for (auto* c : PlayerRegistry::All()) names.push_back(c->name);
        // An empty result means that no name was near enough; the message then ends after the
        // unknown name, without the question.
        const std::string near = NearestName(args[0], names);
        ctx.err << "norra: help: no command " << Quoted(args[0])
                << (near.empty() ? "" : "; did you mean " + Quoted(near) + "?") << "\n";
        return false;
    });
}  // namespace

// Adds the commands that are local to this file; help lists and finds them through the registry,
// itself included.
void RegisterBuiltinCommands() {
    PlayerRegistry::Add(kWait);
    PlayerRegistry::Add(kFrames);
    PlayerRegistry::Add(kStatus);
    PlayerRegistry::Add(kFocus);
    PlayerRegistry::Add(kQuit);
    PlayerRegistry::Add(kHelp);
}
