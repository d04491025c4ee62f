// The shipped shop example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ShopScript, TheExampleChoosesItemsBuysWithGoldAndUnlocksWithVideos) {
    PlayerRun r =
        RunPlayer("--memory --app --script " NORRA_SOURCE_DIR "/content/scripts/shop_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    size_t at = 0;
    for (const char* expected : {
             "shop page 1 (right)",
             "  Hair: 0 1 [2] 3 4 5",
             "  Clothes: 0 1 2 [3] 4 5",
             // A Hair item under the Clothes list: the finger lands on what shows there.
             "the tap at (810, 1060) landed on "
             "AppLayer/UIManager/Canvas/SkinShopUI/root/Page1/Clothes/Scroll/Content/Item4",
             "  Clothes: 0 1 2 3 [4] 5",
             "  Clothes: 0 1 2 [3] 4 5",
             // The screen shows the open page: its lists (only the tab's shows), their
             // items with the selection frame, and the tabs.
             "      Page1\n        Hair (hidden)\n          Scroll\n            Content\n"
             "              Item0 button\n                SelectBg (hidden)\n",
             "        Clothes\n          Scroll\n            Content\n",
             "              Item3 button\n                SelectBg\n                SkinImage "
             "button\n",
             "          ClothesToggle toggle on button\n",
             "  Pet: 0 [1] 2 3",
             "shop: closed",
             "event RoleEvent.EatBread(9999)",
             "event RoleEvent.ReadBook(9999)",
             "dressed: hair Hair2, dress off, skirt off, two-piece BikiniA3 + BikiniB3, shoes "
             "Shoes1, accessory Accessory1",
             "buy-skin: not enough gold for Hair1",
             "buy-skin: Hair 1 price 120, videos 0/2, locked, gold 100",
             "gold: 300",
             "buy-skin: Hair 1 price 120, videos 0/2, unlocked, gold 180",
             "buy-skin: Hair 1 price 120, videos 0/2, unlocked, gold 180",
             "buy-skin: not enough gold for Hair5",
             "buy-skin: Hair 5 price 200, videos 0/2, locked, gold 180",
             "buy-skin: Clothes 1 price 120, videos 1/2, locked, gold 180",
             "buy-skin: Clothes 1 price 120, videos 2/2, unlocked, gold 180",
             "dressed: hair Hair1, dress Clothes1",
             // Edited, then cancelled: the stored shape and colours come back.
             "body shapes: blendShape9.Veyla_Chest_big 80",
             "colours: hair (0.9666667, 1, 0.73333335)",
             "body shapes: blendShape9.Veyla_Chest_big 100",
             "colours: hair (1, 1, 1)",
             // Saved for ten lucky chances.
             "editor: idle HairColor, palette, value 90, cursor (3, 2), lucky chances 30",
             "body shapes: blendShape9.Veyla_Chest_big 80",
             "colours: hair (0.9666667, 1, 0.73333335)",
             // A right page slides in to the screen's width + 10 and out 600 past it.
             "shop page 3 (right), sliding in, x 1680",
             "shop page 3 (right), sliding in, x 1385",
             "shop page 3 (right), x 1090",
             "shop: closed, page 3 sliding out, x 1090",
             "shop: closed, page 3 sliding out, x 1385",
             "shop: closed\n",
             // The heart spends one chance; the second tap is too soon; it comes back.
             // A tap takes two frames, so the fill already shows the refill's 21 or 22 s.
             "lucky chances: 30, heart \"30\", fill 1",
             "event ListenerType.LuckyChanceUpdate(29)",
             "lucky chances: 29, heart \"29\", fill 0.07",
             "lucky chances: 29, heart \"29\", fill 0.07",
             // 166 or 167 s of the 300 s refill: the stored time keeps whole seconds, and
             // the player's clock starts at the wall clock's fraction of a second.
             "lucky chances: 29, heart \"29\", fill 0.55",
             "event ListenerType.LuckyChanceUpdate(30)",
             "lucky chances: 30, heart \"30\", fill 1",
             // The lucky offer (drawn from the shop's own seeded stream): a locked
             // item for a video, won and put on.
             "lucky offer: Shoes 2 for a rewarded video",
             "lucky offer: Shoes 2, open",
             "event ListenerType.SkinSelect(Shoes, 2)",
             "event RoleEvent.BuyNewSkin(Shoes)",
             "lucky offer: Shoes 2, closed",
             "shoes Shoes2",
         }) {
        size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found + 1;
    }
    // The random-outfit panel: closed, she wears again what she wore before it; the
    // second outfit is kept for three chances.
    const size_t shown = out.find("random-panel: showing, worn before: ", at);
    ASSERT_NE(shown, std::string::npos) << out;
    int hair = -1, clothes = -1, shoes = -1, accessory = -1;
    ASSERT_EQ(std::sscanf(out.c_str() + shown,
                          "random-panel: showing, worn before: hair %d, clothes %d, shoes %d, "
                          "accessory %d",
                          &hair, &clothes, &shoes, &accessory),
              4);
    const size_t closed = out.find("random-panel: hidden", shown);
    const size_t dressed = out.find("  dressed: ", closed);
    ASSERT_NE(dressed, std::string::npos) << out;
    const std::string line = out.substr(dressed, out.find('\n', dressed) - dressed);
    EXPECT_NE(line.find("hair Hair" + std::to_string(hair) + ","), std::string::npos) << line;
    EXPECT_NE(line.find("shoes Shoes" + std::to_string(shoes) + ","), std::string::npos) << line;
    EXPECT_NE(line.find(accessory ? "accessory Accessory" + std::to_string(accessory)
                                  : std::string("accessory none")),
              std::string::npos)
        << line;
    size_t kept = out.find("random-panel: hidden", out.find("random-panel: showing", dressed));
    ASSERT_NE(kept, std::string::npos) << out;
    EXPECT_NE(out.find("lucky chances 27", kept), std::string::npos) << out.substr(kept, 200);
    // Five random-outfit chances for 100 gold, once: 80 gold do not pay a second time.
    for (const char* expected :
         {"random-chances: 11 left, gold 80, dialog open",
          "random-chances: 80 gold do not pay five chances (100)",
          "random-chances: 11 left, gold 80, dialog closed",
          // The main screen's shop button.
          "上报:v233_btn_hide_shop", "  ShopBtn button\n    SkinShow\n    SkinHide (hidden)",
          "上报:v233_btn_show_shop", "  ShopBtn button\n    SkinShow (hidden)\n    SkinHide\n"}) {
        size_t found = out.find(expected, kept);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        kept = found + 1;
    }
}

// Saved body edits are stored under the record's keys: the next run shows them; a
// cancelled edit leaves nothing behind.
TEST(ShopScript, SavedBodyEditsAreWornByTheNextRun) {
    TempDir data;
    const std::string dataArg = "--app --data '" + data.path.string() + "'";
    PlayerRun first = RunPlayerScript(
        "wait 4\nshop page 5\nwait 0.3\nshop toggle BodyEditor\neditor select BodyEditor 1\n"
        "editor value 90\nshop toggle HeadEditor\neditor select HeadEditor 4\n"
        "editor color 3 2\neditor save\nwait 0.3\n"
        "shop page 5\nwait 0.3\nshop toggle BodyEditor\neditor select BodyEditor 1\n"
        "editor value 10\neditor cancel\nwait 1\n",
        dataArg);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    PlayerRun second = RunPlayerScript("wait 4\nstatus\n", dataArg);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    for (const char* expected : {"body shapes: blendShape9.Veyla_Chest_big 80",
                                 "colours: hair (0.9666667, 1, 0.73333335)"})
        EXPECT_NE(second.output.find(expected), std::string::npos) << expected << "\n"
                                                                   << second.output;
}

// The dialog commands are a finger on the screen: under the tutorial's overlay the
// tap on the unlock dialog's gold button lands on the overlay and buys nothing; a
// dialog that is not shown is refused; once the tutorial ends the same tap buys.
TEST(ShopScript, TheDialogCommandsTapTheScreenSoAnOverlayTakesTheirTap) {
    PlayerRun r = RunPlayerScript(
        "wait 4\nshop gold 500\nbuy-skin Hair 1\nguide steps LuckySkin\nwait 1\n"
        "buy-skin gold\nlucky offer close\nrandom-chances gold\nguide tap\nwait 1\n"
        "buy-skin gold\n",
        "--memory --app");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = 0;
    for (const char* expected : {
             "buy-skin: Hair 1 price 120, videos 0/2, locked, gold 600",
             "nothing took the tap on AppLayer/UIManager/Canvas/BuySkinUI/root/GoldBuyBtn at "
             "(440, 1210): it landed on AppLayer/GuideUI/content/guideBg",
             "buy-skin: Hair 1 price 120, videos 0/2, locked, gold 600",
             "lucky offer: the dialog is not shown; nothing to close",
             "random-chances: the dialog is not shown; nothing to gold",
             "tutorial: complete",
             "buy-skin: Hair 1 price 120, videos 0/2, unlocked",
         }) {
        size_t found = r.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << r.output;
        at = found + 1;
    }
}

}  // namespace
