// The shipped tutorial example, and the tutorial staying finished on the next run.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TutorialScript, TheExampleCompletesItAndTheNextRunDoesNotShowIt) {
    TempDir dir;
    const std::string args = "--app --data '" + dir.File("data") +
                             "' --script " NORRA_SOURCE_DIR "/content/scripts/tutorial_demo.norra";
    PlayerRun first = RunPlayer(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    size_t at = 0;
    for (const char* expected : {
             "GuideUI Show",
             "上报:v233_guide_progress_1_show",
             "tutorial: step LuckySkin, 0 more",
             "event ListenerType.LuckyChanceUpdate(29)",
             "上报:v233_guide_progress_1_click",
             "tutorial: complete",
             "stored isGuideAllBool = \"True\"",
             // More steps: a tap, a pause, a double tap, a shake, a wallpaper-mode retry.
             "tutorial: step ClickHead, 3 more, hint \"Tap her head\"",
             "event RoleEvent.AttackHead(9999)",
             "tutorial: waiting 1.5 s before step ClickFoot_1, 3 to go",
             "tutorial: step ClickFoot_1 (double tap), 2 more",
             "tutorial: step ClickFoot_1 (double tap), 2 more",  // one tap only arms it
             "event RoleEvent.Jump(9999)",
             "tutorial: step Shake (shake the phone), 1 more",
             "event RoleEvent.Shake(9999)",  // sent for the user after 10 s
             "tutorial: waiting 4.8 s before step ClickShop",
             "tutorial: waiting 0.8 s for the app view before step ClickShop",
             "tutorial: step ClickShop, 0 more",
             "tutorial: complete",
             "stored isGuideAllBool = \"True\"",
         }) {
        size_t found = first.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << first.output;
        at = found + 1;
    }
    PlayerRun second = RunPlayer(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Up to where the example queues more steps by hand, nothing shows.
    const size_t more = second.output.find("tutorial: step ClickHead");
    ASSERT_NE(more, std::string::npos) << second.output;
    const std::string before = second.output.substr(0, more);
    EXPECT_EQ(before.find("GuideUI Show"), std::string::npos) << before;
    EXPECT_EQ(before.find("tutorial: step"), std::string::npos);
    EXPECT_NE(before.find("tutorial: complete"), std::string::npos);
}

// The offline chest's steps: the first opens its screen, the second (which points at
// the screen's button only while it shows) collects and closes it.
TEST(TutorialScript, TheOfflineStepsOpenTheChestsScreenAndCollect) {
    PlayerRun r = RunPlayerScript(
        "wait 4\nstore-set string isGuideAllBool False\nguide steps OffLine OfflineGet\n"
        "guide tap\nwait 1.6\nguide\nguide tap\nguide\n",
        "--memory --app");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = 0;
    for (const char* expected : {
             "tutorial: step OffLine, 1 more",
             "上报:v233_ui_show OfflineUI",
             "tutorial: step OfflineGet, 0 more",
             "上报:v233_ui_hide OfflineUI",
             "tutorial: complete",
         }) {
        size_t found = r.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << r.output;
        at = found + 1;
    }
}

// The shop's steps point at the shop's own buttons (its random-outfit and animation
// pages' buttons, the close button beside the open page); a finger there opens the
// page, or closes it, and a finger beside the pointer changes nothing.
TEST(TutorialScript, TheShopStepsPointAtTheShopsButtonsAndATapThereActs) {
    PlayerRun r = RunPlayerScript(
        "wait 4\nstore-set string isGuideAllBool False\n"
        "guide steps ClickShop GuideRandomStart GuideRandomClose\nguide\n"
        "tap-at 300 790\nguide\nshop\n"
        "tap-at 120 790\nwait 0.5\nshop\nwait 1.6\nguide\n"
        "tap-at 120 940\nwait 3.5\nshop\nguide\n"
        "tap-at 820 2060\nwait 0.5\nshop\nguide\n",
        "--memory --app");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = 0;
    for (const char* expected : {
             "tutorial: step ClickShop, 2 more, hint \"Open the shop\", points at (120, 790)",
             "tutorial: step ClickShop, 2 more",  // the tap beside it
             "shop: closed",
             "shop page 7 (left)",
             "tutorial: step GuideRandomStart, 1 more, hint \"Tap for a random outfit\", "
             "points at (120, 940)",
             "shop page 6 (left)",
             "tutorial: step GuideRandomClose, 0 more, hint \"Close the panel\", points at "
             "(820, 2060)",
             "shop: closed",
             "tutorial: complete",
         }) {
        size_t found = r.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << r.output;
        at = found + 1;
    }
}

}  // namespace
