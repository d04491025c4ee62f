// How a run of the norra player ends: with its script unless --seconds asks for more,
// and on Ctrl-C or SIGTERM within a frame, also in the middle of a long "wait" or
// "frames", with the status printed.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

int Count(const std::string& out, const std::string& s) {
    int n = 0;
    for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
    return n;
}

std::vector<std::string> Args(const std::string& options, const std::string& script) {
    std::vector<std::string> args;
    std::istringstream is(options);
    for (std::string a; is >> a;) args.push_back(a);
    args.push_back("--script");
    args.push_back(script);
    return args;
}

TEST(PlayerRun, AnInterruptStopsALongWaitOrFramesAndPrintsTheStatus) {
    const struct {
        int signal;
        const char* options;
        const char* command;
        const char* stopped;
    } cases[] = {
        {SIGTERM, "", "wait 1e9", "norra: stopped by SIGTERM"},
        {SIGINT, "", "frames 1000000000000", "norra: stopped by Ctrl-C (SIGINT)"},
        {SIGINT, "--realtime", "wait 3600", "norra: stopped by Ctrl-C (SIGINT)"},
        {SIGTERM, "--realtime", "wait 1e308", "norra: stopped by SIGTERM"},
        {SIGTERM, "--realtime", "frames 1000000000000", "norra: stopped by SIGTERM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " " + c.command);
        TempDir dir;
        // The status printed first shows that the script has reached the long command;
        // the line after the long one must never run.
        std::ofstream(dir.File("script.norra")) << "status\n" << c.command << "\nlanguage 3\n";
        PlayerProcess player(
            Args(std::string("--memory --quiet ") + c.options, dir.File("script.norra")));
        ASSERT_TRUE(player.started());
        ASSERT_TRUE(player.WaitFor("status:", 20s)) << player.output();
        player.Signal(c.signal);
        // The shell's convention: 128 + the signal (130 for Ctrl-C, 143 for SIGTERM).
        EXPECT_EQ(player.WaitExit(5s), c.signal == SIGINT ? 130 : 143) << player.output();
        const std::string& out = player.output();
        EXPECT_EQ(Count(out, "status:\n"), 2) << out;  // the second one ends the run
        EXPECT_NE(out.find(c.stopped), std::string::npos) << out;
        EXPECT_EQ(out.find("language:"), std::string::npos) << out;
    }
}

TEST(PlayerRun, AScriptsRunEndsWithTheScriptUnlessSecondsAskForMore) {
    const struct {
        const char* options;
        const char* appTime;
    } cases[] = {
        {"", "app time: 0.5 s"},
        {"--realtime", "app time: 0.5 s"},
        {"--seconds 2", "app time: 2 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        TempDir dir;
        std::ofstream(dir.File("script.norra")) << "wait 0.5\n";
        PlayerProcess player(
            Args(std::string("--memory --quiet ") + c.options, dir.File("script.norra")));
        ASSERT_TRUE(player.started());
        EXPECT_EQ(player.WaitExit(20s), 0) << player.output();
        EXPECT_NE(player.output().find(c.appTime), std::string::npos) << player.output();
    }
}

}  // namespace
