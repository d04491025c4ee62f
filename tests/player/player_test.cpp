// Runs the built norra player as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_player.h"

namespace {
// Drives the built player from outside: a test passes an option string or a short script, then
// judges the run by its exit code and by text found in the captured output. Where order matters,
// the tests compare the offsets that find returns, or start a later search at an earlier hit so
// that older text cannot satisfy it. Exit code 0 stands for a run that went through, 1 for a
// script with a failed command, and 2 for options or a data folder the player refuses. No state
// passes from one test to the next.
TEST(Player, TheMainJobStartsTheAppViewAndReportsItsStatus) {
    TempDir dir;
    auto r = RunPlayer("--app --status --seconds 5 --data " + dir.path.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t start = r.output.find("event LoadingEvent.StartLoad(100)");
    size_t init = r.output.find("event LoadingEvent.BaseLayerInit()");
    size_t complete = r.output.find("event LoadingEvent.LoadComplete()");
    size_t app = r.output.find("event LoadingEvent.AppLayerInit()");
    ASSERT_NE(start, std::string::npos) << r.output;
    EXPECT_LT(start, init);
    EXPECT_LT(init, complete);
    EXPECT_LT(complete, app);
    EXPECT_EQ(r.output.find("WallpaperStateChange"), std::string::npos);
    EXPECT_NE(r.output.find("mode: app"), std::string::npos);
    EXPECT_NE(r.output.find("layers shown: BaseLayer, AppLayer"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.db"));
}

TEST(Player, WallpaperModeShowsTheBaseLayerOnly) {
    auto r = RunPlayer("--seconds 4 --status --memory");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("event AppEvent.WallpaperStateChange(True)"), std::string::npos);
    // The newline closes the match, so "BaseLayer, AppLayer" would not pass here.
    EXPECT_NE(r.output.find("layers shown: BaseLayer\n"), std::string::npos) << r.output;
}

TEST(Player, BothModesLogTheBridgesStartUpAndTheAppViewOpensOnAnUnlockedPhone) {
    for (const char* mode : {"--app", ""}) {
        SCOPED_TRACE(*mode ? mode : "wallpaper mode");
        auto r = RunPlayerScript("frames 1\nstatus\nwait 4\n",
                                 std::string("--memory --no-events ") + mode);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        size_t init = r.output.find("log   LiveWallpaperManagerDroid Initialize");
        size_t listener = r.output.find("log   LiveWallpaperManagerDroid setEventListener");
        // Must hold before the comparisons below: with init at npos, the largest size_t, any
        // logger line at all would count as earlier.
        ASSERT_NE(init, std::string::npos) << r.output;
        EXPECT_LT(init, listener);
        // A missing logger line fails as well, since npos is not below init.
        EXPECT_LT(r.output.find("设置Logger"), init) << "the logger is on before the bridge starts";
        if (*mode) {
            // Right after start, and still at the end.
            size_t first = r.output.find("status:");
            EXPECT_NE(r.output.find("  mode: app", first), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("in activity True, screen Unlocked", first), std::string::npos)
                << r.output;
            // rfind starts the search at the last status block, so an earlier block cannot satisfy
            // this check.
            EXPECT_NE(r.output.find("in activity True, screen Unlocked", r.output.rfind("status:")),
                      std::string::npos)
                << r.output;
            EXPECT_NE(r.output.find("IsLocked Unlocked"), std::string::npos) << r.output;
        }
    }
}

TEST(Player, TheTouchStatusSaysWhatATapWouldDo) {
    // The app view, this app set as the wallpaper, but no tutorial manager in the app
    // layer: every tap is dropped, and the status says so.
    auto r = RunPlayerScript("set-wallpaper on\nwait 4\nstatus\nleave-app\nwait 1\nstatus\n",
                             "--memory --no-events --app");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t first = r.output.find("status:");
    // Starting at first itself would find the same block again.
    size_t second = r.output.find("status:", first + 1);
    // Covers a missing first block too: npos + 1 wraps to 0, so the second search scans the whole
    // output and also ends at npos.
    ASSERT_NE(second, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("touch: ignored (no tutorial manager in the app view)", first),
              std::string::npos)
        << r.output;
    // The hit has to lie before the second block, which ties it to the status taken inside the
    // app.
    EXPECT_LT(r.output.find("touch: ignored", first), second);
    // On the home screen the same taps reach her.
    EXPECT_NE(r.output.find("touch: read", second), std::string::npos) << r.output;
}

TEST(Player, BadDataFoldersAndOptionsGiveClearErrors) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so a plain file stands at the path
    // before the player is told to use it as a folder.
    std::ofstream(dir.File("file")) << "x";
    auto r = RunPlayer("--seconds 1 --data " + dir.File("file"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("cannot use the data folder"), std::string::npos) << r.output;
    r = RunPlayer("--seconds soon");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--seconds needs a number"), std::string::npos) << r.output;
    r = RunPlayer("--fly");
    EXPECT_EQ(r.exitCode, 2);
    r = RunPlayer("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--realtime"), std::string::npos);
}

TEST(Player, AScriptRunsItsCommandsAndReportsUnknownOnes) {
    auto r = RunPlayerScript("# a comment\nwait 3.5\nstatus\nfly away\nwait 1\n", "--memory --app");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("unknown command \"fly\""), std::string::npos);
    // The status command comes after wait 3.5 and before wait 1, so it shows the time at that
    // point of the script.
    EXPECT_NE(r.output.find("app time: 3.5"), std::string::npos) << r.output;
}
}  // namespace
