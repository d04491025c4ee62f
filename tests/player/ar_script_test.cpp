// The shipped placement example, run through the norra player as CI runs it: its
// pictures are whole PNG files of the screen's size that show something.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/engine/core/files.h"
#include "platform/engine/rendering/png.h"
#include "tests/support/png_file.h"
#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

size_t Colours(const Picture& p) {
    std::set<uint32_t> seen;
    for (auto c : p.pixels) seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    return seen.size();
}

uint32_t Key(engine::Color32 c) {
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// The placement picture: above the horizon the camera's background, below it the floor
// (and the placement's square under her); she is what is neither, standing up from the
// floor: taller than wide, her feet below the horizon with floor beside them.
void ExpectHerStandingOnTheFloor(const Picture& p) {
    ASSERT_EQ(p.pixels.size(), size_t(p.width) * size_t(p.height));
    auto at = [&](int x, int row) { return p.pixels[size_t(row) * size_t(p.width) + size_t(x)]; };
    const uint32_t sky = Key(at(0, 0)), floor = Key(at(0, p.height - 1));
    ASSERT_NE(sky, floor) << "no floor in the picture";
    int horizon = 0;  // the first row the floor reaches at the left edge
    while (horizon < p.height && Key(at(0, horizon)) == sky) ++horizon;
    std::map<uint32_t, size_t> count;
    for (auto c : p.pixels) ++count[Key(c)];
    uint32_t square = 0;  // the commonest colour after those two: the square under her
    size_t most = 0;
    for (auto [k, n] : count)
        if (k != sky && k != floor && n > most) most = n, square = k;
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int row = 0; row < p.height; ++row)
        for (int x = 0; x < p.width; ++x) {
            uint32_t k = Key(at(x, row));
            if (k == sky || k == floor || k == square) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, row), bottom = std::max(bottom, row);
        }
    ASSERT_GE(right, left) << "she is not in the picture";
    EXPECT_GT(bottom - top, right - left) << "she does not stand up";
    EXPECT_LT(top, horizon) << "she does not rise above the floor";
    EXPECT_GT(bottom, horizon) << "her feet are not on the floor";
    EXPECT_LT(bottom, p.height - 1) << "her feet are cut off";
    // Beside and below her feet: floor or the square, not the sky.
    for (int x : {std::max(0, left - 20), std::min(p.width - 1, right + 20)})
        EXPECT_NE(Key(at(x, bottom)), sky) << x;
    EXPECT_NE(Key(at((left + right) / 2, std::min(p.height - 1, bottom + 10))), sky);
}

TEST(ARScript, TheExamplePlacesMeasuresTilesAndCapturesWithPicturesThatShowIt) {
    TempDir dir;
    PlayerRun r = RunCommand(
        "cd '" + dir.path.string() + "' && " NORRA_PLAYER_PATH " --app --memory --data '" +
        dir.path.string() + "' --script " NORRA_SOURCE_DIR "/content/scripts/ar_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* expected : {
             "event AREvent.OpenARScene()",
             "event AREvent.CloseARScene()",
             "placed: True",
             "label ",
             "open screens: Shop, Main, AddGoldEffect, PreviewCaptureUI",
             "open screens: Shop, Main, AddGoldEffect\n",
             "上报:v233_ar_record_video",
             "objects: 2, last surface Horizontal",
             "tape measure: 2 points",
             "floor: 4 corners, area \"",
             "snapshot \"ar_placement.png\": 1080 x 2400",
         })
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    EXPECT_EQ(r.output.find("area \"0.0 m\""), std::string::npos) << r.output;

    for (const char* file :
         {"ar_placement.png", "ar_preview.png", "ar_tiles.png", "cameraCapture.png"}) {
        Picture p = Decode(dir.File(file));
        EXPECT_EQ(p.width, 1080) << file;
        EXPECT_EQ(p.height, 2400) << file;
        EXPECT_GT(Colours(p), 4u) << file << " is (nearly) blank";
    }
    // The capture is what the scene's camera saw: the preview shows it on screen.
    Picture capture = Decode(dir.File("cameraCapture.png"));
    Picture preview = Decode(dir.File("ar_preview.png"));
    EXPECT_NE(capture.pixels, preview.pixels);
    ExpectHerStandingOnTheFloor(capture);
}

}  // namespace

namespace {

TEST(ARCommands, BadArgumentsAreRefusedWithAReasonAndNothingIsWritten) {
    TempDir dir;
    std::string script =
        "surface add floor sideways 0 0 0\n"
        "surface add floor horizontal 0 0\n"
        "surface move nowhere 0 0 0\n"
        "ar-open Nowhere\n"
        "ar-tap 99999 10\n"
        "ar-drag object 10 10\n"
        "snapshot " +
        dir.File("shot.png") +
        " NoSuchCamera\n"
        "snapshot " +
        dir.File("blocker/shot.png") + "\n";
    std::ofstream(dir.File("blocker")) << "a file where a folder would be";
    PlayerRun r = RunPlayerScript(script, "--memory --quiet");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    for (const char* expected :
         {"a surface is horizontal or vertical, not \"sideways\"", "no surface \"nowhere\"",
          "no scene \"Nowhere\"", "ar-tap: x must be a number", "no placed object on the screen",
          "no camera at \"NoSuchCamera\"", "cannot write", "8 command(s) failed"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("blocker/shot.png")));
}

}  // namespace
