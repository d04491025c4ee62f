// The shipped placement example, run through the norra player as CI runs it: its
// pictures are whole PNG files of the screen's size that show something.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/engine/core/files.h"
#include "platform/engine/rendering/png.h"
#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;
};

Picture Decode(const std::string& path) {
    Picture p;
    auto bytes = engine::ReadFile(path);
    std::string error;
    EXPECT_TRUE(bytes.has_value()) << path;
    if (bytes) {
        EXPECT_TRUE(engine::DecodePng(*bytes, &p.width, &p.height, &p.pixels, &error))
            << path << ": " << error;
    }
    return p;
}

size_t Colours(const Picture& p) {
    std::set<uint32_t> seen;
    for (auto c : p.pixels) seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    return seen.size();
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
          "no camera at \"NoSuchCamera\"", "no camera draws the screen", "8 command(s) failed"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
    // Without the app's scene no camera draws the screen: no picture passes for one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("blocker/shot.png")));
}

}  // namespace
