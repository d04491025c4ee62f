/*
 * Turns the program's arguments into an Options record and prints the help text. ParseArgs goes
 * through the arguments once, left to right, storing each option it knows in the caller's record
 * and stopping at the first one it can't accept, with a message in the error string. The --servers
 * value has to pass ServerUrlAllowed before it is stored, while folders and file names are kept as
 * typed, with no look at the disk. PrintHelp adds the registered commands to the fixed usage text,
 * so they must be in PlayerRegistry before it is called.
 */
#include "player/command_line.h"

#include <cctype>
#include <cstdlib>
#include <iostream>

#include "platform/engine/core/format.h"
#include "player/arguments.h"
#include "player/console.h"
#include "player/registry.h"

namespace {

// Printed exactly as it stands, so the line breaks and columns here are what the terminal shows.
// ParseArgs matches the options by hand, so a new option needs a change in both places. The text
// has to end with the commands heading and a newline, because PrintHelp writes the command list
// straight after it.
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
                    app's files (captures, the dance room's tracks) go to --data
                    DIR if given, else to a new temporary folder, removed at the
                    end unless --keep is given
  --keep            with --memory and no --data: keep the temporary folder (its
                    name is printed at the end)
  --servers URL     every server the app speaks to (app server, AI talk, content,
                    messaging relay) at this base URL, as norra-server serves
                    them; https, or http on a loopback host only (default:
                    stand-ins inside this process: the shipped content, and
                    chat messages only within this process)
  --timeout S       seconds a chat or AI request may take before it fails
                    (default 10)
  --seed N          seed the random draws with N (a whole number, 0 or more), so that
                    a run draws as another run with the same seed did (default: a
                    seed from the system, printed in the status)
  --script FILE     run the commands of FILE, one per line ("wait S" runs S seconds;
                    "#" starts a comment), then go on to --seconds if given, else stop;
                    a failed command is reported as FILE:LINE: message
  --stop-on-error   end the run at the first command that fails (exit code 1)
  --interactive, -i read commands from standard input while the app runs: frames
                    run in real time between commands; on a terminal a prompt
                    shows, and the terminal's line editing works (erase, Ctrl-U)
  --quiet           print neither log lines nor events, only command output, what
                    happens (reminders ringing, her bubble, the mini-game's end,
                    chat lines from others) and the status
  --no-events       do not print bus events
  --json            print everything as JSON lines for programs: {"t": app time,
                    "kind": "log"|"event"|"output"|"error"|"status"|"analytics"|
                    "rang"|"bubble"|"game-over"|"chat", ...fields}
  --status          end a run without a script with the whole status (else a short
                    one and what to try next)
  --analytics FILE  append every analytics and attribution event the app sends to
                    FILE, one JSON line each
  --version         the player's version
  --help, -h        this text, with the list of commands

Log lines go to standard output, warnings and errors to standard error.

The forecast service's key (32 hexadecimal characters) is read from the
environment variable NORRA_WEATHER_KEY (default: the deployment's), never from
the command line, where other users could read it; it is never printed.

Ctrl-C or SIGTERM stops the run within a frame, even during a "wait" or "frames"
command, and the status is printed (exit code 130 or 143); a second one ends the
player at once. In an interactive session Ctrl-C stops the running command; at the
prompt (or a second time) it ends the session.

commands (in a script or interactively; "help CMD" tells one in full):
)";

// A base URL the app may send its credentials to, read whole: https to any host, or
// plain http only to this machine; a port, when given, is a number in 1..65535; a
// path may follow; nothing else (no user, query or white space).
bool ServerUrlAllowed(const std::string& url) {
    std::string rest;
    bool secure = false;
    // rfind with start 0 tests the prefix alone. The match is case-sensitive, so a scheme in
    // capitals is refused.
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
        secure = true;
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // With no slash, slash is npos: the path stays empty and substr(0, npos) keeps the whole rest
    // as host and port.
    const size_t slash = rest.find('/');
    const std::string path = slash == std::string::npos ? "" : rest.substr(slash);
    std::string hostPort = rest.substr(0, slash);
    std::string host = hostPort, port;
    // An IPv6 host holds colons itself, so the port is looked for after the closing bracket.
    // "[::1]:8443" gives host "[::1]", brackets kept, and port "8443"; anything but a colon after
    // the bracket is refused.
    if (!hostPort.empty() && hostPort[0] == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string::npos) return false;
        host = hostPort.substr(0, close + 1);
        const std::string after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return false;
            port = after.substr(1);
            if (port.empty()) return false;
        }
    } else if (const size_t colon = hostPort.find(':'); colon != std::string::npos) {
        // The first colon splits host from port. A bare "::1" therefore leaves an empty host and
        // is refused below, and a second colon lands in the port, where the digit test refuses it.
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
        if (port.empty()) return false;
    }
    if (host.empty()) return false;
    // This is also what keeps out a user name, since '@' is not in the list, and a '?' or '#' that
    // follows the host without a slash.
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '[' ||
              c == ']' || c == ':'))
            return false;
    if (!port.empty()) {
        // The length limit comes before std::stoi: five digits make at most 99999, which fits an
        // int, so the conversion can't throw and the range test decides.
        if (port.size() > 5) return false;
        for (char c : port)
            if (c < '0' || c > '9') return false;
        const int n = std::stoi(port);
        if (n < 1 || n > 65535) return false;
    }
    // The cast to unsigned keeps bytes of 0x80 and above from counting as negative and so being
    // refused as control characters.
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '?' || c == '#' || c == 0x7f)
            return false;
    if (secure) return true;
    // The host is compared whole, so a longer name that merely begins with "localhost" doesn't
    // pass for plain http.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset, which avoids a path starting at the root,
    // such as "/norra".
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/norra";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/norra";
    // With neither variable the folder is relative, so it depends on the working directory.
    return ".norra-data";
}

// Starts at 1 because argv[0] is the program. An option given twice keeps its last value. On
// false, `o` still holds the options read before the bad one, so the caller should not go on with
// it.
bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop's own ++i then
        // steps past both. That argument is taken even if it starts with a dash, so "--seconds -1"
        // reaches the range check instead of being read as an option. On nullptr the error is
        // already set and the branch just returns.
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
            // Negative numbers are refused, which leaves the default of -1 in Options free to mean
            // that no time was given; 0 is a valid time.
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
                error =
                    "--servers needs an https URL, or http on 127.0.0.1 or localhost, with a "
                    "port in 1..65535 if any, not " +
                    Quoted(v);
                return false;
            }
            o.servers = v;
        } else if (a == "--timeout") {
            const char* v = value("a number of seconds");
            double t = 0;
            if (!v) return false;
            // Written as !(t > 0) so that a NaN, for which each such comparison is false, is
            // refused along with zero and negative numbers.
            if (!engine::ParseFloat(v, &t) || !(t > 0) || t > 3600) {
                error = "--timeout needs a number of seconds above 0, up to 3600, not " + Quoted(v);
                return false;
            }
            o.timeout = t;
        } else if (a == "--seed") {
            const char* v = value("a whole number");
            long long n = 0;
            if (!v) return false;
            // Read as a signed number, so the largest seed is that of a long long. The field is
            // optional, which keeps a seed of 0 apart from no seed.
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
        } else if (a == "--stop-on-error") {
            o.stopOnError = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--keep") {
            o.keep = true;
        } else if (a == "--status") {
            o.fullStatus = true;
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
    // The two spaces written here are not part of WrapText's count, so a first line may reach
    // column 80, while later lines stay within 78 with their indent of six. WrapText ends its text
    // with a newline, so none is added.
    for (auto* c : PlayerRegistry::All()) std::cout << "  " << WrapText(c->help, 78, "      ");
}
