// The phone commands of the norra player, run as a user would.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

// The exit code is written through the pointer without a check, so it must not be null. The
// returned text is the run's whole output, kept for failure messages too.
std::string RunScript(const TempDir&, const std::string& script, int* exitCode) {
    PlayerRun r = RunPlayerScript(script, "--memory --no-events");
    *exitCode = r.exitCode;
    return r.output;
}

// Passing an earlier hit as the start demands that the text comes after it. A start of npos finds
// nothing, which is why the tests assert an anchor before searching from it.
size_t Find(const std::string& out, const std::string& text, size_t from = 0) {
    return out.find(text, from);
}

TEST(BridgePlayer, PhoneCommandsDriveTheAppWhileItRuns) {
    TempDir dir;
    // Starts at a failing value, so the check for 0 passes only if the run really reported
    // success.
    int code = -1;
    std::string out = RunScript(dir,
                                "wait 4\n"
                                "enter-app\n"
                                "wait 1\n"
                                "lock aod\n"
                                "unlock\n"
                                "set-wallpaper\n"
                                "wait 1\n"
                                "status\n"
                                "leave-app\n"
                                "wait 1\n",
                                &code);
    ASSERT_EQ(code, 0) << out;
    size_t entered =
        Find(out, "LiveWallpaperManagerDroid EnterActivityUpdated True Instance exist True");
    ASSERT_NE(entered, std::string::npos) << out;
    size_t appLayer = Find(out, "初始化 AppLayer", entered);
    EXPECT_NE(appLayer, std::string::npos) << "entering the activity loads the app layer\n" << out;
    EXPECT_NE(Find(out, "IsLocked LockedAndAOD", entered), std::string::npos) << out;
    EXPECT_NE(Find(out, "IsLocked Unlocked", entered), std::string::npos) << out;
    size_t status = Find(out, "status:", entered);
    ASSERT_NE(status, std::string::npos) << out;
    EXPECT_NE(Find(out, "  mode: app", status), std::string::npos) << out;
    EXPECT_NE(Find(out, "in activity True, screen Unlocked", status), std::string::npos) << out;
    EXPECT_NE(Find(out, "wallpaper set True", status), std::string::npos) << out;
    // Searched from the status report on, so that a False printed before the app was entered
    // cannot count as the leaving.
    size_t left = Find(out, "EnterActivityUpdated False", status);
    ASSERT_NE(left, std::string::npos) << out;
    // The script asks for status once, before leaving, so this mode line has to come without a
    // second status command.
    EXPECT_NE(Find(out, "  mode: wallpaper", left), std::string::npos) << out;
}

// All five bad commands must be reported, which holds only if the script goes on after a failing
// line; the failure still shows in the exit code. The charge 101 lies just past its limit of 100.
TEST(BridgePlayer, BadPhoneCommandsSayWhyAndFail) {
    TempDir dir;
    int code = 0;
    std::string out = RunScript(dir,
                                "lock sideways\nphone insets 1 2 x 4\nphone bogus\n"
                                "phone battery hot 50\nphone battery 30 101\n",
                                &code);
    EXPECT_NE(code, 0);
    EXPECT_NE(Find(out, "usage: lock [off|aod|on]"), std::string::npos) << out;
    // The x is the third of the four insets, which the message names as the right one.
    EXPECT_NE(Find(out, "the right inset must be a whole number in 0..1080, not \"x\""),
              std::string::npos)
        << out;
    EXPECT_NE(Find(out, "unknown phone event: \"bogus\""), std::string::npos) << out;
    EXPECT_NE(Find(out,
                   "the temperature in degrees Celsius must be a number in -40..100, not "
                   "\"hot\""),
              std::string::npos)
        << out;
    EXPECT_NE(Find(out, "the charge in percent must be a whole number in 0..100, not \"101\""),
              std::string::npos)
        << out;
}

}  // namespace
