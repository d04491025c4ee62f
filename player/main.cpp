// norra: runs the app headless on this machine, in fast-forward or real time,
// from a script of inputs or interactively, printing the log and every bus event.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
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
#include "platform/sdk/common/event_log.h"
#include "platform/sdk/messaging/local_messaging.h"
#include "player/arguments.h"
#include "player/player_app.h"
#include "player/registry.h"
#include "player/script.h"
#include "tools/chat/chat_manager.h"
#include "tools/weather/weather_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

const char* kUsage = R"(usage: norra [options]

Runs the Norra app headless: the scene starts, the base layer loads its managers,
and frames run until the time is up. The log and every bus event are printed as
they happen; a short status ends the run.

options:
  --app             start inside the app view (app mode); otherwise as the wallpaper
  --seconds S       run S seconds of app time, then stop (default: the end of the
                    script with --script; else 10 in fast-forward, and until
                    interrupted with --realtime or --interactive)
  --realtime        pace frames in real time at the target frame rate
                    (default: fast-forward, frames of 1/60 s as fast as possible)
  --content DIR     folder of the shipped content (default: $NORRA_CONTENT, else
                    ../share/norra/content from the program's folder, else the
                    folder named by norra-content-path beside the program, as a
                    build folder has it)
  --data DIR        folder of the preference store (default: $XDG_DATA_HOME/norra,
                    else ~/.local/share/norra); created when missing
  --memory          keep stored values in memory only (nothing is written); the
                    app's files (captures) go to --data DIR if given, else to a
                    new temporary folder
  --servers URL     every server the app speaks to (app server, AI talk, content,
                    messaging relay) at this base URL, as norra-server serves
                    them; https, or http on a loopback host only (default: the
                    deployment's servers, and messages only within this process)
  --timeout S       seconds a chat or AI request may take before it fails
                    (default 10)
  --seed N          seed the random draws with N (a whole number, 0 or more), so that
                    a run draws as another run with the same seed did (default: a
                    seed from the system, printed in the status)
  --script FILE     run the commands of FILE, one per line ("wait S" runs S seconds;
                    "#" starts a comment), then go on to --seconds if given, else stop
  --interactive     read commands from standard input while the app runs
  --quiet           print neither log lines nor events, only command output and status
  --no-events       do not print bus events
  --analytics FILE  append every analytics and attribution event the app sends to
                    FILE, one JSON line each
  --help            this text, with the list of commands

The forecast service's key (32 hexadecimal characters) is read from the
environment variable NORRA_WEATHER_KEY (default: the deployment's), never from
the command line, where other users could read it; it is never printed.

Ctrl-C or SIGTERM stops the run within a frame, even during a "wait" or "frames"
command, and the status is printed; a second one ends the player at once.

commands (in a script or interactively):
)";

std::string DefaultDataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/norra";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/norra";
    return ".norra-data";
}

struct Options {
    bool app = false;
    bool realtime = false;
    double seconds = -1;
    std::string content;
    std::string data;
    bool memory = false;
    std::string script;
    bool interactive = false;
    bool quiet = false;
    bool events = true;
    std::string analytics;
    std::string servers;
    double timeout = -1;
    std::optional<uint64_t> seed;
};

// A base URL the app may send its credentials to: https, or plain http only to
// this machine.
bool ServerUrlAllowed(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    for (const char* host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string h = host;
        if (url.rfind(h, 0) == 0 &&
            (url.size() == h.size() || url[h.size()] == ':' || url[h.size()] == '/'))
            return true;
    }
    return false;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--app") {
            o.app = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--seconds") {
            const char* v = value("a number of seconds");
            double s = 0;
            if (!v) return false;
            if (!engine::ParseFloat(v, &s) || s < 0) {
                error = "--seconds needs a number of seconds, 0 or more, not " + Quoted(v);
                return false;
            }
            o.seconds = s;
        } else if (a == "--content") {
            const char* v = value("a folder");
            if (!v) return false;
            o.content = v;
        } else if (a == "--data") {
            const char* v = value("a folder");
            if (!v) return false;
            o.data = v;
        } else if (a == "--servers") {
            const char* v = value("a base URL");
            if (!v) return false;
            if (!ServerUrlAllowed(v)) {
                error = "--servers needs an https URL, or http on 127.0.0.1 or localhost, not " +
                        Quoted(v);
                return false;
            }
            o.servers = v;
        } else if (a == "--timeout") {
            const char* v = value("a number of seconds");
            double t = 0;
            if (!v) return false;
            if (!engine::ParseFloat(v, &t) || !(t > 0) || t > 3600) {
                error = "--timeout needs a number of seconds above 0, up to 3600, not " + Quoted(v);
                return false;
            }
            o.timeout = t;
        } else if (a == "--seed") {
            const char* v = value("a whole number");
            long long n = 0;
            if (!v) return false;
            if (!engine::ParseInt(v, &n) || n < 0) {
                error = "--seed needs a whole number, 0 or more, not " + Quoted(v);
                return false;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--memory") {
            o.memory = true;
        } else if (a == "--script") {
            const char* v = value("a file");
            if (!v) return false;
            o.script = v;
        } else if (a == "--interactive" || a == "-i") {
            o.interactive = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--no-events") {
            o.events = false;
        } else if (a == "--analytics") {
            const char* v = value("a file");
            if (!v) return false;
            o.analytics = v;
        } else {
            error = "unknown option " + Quoted(a) + " (see norra --help)";
            return false;
        }
    }
    return true;
}

void PrintHelp() {
    std::cout << kUsage;
    for (auto* c : PlayerRegistry::All()) std::cout << "  " << c->help << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    RegisterApp();
    RegisterPlayerCommands();
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            PrintHelp();
            return 0;
        }
    Options opt;
    std::string error;
    if (!ParseArgs(argc, argv, opt, error)) {
        std::cerr << "norra: " << error << "\n";
        return 2;
    }

    engine::ContentSearch search;
    search.given = opt.content;
    if (const char* env = std::getenv("NORRA_CONTENT"); env && *env) search.fromEnv = env;
    search.programDir = engine::ProgramDir(argv[0]);
    search.besideProgram = NORRA_CONTENT_FROM_PROGRAM;
    const engine::ContentFolder content = engine::FindContentFolder(search);
    if (content.folder.empty()) {
        std::cerr << "norra: " << content.error;
        if (search.given.empty() && search.fromEnv.empty())
            std::cerr << "; name one with --content DIR or NORRA_CONTENT";
        std::cerr << "\n";
        return 2;
    }

    std::shared_ptr<engine::PrefStore> prefs;
    std::string dataFolder;
    if (opt.memory) {
        prefs = std::make_shared<engine::MemoryPrefStore>();
        dataFolder = opt.data;
        if (dataFolder.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "norra-XXXXXX").string();
            if (mkdtemp(tmpl.data())) dataFolder = tmpl;
        }
    } else {
        std::string dir = opt.data.empty() ? DefaultDataFolder() : opt.data;
        dataFolder = dir;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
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
        if (!host::DeviceIdentity::UseIdentifierFile((dir / "device-id").string()) ||
            !host::DeviceKeystore::UseKeyFile((dir / "keystore.key").string(), &keyError)) {
            std::cerr << "norra: cannot keep the device's identity in \"" << dir.string() << "\""
                      << (keyError.empty() ? "" : ": " + keyError) << "\n";
            return 2;
        }
    }
    std::ifstream scriptFile;
    if (!opt.script.empty()) {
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
        ChatManager::appServerBaseUrl = base;
        ChatManager::aiServerBaseUrl = base;
        ABManager::contentBaseUrl = base + "/";
        sdk::LocalMessagingSdk::SetDefaultRelay(base);
        WeatherUI::geoBaseUrl = WeatherUI::forecastBaseUrl = WeatherUI::iconBaseUrl = base;
    }
    if (const char* key = std::getenv("NORRA_WEATHER_KEY"); key && *key) {
        if (!WeatherUI::IsApiKey(key)) {
            std::cerr << "norra: NORRA_WEATHER_KEY is not 32 hexadecimal characters\n";
            return 2;
        }
        WeatherUI::apiKey = key;
    }

    std::mutex outMutex;
    auto stamp = [&] {
        std::ostringstream s;
        s << std::fixed << std::setprecision(3) << std::setw(8) << app.appTime();
        return s.str();
    };
    if (!opt.quiet) {
        engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(outMutex);
            const char* tag = level == engine::LogLevel::Info      ? "log  "
                              : level == engine::LogLevel::Warning ? "warn "
                                                                   : "error";
            std::cout << stamp() << "  " << tag << " " << text << "\n";
        });
    }
    if (!opt.quiet && opt.events) {
        EventManager::SetObserver(
            [&](const std::string& type, const std::string& member, const std::string& args) {
                std::lock_guard lock(outMutex);
                std::cout << stamp() << "  event " << type << "." << member << "(" << args << ")\n";
            });
    }
    PlayerApp::CatchInterrupts();

    app.Start(opt.app);
    PlayerContext ctx{app.rt(), std::cout, std::cerr};
    int failures = 0;

    auto runCommand = [&](const std::string& line) -> bool {
        std::vector<std::string> words = ScriptLineWords(line);
        if (words.empty()) return true;
        const PlayerRegistry::Command* cmd = PlayerRegistry::Find(words[0]);
        if (!cmd) {
            std::cerr << "norra: unknown command " << Quoted(words[0]) << " (see help)\n";
            ++failures;
            return true;
        }
        std::vector<std::string> args(words.begin() + 1, words.end());
        if (!cmd->fn(ctx, args)) ++failures;
        // What a command printed shows before the frames after it run.
        std::cout.flush();
        return !app.quitRequested();
    };

    if (scriptFile.is_open()) {
        for (std::string line; !PlayerApp::interruptedBy() && std::getline(scriptFile, line);)
            if (!runCommand(line)) break;
    }

    if (opt.interactive && !app.quitRequested()) {
        // Lines typed while the app runs; the app keeps its frames going in real time.
        std::mutex lineMutex;
        std::vector<std::string> lines;
        std::atomic<bool> eof{false};
        std::thread reader([&] {
            for (std::string line; std::getline(std::cin, line);) {
                std::lock_guard lock(lineMutex);
                lines.push_back(line);
            }
            eof = true;
        });
        reader.detach();
        while (!PlayerApp::interruptedBy() && !app.quitRequested()) {
            std::vector<std::string> batch;
            {
                std::lock_guard lock(lineMutex);
                batch.swap(lines);
            }
            for (auto& l : batch)
                if (!runCommand(l)) break;
            if (eof && batch.empty()) break;
            if (opt.seconds >= 0 && app.rt().time().unscaledTime >= opt.seconds) break;
            if (opt.realtime)
                app.RunFor(1.0 / 60.0);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else if (!app.quitRequested() && !PlayerApp::interruptedBy() &&
               (opt.seconds >= 0 || opt.script.empty())) {
        // A script's run ends with the script unless --seconds asks for more.
        double total = opt.seconds >= 0 ? opt.seconds : (opt.realtime ? 1e18 : 10.0);
        double left = total - app.rt().time().unscaledTime;
        if (left > 0) app.RunFor(left);
    }

    app.PrintStatus(ctx);
    if (int signal = PlayerApp::interruptedBy())
        std::cerr << "norra: stopped by " << (signal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM")
                  << "\n";
    app.Stop();
    if (opt.memory && opt.data.empty() && !dataFolder.empty()) {
        // The temporary app folder goes unless a file was written into it (the
        // folders the app makes at start do not count).
        std::error_code ec;
        bool files = false;
        for (auto it = std::filesystem::recursive_directory_iterator(dataFolder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files = true;
        if (files)
            std::cout << "the app's files are in \"" << dataFolder << "\"\n";
        else
            std::filesystem::remove_all(dataFolder, ec);
    }
    if (failures) {
        std::cerr << "norra: " << failures << " command(s) failed\n";
        return 1;
    }
    return 0;
}
