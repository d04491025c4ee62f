// The shipped gold example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

/// The gold the first "gold:" line after `marker` shows; -1 when there is none.
int GoldAfter(const std::string& out, const std::string& marker) {
    const size_t at = out.find(marker);
    if (at == std::string::npos) return -1;
    const size_t line = out.find("\ngold: ", at);
    return line == std::string::npos ? -1 : std::stoi(out.substr(line + 7));
}

TEST(GoldScript, TheExampleEarnsGoldOnEveryScreenAndSpendsItOnFood) {
    PlayerRun r =
        RunPlayer("--memory --app --script " NORRA_SOURCE_DIR "/content/scripts/gold_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    size_t at = 0;
    // In order: the shop's video (+100, the coins fly and the counter follows), the
    // free spin, the doubled video spin and its wait, the chest's 100 and 300, bread
    // bought from the skin shop's empty stock and eaten, apples, the sign-in.
    for (const char* expected : {
             "gold: 100\n",
             "gold: 200\n  counter: 200, coins flying: 6\n",
             "gold: 200\n  counter: 200, coins flying: 0\n",
             "GoldNum text \"200\"",
             "上报:v233_btn_luck_spin_free",
             "phone: back pressed",
             "上报:v233_luck_spin_complete",
             "screen LuckSpinUI (AppLayer/UIManager/Canvas/LuckSpinUI): open",
             "上报:v233_btn_luck_spin_get_gold",
             "wheel: closed, free spin used, last reward X",
             "上报:v233_btn_luck_spin_double_gold",
             "CoodTimeText text \"04 : ",
             "上报:v233_btn_offline_normal",
             "chest: locked, opens in 59:59",
             "上报:v233_btn_offline_unlock",
             "上报:v233_btn_offline_reward3",
             "clock: 2030-06-01 12:00:00",
             "chest: open",
             "上报:v233_btn_offline_normal",
             "clock: 2030-06-01 08:00:00",
             "chest: locked, opens in 60:00",
             "unlockTime text \"59:59\"",
             "clock: 2030-06-01 09:01:00",
             "chest: open",
             "shop page 6 (left)",
             "  Food: 1x0",
             "上报:v233_ui_show BuyFoodUI",
             "GoldPrice text \"10\"",
             "上报:v233_unlock_skin_gold Bread_1",
             "food 1 Bread: 10 gold, pack 90, stock 1",
             "event RoleEvent.EatBread(9999)",
             "character: state EatBread",
             "上报:v233_unlock_skin_gold Apple_10",
             "上报:v233_btn_sign_normal",
             "stored LastDayNum = 1 (int)",
             "sign-in: next day 2",
         }) {
        const size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
    // The clock set back paid nothing: the gold is the same before and after the chest
    // opened again.
    EXPECT_EQ(GoldAfter(out, "clock: 2030-06-01 08:00:00"),
              GoldAfter(out, "clock: 2030-06-01 09:01:00"));
    EXPECT_GT(GoldAfter(out, "clock: 2030-06-01 08:00:00"),
              GoldAfter(out, "clock: 2030-06-01 12:00:00"));
    // The bread bought was eaten.
    EXPECT_NE(out.find("food 1 Bread: 10 gold, pack 90, stock 0", at), std::string::npos);
    EXPECT_NE(out.find("food 2 Apple: 15 gold, pack 130, stock 10"), std::string::npos);
}

}  // namespace
