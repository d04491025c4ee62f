// The player's random draws: each fresh install draws its own (the wheel's first free spin,
// the random outfits), and a run given a seed draws as every other run with that seed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

const char* kDraws =
    "wait 4\n"
    "press MainCanvas/TopBar/SpinBtn\n"
    "wait 0.5\n"
    "press AppLayer/UIManager/Canvas/LuckSpinUI/root/SpinUI/FreeButton\n"
    "wait 14\n"
    "gold\n"
    "hide LuckSpinUI\n"
    "wait 1\n"
    "role-guide-done\n"
    "random-panel show\n"
    "wait 3\n"
    "random-panel again\n"
    "wait 3\n"
    "status\n";

// What a fresh install drew: the wheel's reward and her outfit.
std::string Draws(const std::string& options) {
    TempDir data;
    std::ofstream(data.File("script.norra")) << kDraws;
    // Not RunPlayer, which seeds every run alike.
    PlayerRun r =
        RunCommand(std::string(NORRA_PLAYER_PATH) + " --app --quiet --data '" + data.path.string() +
                   "' --script '" + data.File("script.norra") + "' " + options);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(r.output);
    std::string drawn;
    for (std::string line; std::getline(lines, line);)
        if (line.find("last reward") != std::string::npos || line.find("dressed:") == 2)
            drawn += line + "\n";
    EXPECT_NE(drawn.find("last reward X"), std::string::npos) << r.output;
    EXPECT_NE(drawn.find("dressed:"), std::string::npos) << r.output;
    return drawn;
}

TEST(PlayerRandomDraws, FreshInstallsDrawTheirOwnAndASeedRepeatsTheDraws) {
    // Three installs all drawing the same reward and outfit by chance: well under one in
    // a hundred thousand.
    std::set<std::string> fresh;
    for (int i = 0; i < 3; ++i) fresh.insert(Draws(""));
    EXPECT_GT(fresh.size(), 1u) << *fresh.begin();

    const std::string seven = Draws("--seed 7");
    EXPECT_EQ(Draws("--seed 7"), seven);
    EXPECT_NE(Draws("--seed 8"), seven);
}

TEST(PlayerRandomDraws, TheStatusNamesTheSeedAndABadSeedIsRefused) {
    PlayerRun r = RunPlayer("--memory --quiet --status --seconds 0 --seed 42");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("random seed: 42"), std::string::npos) << r.output;
    for (const char* bad : {"-1", "x", "1.5", "99999999999999999999"}) {
        r = RunPlayer(std::string("--memory --quiet --seconds 0 --seed ") + bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.output.find("--seed needs a whole number"), std::string::npos) << r.output;
    }
}

}  // namespace
