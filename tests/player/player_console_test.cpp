// The player as its user meets it: an interactive session where time passes and
// Ctrl-C stops a command, errors that name the script's line on standard error,
// help for one command, a near name for a typo, what each command did, what happens
// as it happens, JSON lines for programs, and the checks of its options.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/chat/server_process.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". The result is 0 when the text never occurs.
int Count(const std::string& out, const std::string& s) {
    int n = 0;
    for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
    return n;
}

// The path goes to the shell in single quotes, so spaces in it survive; it must not itself hold a
// single quote. Callers append the options as plain text.
std::string Player() {
    return std::string("'") + NORRA_PLAYER_PATH + "'";
}

// Standard output only, or standard error only, of a shell command line.
PlayerRun StdoutOf(const std::string& line) {
    // The braces make the line one group whose inner redirection holds whatever is done to the
    // group's output from outside, and the exit code is still that of the line. The semicolon
    // before the closing brace is required by the shell.
    return RunCommand("{ " + line + " 2>/dev/null; }");
}
// The mirror of StdoutOf. Each helper throws one stream away, so a test that compares both has to
// run its line twice.
PlayerRun StderrOf(const std::string& line) {
    return RunCommand("{ " + line + " >/dev/null; }");
}

// Reads until `text` was printed `n` times; false at the deadline.
bool WaitForNth(PlayerProcess& p, const std::string& text, int n,
                std::chrono::milliseconds timeout) {
    // The steady clock keeps the deadline right even if the system's time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The count covers everything printed since the player started, so `n` is a running total: to
    // wait for a second status, pass 2, because 1 is already met by the first.
    while (Count(p.output(), text) < n) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        p.WaitFor("\x01", 50ms);  // never printed: reads what comes for a moment
    }
    return true;
}

// Reads the first app time in `out` and gives -1 when there is none. The 10 is the length of "app
// time: ", and std::stod stops at the first character that is no number, so "app time: 0.5 s"
// gives 0.5. For a later status, pass only the text from that status on.
double AppTime(const std::string& out) {
    const size_t at = out.find("app time: ");
    return at == std::string::npos ? -1 : std::stod(out.substr(at + 10));
}

TEST(PlayerConsole, FramesRunBetweenTypedCommandsAndCtrlCStopsOnlyTheRunningOne) {
    PlayerProcess player({"--app", "--memory", "--quiet", "--interactive"}, {}, NORRA_PLAYER_PATH,
                         true);
    ASSERT_TRUE(player.started());
    // Nothing typed for a while: the app runs in real time all the same (before, it
    // stood still between commands).
    player.Type("status\n");
    ASSERT_TRUE(WaitForNth(player, "frames: ", 1, 20s)) << player.output();
    const double before = AppTime(player.output());
    std::this_thread::sleep_for(1500ms);
    player.Type("status\n");
    ASSERT_TRUE(WaitForNth(player, "frames: ", 2, 20s)) << player.output();
    // AppTime takes the first match, so the output is cut at the last status block. Without the
    // cut this would read the first status again and the difference would be 0.
    const double after = AppTime(player.output().substr(player.output().rfind("status:")));
    // The pause above lasts 1.5 s; asking for only half of it leaves room for a slow or busy
    // machine, while an app that stood still would give about 0.
    EXPECT_GE(after - before, 0.75) << player.output();
    EXPECT_NE(player.output().find("mode: app"), std::string::npos) << player.output();

    // Ctrl-C in a long command ends the command, not the session.
    player.Type("focus on\nwait 1e9\nlanguage\n");
    // All three commands were typed at once. This answer shows that the first is done, and the
    // short sleep then lets the wait begin, so that the signal lands inside it and not at the
    // prompt, where it would end the session.
    ASSERT_TRUE(player.WaitFor("focus: on", 20s)) << player.output();
    std::this_thread::sleep_for(300ms);
    player.Signal(SIGINT);
    // The answer to the third command, typed before the signal, proves that the interrupt dropped
    // only the running wait and not the input queued behind it.
    ASSERT_TRUE(player.WaitFor("language: ", 10s)) << player.output();
    EXPECT_NE(player.output().find("norra: stopped (Ctrl-C again ends the session)"),
              std::string::npos)
        << player.output();

    // At the prompt it ends the session, with the status and the shell's code for it
    // (once the command that printed has ended: a Ctrl-C during it would stop it).
    std::this_thread::sleep_for(300ms);
    player.Signal(SIGINT);
    // 130 is the shell's 128 plus 2, the number of SIGINT.
    EXPECT_EQ(player.WaitExit(10s), 130) << player.output();
    EXPECT_NE(player.output().find("norra: stopped by Ctrl-C (SIGINT)"), std::string::npos);
}

TEST(PlayerConsole, ASessionEndsWithItsInputAndSigtermEndsItAtOnce) {
    {
        PlayerProcess player({"--memory", "--quiet", "--interactive"}, {}, NORRA_PLAYER_PATH, true);
        player.Type("frames 3\n");
        // The input ends right behind the typed command, which may not have run yet; the session
        // should finish in order and exit with 0, not count this as an error.
        player.CloseInput();
        EXPECT_EQ(player.WaitExit(10s), 0) << player.output();
        // No status command was typed, so the single block is the one printed when the session
        // ends.
        EXPECT_EQ(Count(player.output(), "status:\n"), 1) << player.output();
    }
    {
        PlayerProcess player({"--memory", "--quiet", "--interactive"}, {}, NORRA_PLAYER_PATH, true);
        player.Type("status\nwait 1e9\n");
        // The first command's output shows that the session is reading its input, so the endless
        // wait is what comes next when the signal is sent.
        ASSERT_TRUE(player.WaitFor("frames: ", 10s)) << player.output();
        player.Signal(SIGTERM);
        // Unlike Ctrl-C, one SIGTERM ends the whole session even from within a command. 143 is 128
        // plus 15, the number of SIGTERM.
        EXPECT_EQ(player.WaitExit(10s), 143) << player.output();
        EXPECT_NE(player.output().find("norra: stopped by SIGTERM"), std::string::npos);
    }
}

TEST(PlayerConsole, AnotherPlayersChatLineArrivesWhileTheUserTypesNothing) {
    // Holds both players' data folders and is handed to the server. Declared first, it is
    // destroyed last, after the server and the players that use it.
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0) << server.process->output();
    // Both players share the server but get a --data folder each, so that they are two separate
    // users.
    const std::vector<std::string> common = {"--app", "--quiet", "--servers", server.url()};
    std::vector<std::string> bobArgs = common;
    bobArgs.insert(bobArgs.end(), {"--data", dir.File("bob"), "--interactive"});
    PlayerProcess bob(bobArgs, {}, NORRA_PLAYER_PATH, true);
    bob.Type("wait 4\nchat open\nchat name Bob\nchat enter world\n");
    // Ann starts only once Bob is in the room, so her line has to reach a player who is already
    // there and idle.
    ASSERT_TRUE(bob.WaitFor("chat: in \"Global\"", 60s)) << bob.output();

    TempDir ann;
    std::ofstream(ann.File("ann.norra"))
        << "wait 4\nchat open\nchat name Ann\nchat enter world\nchat say hello Bob\n";
    std::vector<std::string> annArgs = common;
    annArgs.insert(annArgs.end(), {"--data", dir.File("ann"), "--script", ann.File("ann.norra")});
    PlayerProcess annPlayer(annArgs);
    EXPECT_EQ(annPlayer.WaitExit(60s), 0) << annPlayer.output();

    // Bob typed nothing since: the line is said as it arrives.
    EXPECT_TRUE(bob.WaitFor("chat line: \"Ann\": \"hello Bob\"", 30s)) << bob.output();
    bob.CloseInput();
    EXPECT_EQ(bob.WaitExit(30s), 0) << bob.output();
}

TEST(PlayerConsole, AScriptsErrorsNameTheFileAndLineOnStandardError) {
    TempDir dir;
    const std::string script = dir.File("mine.norra");
    std::ofstream(script) << "# a comment\n"
                             "wear hiar 3\n"
                             "\n"
                             "stauts\n"
                             "help tofo\n"
                             "focus sideways\n"
                             "language\n";
    const std::string run = Player() + " --memory --quiet --script '" + script + "'";
    const char* errors[] = {
        ":2: no kind named \"hiar\"",
        ":4: unknown command \"stauts\"; did you mean \"status\"? (see help)",
        ":5: help: no command \"tofo\"; did you mean \"tofu\"?",
        ":6: focus on|off",
    };
    PlayerRun err = StderrOf(run);
    EXPECT_EQ(err.exitCode, 1) << err.output;
    PlayerRun out = StdoutOf(run);
    // Each message must follow the script's full path directly, as in "<path>:2: no kind named",
    // and must be missing from standard output, so that a program reading the output never meets
    // it.
    for (const char* e : errors) {
        EXPECT_NE(err.output.find(script + e), std::string::npos) << e << "\n" << err.output;
        EXPECT_EQ(out.output.find(e), std::string::npos) << e << "\n" << out.output;
    }
    EXPECT_NE(err.output.find("norra: 4 command(s) failed"), std::string::npos) << err.output;
    // The script went on after its errors: its last line ran.
    EXPECT_NE(out.output.find("language: "), std::string::npos) << out.output;

    // Asked to, the run ends at the first failure: nothing after it runs.
    PlayerRun stop = RunCommand(run + " --stop-on-error");
    EXPECT_EQ(stop.exitCode, 1) << stop.output;
    EXPECT_NE(stop.output.find(script + ":2: "), std::string::npos) << stop.output;
    EXPECT_EQ(stop.output.find(script + ":4: "), std::string::npos) << stop.output;
    EXPECT_EQ(stop.output.find("language: "), std::string::npos) << stop.output;
    EXPECT_NE(stop.output.find("norra: 1 command(s) failed"), std::string::npos) << stop.output;
}

TEST(PlayerConsole, HelpListsOneLineACommandAndTellsOneInFull) {
    PlayerRun list = RunPlayerScript("help\n", "--memory --quiet");
    ASSERT_EQ(list.exitCode, 0) << list.output;
    // The status printed at the end of the run is cut off, so that only help lines are measured
    // and counted.
    std::istringstream lines(list.output.substr(0, list.output.find("status:")));
    int commands = 0;
    for (std::string l; std::getline(lines, l);) {
        EXPECT_LE(l.size(), 102u) << l;
        // rfind with position 0 can match only at the start of the line, so this adds 1 for each
        // line indented by two spaces and 0 for others, such as headings.
        commands += l.rfind("  ", 0) == 0;
    }
    EXPECT_GT(commands, 50) << list.output;
    EXPECT_NE(list.output.find("  tofu start | tap"), std::string::npos) << list.output;
    EXPECT_EQ(list.output.find("auto plays N games"), std::string::npos) << "the whole tofu help";

    PlayerRun one = RunPlayerScript("help tofu\n", "--memory --quiet");
    ASSERT_EQ(one.exitCode, 0) << one.output;
    const std::string text = one.output.substr(0, one.output.find("status:"));
    EXPECT_NE(text.find("auto plays N games"), std::string::npos) << text;
    EXPECT_EQ(text.find("wait S"), std::string::npos) << "only tofu's help: " << text;
    std::istringstream wrapped(text);
    // The full help of one command is held to 78 characters a line, tighter than the 102 allowed
    // in the list, where a command has to fit on one line.
    for (std::string l; std::getline(wrapped, l);) EXPECT_LE(l.size(), 78u) << l;

    // The programs' own help and version: on standard output, exit code 0.
    for (const char* program : {NORRA_PLAYER_PATH, NORRA_BUNDLE_PATH}) {
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(program) + " " + option);
            PlayerRun r = StdoutOf(std::string("'") + program + "' " + option);
            EXPECT_EQ(r.exitCode, 0) << r.output;
            // The version check looks for a number that begins with "0."; a release numbered 1 or
            // higher needs a change here.
            EXPECT_NE(r.output.find(std::string(option) == "--help" ? "usage: " : " 0."),
                      std::string::npos)
                << r.output;
        }
    }
    // Wrong use of the bundle tool is still an error.
    EXPECT_EQ(RunCommand(std::string("'") + NORRA_BUNDLE_PATH + "' frobnicate").exitCode, 2);
}

TEST(PlayerConsole, EveryCommandSaysWhatItDid) {
    // The cases run in this order in one script and one session, so a later one sees what the
    // earlier ones left: the last opens App again after the AR scene was opened and tapped.
    const struct {
        const char* command;
        const char* said;
    } cases[] = {
        {"focus off", "focus: off"},
        {"focus on", "focus: on"},
        {"shake", "shake: the phone jumped"},
        {"menu", "menu: asked for the main-buttons bubble"},
        {"press AppLayer/UIManager/Canvas/MainUI/root/Gold/GoldBtn", "pressed \"AppLayer/"},
        {"ar-open ARPlacement", "ar-open: scene ARPlacement"},
        {"ar-tap 540 1200", "ar-tap at 540 1200"},
        {"ar-open App", "ar-open: scene App"},
    };
    std::string script = "wait 4\n";
    for (const auto& c : cases) script += std::string(c.command) + "\n";
    PlayerRun r = RunPlayerScript(script, "--app --memory --quiet");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Each search starts where the previous answer was found, so the answers must come in the
    // order of the commands. When one is missing, the position stays put and the remaining cases
    // are still checked.
    size_t from = 0;
    for (const auto& c : cases) {
        const size_t at = r.output.find(c.said, from);
        EXPECT_NE(at, std::string::npos) << c.command << "\n" << r.output;
        if (at != std::string::npos) from = at;
    }
}

TEST(PlayerConsole, WhatHappensIsSaidAsItHappens) {
    // The path is built by joining adjacent literals at compile time, so NORRA_SOURCE_DIR has to
    // be a string literal.
    PlayerRun r = RunPlayer("--app --memory --quiet --script '" NORRA_SOURCE_DIR
                            "/content/scripts/console_demo.norra'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("alarm add HH:MM DAYS"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("shake: the phone jumped"), std::string::npos) << r.output;
    // Said during the waits, not by a command that asked.
    EXPECT_NE(r.output.find("ringing: reminder "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("she says: \"09:00"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("mini-game over: score 2"), std::string::npos) << r.output;
    // Records in the event trace show their values, not their C++ types.
    PlayerRun events = RunPlayerScript("wait 4\nsay OK hello there\n", "--app --memory");
    EXPECT_NE(events.output.find("RoleEvent.ShowAlert(bubble{OK, \"hello there\"})"),
              std::string::npos)
        << events.output;
    events =
        RunPlayer("--app --memory --script '" NORRA_SOURCE_DIR "/content/scripts/gold_demo.norra'");
    EXPECT_NE(events.output.find("RoleEvent.SetSkin(9999, skin{hair "), std::string::npos)
        << events.output;
    // `events` holds the second run by now, so this covers the output of the gold demo only.
    EXPECT_EQ(events.output.find("shared_ptr<"), std::string::npos) << events.output;
}

TEST(PlayerConsole, JsonLinesCarryTheAppTimeTheKindAndTheFields) {
    PlayerRun r = RunPlayerScript("wait 4\nlanguage\nstauts\nstatus\n", "--app --memory --json");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::istringstream lines(r.output);
    std::map<std::string, int> kinds;
    nlohmann::json status;
    for (std::string l; std::getline(lines, l);) {
        // The error's plain line on standard error and the count at the end.
        const bool plainError =
            !l.empty() && l[0] != '{' &&
            (l.rfind("norra: ", 0) == 0 || l.find(".norra:3: ") != std::string::npos);
        if (plainError) continue;
        // With exceptions turned off, a bad line comes back as a discarded value, and the next
        // check can print it. Whatever the filter did not skip must parse, so even an empty line
        // fails the test.
        nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << l;
        ASSERT_TRUE(j.contains("t") && j["t"].is_number()) << l;
        ASSERT_TRUE(j.contains("kind")) << l;
        ++kinds[j["kind"].get<std::string>()];
        // Each status overwrites the one before, so the checks after the loop look at the one
        // printed when the run ends.
        if (j["kind"] == "status") status = j;
    }
    for (const char* kind : {"log", "event", "output", "error", "status", "analytics"})
        EXPECT_GT(kinds[kind], 0) << kind << "\n" << r.output.substr(0, 3000);
    EXPECT_EQ(kinds["status"], 2);  // the command's and the end's
    EXPECT_EQ(status.value("mode", ""), "app") << status.dump();
    EXPECT_TRUE(status.contains("bundles")) << status.dump();
}

TEST(PlayerConsole, ServerUrlsAreReadWhole) {
    const struct {
        const char* url;
        bool taken;
    } cases[] = {
        {"http://127.0.0.1:8088", true},
        {"http://localhost:8088/", true},
        {"http://[::1]:65535", true},
        {"https://chat.example.org/base", true},
        {"http://127.0.0.1:abc", false},
        {"http://localhost:99999", false},
        {"http://localhost:0", false},
        {"http://127.0.0.1:", false},
        {"http://localhost.evil.example", false},
        {"http://127.0.0.1@evil.example", false},
        {"https://", false},
        {"https://a b", false},
        {"ftp://localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // With --seconds 0 an accepted address ends the run at once with 0, so no server has to
        // listen there.
        PlayerRun r =
            RunPlayer(std::string("--memory --quiet --seconds 0 --servers '") + c.url + "'");
        EXPECT_EQ(r.exitCode, c.taken ? 0 : 2) << r.output;
        // Compares two truth values: the complaint must be absent for an accepted address and
        // present for a refused one, so exit code 2 for some other reason does not pass.
        EXPECT_EQ(r.output.find("norra: --servers needs") == std::string::npos, c.taken)
            << r.output;
    }
}

TEST(PlayerConsole, ASnapshotIntoAMissingFolderIsAnErrorAndMakesNoFolder) {
    TempDir dir;
    const std::string file = dir.File("no/such/dir/x.png");
    PlayerRun r = RunPlayerScript("snapshot " + file + "\n", "--memory --quiet");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no folder"), std::string::npos) << r.output;
    // Checks the topmost missing folder, since creating any part of the path would have created
    // "no" first.
    EXPECT_FALSE(fs::exists(dir.path / "no")) << r.output;
}

TEST(PlayerConsole, MemorysTemporaryFolderGoesUnlessKept) {
    const struct {
        const char* options;
        size_t left;
    } cases[] = {
        {"--app --memory --seconds 6", 0},
        {"--app --memory --keep --seconds 6", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // A fresh, empty folder for each case stands in for the system's temporary one through
        // TMPDIR, so whatever is found in it afterwards was left by the player.
        TempDir tmp;
        PlayerRun r =
            RunCommand("TMPDIR='" + tmp.path.string() + "' " + Player() + " --quiet " + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        size_t left = 0;
        for (auto& e : fs::directory_iterator(tmp.path)) {
            ++left;
            // A folder that stays must be named in the output, in quotes, so that the user can
            // find it. When nothing is left the loop body does not run and only the count is
            // checked.
            EXPECT_NE(r.output.find("kept in \"" + e.path().string() + "\""), std::string::npos)
                << r.output;
        }
        EXPECT_EQ(left, c.left) << r.output;
    }
}

TEST(PlayerConsole, AFirstRunReachesNoOutsideHostAndPrintsNoErrorLine) {
    const std::string run = Player() + " --app --memory --seconds 40";
    PlayerRun err = StderrOf(run);
    EXPECT_EQ(err.exitCode, 0) << err.output;
    // Standard error must be entirely empty, so a harmless warning written there fails the test as
    // well.
    EXPECT_EQ(err.output, "");
    // Without --keep the temporary folder of --memory is removed, so this second run is a first
    // run again.
    PlayerRun out = StdoutOf(run);
    EXPECT_EQ(out.output.find("Could not resolve"), std::string::npos) << out.output;
    // A line that has one cause is said once, not every time the app asks again.
    EXPECT_LE(Count(out.output, "isGuideAllBool is not stored"), 1) << out.output;
    // The short end: a few lines and what to do next.
    const std::string end = out.output.substr(out.output.rfind("status:"));
    EXPECT_LE(Count(end, "\n"), 8) << end;
    EXPECT_NE(end.find("--interactive"), std::string::npos) << end;
}

}  // namespace
