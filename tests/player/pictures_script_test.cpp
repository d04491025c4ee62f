// The shipped pictures example, run through the norra player as CI runs it: each item
// she puts on changes the picture where she stands, the background picture fills the
// wallpaper behind her, and the dance room's pictures half a second apart differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/core/files.h"
#include "platform/engine/rendering/png.h"
#include "tests/support/png_file.h"
#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

// Pixels that differ in the band where she stands (the middle third across, her
// height down the screen).
size_t ChangedWhereSheStands(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 0;
    size_t n = 0;
    for (int row = a.height / 5; row < a.height * 4 / 5; ++row)
        for (int x = a.width / 3; x < a.width * 2 / 3; ++x) n += a.At(x, row) != b.At(x, row);
    return n;
}

TEST(PicturesScript, EachItemChangesHerPictureTheBackgroundFillsItAndHerDanceMoves) {
    TempDir dir;
    PlayerRun r = RunCommand("cd '" + dir.path.string() +
                             "' && " NORRA_PLAYER_PATH " --memory --script " NORRA_SOURCE_DIR
                             "/content/scripts/pictures_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("two-piece BikiniA3 + BikiniB3"), std::string::npos) << r.output;

    const char* steps[] = {"start", "hair",      "clothes", "two_piece",
                           "shoes", "accessory", "pet",     "background"};
    std::map<std::string, Picture> shot;
    for (const char* s : steps) {
        shot[s] = Decode(dir.File(std::string("pictures_") + s + ".png"));
        EXPECT_EQ(shot[s].width, 1080) << s;
        EXPECT_EQ(shot[s].height, 2400) << s;
    }
    for (size_t i = 1; i < std::size(steps); ++i) {
        if (std::string(steps[i]) == "pet" || std::string(steps[i]) == "background") continue;
        EXPECT_GT(ChangedWhereSheStands(shot[steps[i - 1]], shot[steps[i]]), 200u)
            << "wearing " << steps[i] << " changed nothing where she stands";
    }
    // The pet walks beside her: the picture changes, beside her too.
    EXPECT_NE(shot["shoes"].pixels, shot["pet"].pixels);

    // The background picture fills the wallpaper: the corners and the edges' middles are
    // its colour, which the picture before it did not have, over most of the screen.
    const Picture& bg = shot["background"];
    const engine::Color32 fill = bg.At(0, 0);
    for (auto [x, row] : {std::pair{1079, 0}, {0, 2399}, {1079, 2399}, {540, 0}, {0, 1200}})
        EXPECT_EQ(bg.At(x, row), fill) << x << ", " << row;
    EXPECT_NE(shot["pet"].At(0, 0), fill);
    size_t filled = 0;
    for (auto p : bg.pixels) filled += p == fill;
    EXPECT_GT(filled, bg.pixels.size() * 3 / 4);

    // The dance room through its own camera: two pictures half a second apart differ.
    Picture d1 = Decode(dir.File("pictures_dance_1.png")),
            d2 = Decode(dir.File("pictures_dance_2.png"));
    EXPECT_GT(ChangedWhereSheStands(d1, d2), 200u);
    EXPECT_NE(r.output.find("DanceRoom/DanceCamera"), std::string::npos) << r.output;
}

TEST(PicturesScript, TheMiniGameIsSeenThroughItsOwnCameraAndItsStackGrows) {
    TempDir dir;
    PlayerRun r = RunPlayerScript(
        "wait 4\n"
        "press AppLayer/UIManager/Canvas/MainUI/root/MoodValue/TofuBtn\n"
        "wait 0.5\n"
        "tofu start\n"
        "wait 2\n"
        "snapshot " +
            dir.File("first.png") +
            "\n"
            "tofu tap\n"
            "wait 2\n"
            "snapshot " +
            dir.File("landed.png") + "\n",
        "--memory --app --quiet");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("from \"TofuLayer/TofuScene/TofuCamera\"\n"), std::string::npos)
        << r.output;
    Picture first = Decode(dir.File("first.png")), landed = Decode(dir.File("landed.png"));
    EXPECT_GT(ChangedWhereSheStands(first, landed), 200u);
}

TEST(PicturesScript, ASnapshotWithNoCameraIsAFailedCommandAndNoFile) {
    TempDir dir;
    // Without the app's scene no camera draws the screen.
    PlayerRun r = RunPlayerScript("snapshot " + dir.File("none.png") + "\n", "--memory --quiet");
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no camera draws the screen"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.png")));
}

}  // namespace
