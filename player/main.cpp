// norra: runs the app headless on this machine, in fast-forward or real time,
// from a script of inputs or interactively, printing the log and every bus event.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "app/app_registration.h"
#include "app/app_scene.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "framework/bundles/ab_manager.h"
#include "framework/core/event_manager.h"
#include "platform/android/device_identity.h"
#include "platform/android/protected_storage.h"
#include "platform/engine/audio/sdl_audio.h"
#include "platform/engine/core/content_folder.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/sdk/common/event_log.h"
#include "platform/sdk/messaging/local_messaging.h"
#include "player/arguments.h"
#include "player/command_line.h"
#include "player/console.h"
#include "player/happenings.h"
#include "player/local_servers.h"
#include "player/player_app.h"
#include "player/registry.h"
#include "player/script.h"
#include "tools/chat/chat_manager.h"
#include "tools/weather/weather_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

// Runs in one fixed order: arguments, content folder, data store, servers, app, script, session or
// timed run, status, teardown. A setup step that fails returns 2, so that code tells a run that
// could not begin from one whose commands failed (1).
int main(int argc, char** argv) {
    RegisterApp();
    RegisterPlayerCommands();
    // Looked for ahead of ParseArgs, so help and version answer even when the rest of the line
    // would be refused. The first of them on the line wins, also where it stands as another
    // option's value.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            PrintHelp();
            return 0;
        }
        if (std::string(argv[i]) == "--version") {
            std::cout << "norra " << NORRA_VERSION << "\n";
            return 0;
        }
    }
    Options opt;
    std::string error;
    if (!ParseArgs(argc, argv, opt, error)) {
        std::cerr << "norra: " << error << "\n";
        return 2;
    }

    engine::ContentSearch search;
    search.given = opt.content;
    // A variable set to an empty text counts as not set, here and for the weather key below.
    if (const char* env = std::getenv("NORRA_CONTENT"); env && *env) search.fromEnv = env;
    search.programDir = engine::ProgramDir(argv[0]);
    search.besideProgram = NORRA_CONTENT_FROM_PROGRAM;
    const engine::ContentFolder content = engine::FindContentFolder(search);
    if (content.folder.empty()) {
        std::cerr << "norra: " << content.error;
        // The hint is for a user who named no folder; one who did gets only the reason theirs was
        // not taken.
        if (search.given.empty() && search.fromEnv.empty())
            std::cerr << "; name one with --content DIR or NORRA_CONTENT";
        std::cerr << "\n";
        return 2;
    }

    std::shared_ptr<engine::PrefStore> prefs;
    std::string dataFolder;
    // Only the settings stay in memory: the app's own files still need a folder, the one given
    // with the data option or else a fresh temporary one.
    if (opt.memory) {
        prefs = std::make_shared<engine::MemoryPrefStore>();
        dataFolder = opt.data;
        if (dataFolder.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "norra-XXXXXX").string();
            // mkdtemp replaces the six X in place, so tmpl holds the real name afterwards. When it
            // fails dataFolder stays empty, which the cleanup at the end reads as nothing to
            // remove.
            if (mkdtemp(tmpl.data())) dataFolder = tmpl;
        }
    } else {
        std::string dir = opt.data.empty() ? DefaultDataFolder() : opt.data;
        dataFolder = dir;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The folder itself is tested, not ec, because creating a folder that is already there is
        // no error. ec only supplies the message, and may be clear when something other than a
        // folder has the name.
        if (!std::filesystem::is_directory(dir)) {
            std::cerr << "norra: cannot use the data folder \"" << dir
                      << "\": " << (ec ? ec.message() : "it is not a folder") << "\n";
            return 2;
        }
        // The app's log is not printed yet; a broken store moved aside must still be told.
        int early = engine::Log::AddSink([](engine::LogLevel, const std::string& text) {
            std::cerr << "norra: " << text << "\n";
        });
        prefs = engine::SqlitePrefStore::Open((std::filesystem::path(dir) / "prefs.db").string(),
                                              &error);
        // Taken off before the result is looked at, so it goes on success and failure alike; left
        // in, it would print every later log line a second time beside the console's sink.
        engine::Log::RemoveSink(early);
        if (!prefs) {
            std::cerr << "norra: " << error << "\n";
            return 2;
        }
    }

    // The device's identity and its keystore's key live in the data folder.
    if (!opt.memory) {
        const std::filesystem::path dir = opt.data.empty() ? DefaultDataFolder() : opt.data;
        std::string keyError;
        // The key file is tried only once the identifier file is in use. If the first call fails,
        // keyError is still empty and the message ends after the folder's name.
        if (!host::DeviceIdentity::UseIdentifierFile((dir / "device-id").string()) ||
            !host::DeviceKeystore::UseKeyFile((dir / "keystore.key").string(), &keyError)) {
            std::cerr << "norra: cannot keep the device's identity in \"" << dir.string() << "\""
                      << (keyError.empty() ? "" : ": " + keyError) << "\n";
            return 2;
        }
    }
    std::ifstream scriptFile;
    if (!opt.script.empty()) {
        // Opened before the app is built, so a wrong path ends the run with nothing started.
        // Further down, is_open() is what tells whether there is a script at all.
        scriptFile.open(opt.script);
        if (!scriptFile) {
            std::cerr << "norra: cannot read the script \"" << opt.script << "\"\n";
            return 2;
        }
    }

    if (!opt.analytics.empty() && !sdk::EventLog::SetFile(opt.analytics, &error)) {
        std::cerr << "norra: --analytics: " << error << "\n";
        return 2;
    }

    // Without servers the app speaks to stand-ins in this process (made before the app,
    // gone after it).
    std::unique_ptr<LocalServers> local;
    if (opt.servers.empty()) {
        // The records get the machine's real time, with fractions of a second, even in
        // fast-forward, where the app's own clock runs ahead of it.
        local = std::make_unique<LocalServers>([] {
            return std::chrono::duration<double>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        });
        // Dropping the object on failure is what the address setup below tests: with local null,
        // the two chat addresses keep the values they have.
        if (!local->Start()) local.reset();
    }
    PlayerApp app(prefs, content.folder, opt.realtime, dataFolder, opt.seed);
    if (opt.realtime) {
        // Real-time runs are heard when a sound device opens; otherwise the sound is
        // recorded as in every other run.
        std::string why;
        if (auto device = engine::OpenSdlAudioDevice(&why))
            engine::Audio::SetDevice(device);
        else if (!opt.quiet)
            std::cerr << "norra: no sound device (" << why << "); sound is recorded only\n";
    }
    // After the runtime is built: a new runtime puts the settings back to their defaults.
    if (opt.timeout > 0) ChatManager::requestTimeoutSeconds = opt.timeout;
    if (!opt.servers.empty()) {
        std::string base = opt.servers;
        while (!base.empty() && base.back() == '/') base.pop_back();
        // The chat and weather addresses take the base without a slash at the end, the bundle
        // address with exactly one. A base typed with two slashes at the end loses both above,
        // then gets one back for the bundles.
        ChatManager::appServerBaseUrl = base;
        ChatManager::aiServerBaseUrl = base;
        ABManager::contentBaseUrl = base + "/";
        sdk::LocalMessagingSdk::SetDefaultRelay(base);
        WeatherUI::geoBaseUrl = WeatherUI::forecastBaseUrl = WeatherUI::iconBaseUrl = base;
    } else {
        if (local) ChatManager::appServerBaseUrl = ChatManager::aiServerBaseUrl = local->baseUrl();
        // The content server's stand-in: the shipped server bundles, read from the disk.
        ABManager::contentBaseUrl =
            engine::Http::FileUrl((std::filesystem::path(content.folder) / "bundles/server/")
                                      .lexically_normal()
                                      .string());
    }
    if (const char* key = std::getenv("NORRA_WEATHER_KEY"); key && *key) {
        // A malformed key ends the run instead of being passed over, so the user learns of it now
        // and not from weather requests that fail later.
        if (!WeatherUI::IsApiKey(key)) {
            std::cerr << "norra: NORRA_WEATHER_KEY is not 32 hexadecimal characters\n";
            return 2;
        }
        WeatherUI::apiKey = key;
    }

    // Needs only a terminal to type at; the console is also told whether the output is one. With
    // piped input this is false, and errors then name the line as <stdin>:N.
    const bool interactiveTerminal = opt.interactive && isatty(STDIN_FILENO);
    // The app's time, also while the runtime goes (its last commit may log a failure).
    Console console(opt.json, interactiveTerminal && isatty(STDOUT_FILENO),
                    [&app] { return app.appTime(); });
    if (!opt.quiet) {
        engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
            // The tags are padded to five characters so that the texts line up; the JSON records
            // carry the full words instead.
            const char* tag = level == engine::LogLevel::Info      ? "log  "
                              : level == engine::LogLevel::Warning ? "warn "
                                                                   : "error";
            const char* name = level == engine::LogLevel::Info      ? "info"
                               : level == engine::LogLevel::Warning ? "warning"
                                                                    : "error";
            if (console.json())
                console.Json("log", {{"level", name}, {"text", text}});
            else
                console.Line(console.Stamp() + "  " + tag + " " + text,
                             level != engine::LogLevel::Info);
        });
    }
    if (!opt.quiet && opt.events) {
        // Set before Start, so the events sent while the scene is built and the app starts are
        // reported too. The quiet option wins over the events option.
        EventManager::SetObserver([&](const std::string& type, const std::string& member,
                                      const std::string& args) {
            if (console.json())
                console.Json("event", {{"type", type}, {"member", member}, {"args", args}});
            else
                console.Line(console.Stamp() + "  event " + type + "." + member + "(" + args + ")");
        });
    }
    // Until here a signal ends the process in the usual way; from here on it only sets a flag, so
    // the status is still printed and the runtime shut down in order.
    PlayerApp::CatchInterrupts(opt.interactive);

    app.Start(opt.app);
    WatchHappenings(
        app.rt(),
        [&](const Happening& h) {
            // Analytics happenings are shown only as JSON records; the text output leaves them
            // out. The quiet option does not hide the other kinds, it only drops their time stamp.
            if (console.json())
                console.Json(h.kind, h.fields);
            else if (h.kind != "analytics")
                console.Line(opt.quiet ? h.text : console.Stamp() + "  " + h.text);
        },
        opt.json);

    // What commands print reaches the user line by line: in JSON as "output" and
    // "error" records; errors name the script's file and line.
    std::string where;
    bool errorPrinted = false;
    std::string commandErrors;  // what the running command printed as errors
    LineBuf outBuf([&](const std::string& line) {
        if (console.json())
            console.Json("output", {{"text", line}});
        else
            console.Line(line);
    });
    // Holds `where` by reference, so the loops below change the prefix just by assigning it.
    // commandErrors keeps the line without that prefix, as the command wrote it. In JSON mode the
    // error goes to Json as a record and then to Line as well.
    LineBuf errBuf([&](const std::string& line) {
        errorPrinted = true;
        commandErrors += line + "\n";
        const std::string text = ErrorLine(line, where);
        if (console.json()) console.Json("error", {{"text", text}});
        console.Line(text, true);
    });
    std::ostream out(&outBuf), err(&errBuf);
    if (opt.json)
        app.statusShower = [&](PlayerContext& c) {
            // The status is printed into a string first, because StatusFields makes the record's
            // fields out of the finished text. Errors still go to the caller's stream.
            std::ostringstream status;
            PlayerContext statusCtx{c.rt, status, c.err};
            app.PrintStatus(statusCtx);
            console.Json("status", StatusFields(status.str()));
        };
    PlayerContext ctx{app.rt(), out, err};
    int failures = 0;
    bool stopped = false;  // --stop-on-error saw a failure

    std::vector<std::string> names;
    for (auto* c : PlayerRegistry::All()) names.push_back(c->name);

    // Returns whether to go on with the next line, not whether this one worked. A script of ten
    // lines with three failing ones runs to its end, leaves failures at 3 and exits with 1; with
    // --stop-on-error it ends at the first. Empty lines count as neither.
    auto runCommand = [&](const std::string& line) -> bool {
        std::vector<std::string> words = ScriptLineWords(line);
        if (words.empty()) return true;
        const PlayerRegistry::Command* cmd = PlayerRegistry::Find(words[0]);
        bool ok = true;
        if (!cmd) {
            const std::string near = NearestName(words[0], names);
            err << "norra: unknown command " << Quoted(words[0])
                << (near.empty() ? "" : "; did you mean " + Quoted(near) + "?") << " (see help)\n";
            ok = false;
        } else {
            // Both are shared by all commands, so they are cleared for each one; otherwise an
            // earlier error would hide that this command failed without a word.
            errorPrinted = false;
            commandErrors.clear();
            std::vector<std::string> args(words.begin() + 1, words.end());
            ok = cmd->fn(ctx, args);
            // The flushes come before the checks below: errorPrinted and commandErrors are filled
            // by errBuf's callback, which must have seen the last of the command's text.
            out.flush();
            outBuf.Flush();
            errBuf.Flush();
            // No failure stays silent. A command that fails without arguments and without a
            // message gets two lines, this one and its usage; one that printed "usage:" itself
            // gets neither.
            if (!ok && !errorPrinted)
                err << "norra: " << cmd->name << " failed (help " << cmd->name << ")\n";
            // A command given nothing that needs something: how it is used.
            if (!ok && args.empty() && commandErrors.find("usage:") == std::string::npos)
                err << "norra: usage: " << HelpSummary(cmd->help, 200) << " (help " << cmd->name
                    << ")\n";
        }
        if (!ok) {
            ++failures;
            if (opt.stopOnError) stopped = true;
        }
        return !stopped && !app.quitRequested();
    };

    if (scriptFile.is_open()) {
        int lineNo = 0;
        // The flag is read before each line, so an interrupt lets the running command return and
        // then ends the script. Every line is counted, empty ones too, so the number matches the
        // one in an editor.
        for (std::string line; !PlayerApp::interruptedBy() && std::getline(scriptFile, line);) {
            where = opt.script + ":" + std::to_string(++lineNo) + ": ";
            if (!runCommand(line)) break;
        }
        where.clear();
    }

    // The interrupt is not cleared here, so one that arrives during the script also skips the
    // session or timed run that would follow.
    int endSignal = PlayerApp::interruptedBy();
    if (opt.interactive && !app.quitRequested() && !stopped && !endSignal) {
        // Lines typed while the app runs: frames go on at the real pace between
        // commands, so time passes and chat lines arrive while the user types.
        std::mutex lineMutex;
        std::deque<std::string> lines;
        std::atomic<bool> eof{false};
        // The reader never takes a signal: they are the main thread's to judge.
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGINT);
        sigaddset(&block, SIGTERM);
        // A new thread inherits the signal mask of the one that makes it, so the block is needed
        // only around the creation. A signal that arrives in between stays pending and is
        // delivered once the old mask is back.
        pthread_sigmask(SIG_BLOCK, &block, &old);
        std::thread reader([&] {
            for (std::string line; std::getline(std::cin, line);) {
                std::lock_guard lock(lineMutex);
                lines.push_back(line);
            }
            eof = true;
        });
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        reader.detach();
        int lineNo = 0;
        console.Prompt();
        // Each pass does one thing, a waiting command or one paced frame. Three lines pasted at
        // once therefore run one after the other with no paced frame between them.
        while (!app.quitRequested() && !stopped) {
            if (PlayerApp::interruptedBy()) {
                // At the prompt: the session ends.
                endSignal = PlayerApp::interruptedBy();
                break;
            }
            std::optional<std::string> next;
            {
                // Held only while a line is taken out, so the reader can go on adding lines during
                // a long command.
                std::lock_guard lock(lineMutex);
                if (!lines.empty()) {
                    next = lines.front();
                    lines.pop_front();
                }
            }
            if (next) {
                console.Typed();
                ++lineNo;
                where = interactiveTerminal ? "" : "<stdin>:" + std::to_string(lineNo) + ": ";
                if (!runCommand(*next)) break;
                if (int signal = PlayerApp::interruptedBy()) {
                    // One Ctrl-C stops just the command and the session goes on. SIGTERM, or a
                    // second signal before the command has returned, ends the session.
                    if (signal == SIGTERM || PlayerApp::interruptCount() > 1) {
                        endSignal = signal;
                        break;
                    }
                    // Without this the next pass would take the same interrupt for one at the
                    // prompt and end the session, and the frame loops would stop at once.
                    PlayerApp::ClearInterrupt();
                    console.Line("norra: stopped (Ctrl-C again ends the session)", true);
                }
                console.Prompt();
                continue;
            }
            if (eof) break;
            // The limit counts app time from the start, a script's share included; a negative
            // value means no limit.
            if (opt.seconds >= 0 && app.rt().time().unscaledTime >= opt.seconds) break;
            app.RunPacedFrame();
        }
        console.Typed();
        where.clear();
    } else if (!app.quitRequested() && !endSignal && !stopped &&
               (opt.seconds >= 0 || opt.script.empty())) {
        // A script's run ends with the script unless --seconds asks for more.
        double total = opt.seconds >= 0 ? opt.seconds : (opt.realtime ? 1e18 : 10.0);
        // The total also counts from the start. With --seconds 30 after a script that used 12, 18
        // are left; if the script used 30 or more, nothing runs. A fast-forward run with neither
        // option gets 10 seconds, about 600 frames.
        double left = total - app.rt().time().unscaledTime;
        if (left > 0) app.RunFor(left);
        endSignal = PlayerApp::interruptedBy();
    }

    // A plain run ends with a short status and what to try next; scripts, sessions and
    // --status end with the whole status.
    const bool plainRun = opt.script.empty() && !opt.interactive && !opt.fullStatus && !opt.json;
    {
        std::ostringstream status;
        PlayerContext statusCtx{app.rt(), status, err};
        if (plainRun) {
            status << "status:\n  mode: " << (AppManager::isWallpaper() ? "wallpaper" : "app")
                   << "\n  app time: " << app.rt().time().time
                   << " s, frames: " << app.rt().time().frameCount << "\n";
        } else {
            app.PrintStatus(statusCtx);
        }
        if (console.json())
            console.Json("status", StatusFields(status.str()));
        else
            console.Text(status.str());
        // Left out after a signal, since the user wanted the run to end. plainRun is false in JSON
        // mode, so this text never mixes with the records.
        if (plainRun && !endSignal)
            console.Text(
                "next:  norra --app --interactive    type commands while she runs (\"help\")\n"
                "       norra --app --script FILE    run a script (content/scripts/*.norra)\n"
                "       norra --status ...           end with the whole status; norra --help\n");
    }
    if (endSignal)
        console.Line(std::string("norra: stopped by ") +
                         (endSignal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM"),
                     true);
    // Called here and not left to the destructor: console is declared after app and so destroyed
    // before it, while the runtime's last commit may still log through it. It also comes before
    // the folder is removed.
    app.Stop();
    // True only for a folder made by mkdtemp above; one the user named is never deleted.
    if (opt.memory && opt.data.empty() && !dataFolder.empty()) {
        // The temporary app folder goes, unless the user asked to keep it.
        if (opt.keep) {
            console.Line("norra: the app's files are kept in \"" + dataFolder + "\"", true);
        } else {
            std::error_code ec;
            // With ec given, a file that cannot be removed does not throw, and the exit code stays
            // as it is.
            std::filesystem::remove_all(dataFolder, ec);
        }
    }
    std::cout.flush();
    if (failures) console.Line("norra: " + std::to_string(failures) + " command(s) failed", true);
    // A signal outweighs failed commands and follows the shell's convention: SIGINT (2) gives 130,
    // SIGTERM (15) gives 143.
    if (endSignal) return 128 + endSignal;
    return failures ? 1 : 0;
}
