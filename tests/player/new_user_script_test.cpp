// The shipped example of a new user who only taps screen points and types: run
// through the norra player on a fresh data folder against a norra-server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/player_process.h"
#include "tests/tools/chat/server_process.h"

namespace {

TEST(NewUserScript, TapsAloneFinishTheTutorialReachHerTheMiniGameAndTheChat) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0);
    PlayerProcess p({"--app", "--quiet", "--data", dir.File("user"), "--servers", server.url(),
                     "--script", NORRA_SOURCE_DIR "/content/scripts/new_user_demo.norra"});
    ASSERT_EQ(p.WaitExit(std::chrono::seconds(90)), 0) << p.output();
    const std::string out = p.output();
    size_t at = 0;
    for (const char* expected : {
             "tutorial: step LuckySkin, 0 more, points at (960, 840)",
             // the tap beside the heart changed nothing
             "tutorial: step LuckySkin, 0 more, points at (960, 840)",
             "tutorial: complete",
             "stored isGuideAllBool = \"True\" (string)",
             "character: state AttackHead",
             "chat: in \"Global\"",
             "chat: (me) \"Mia\": \"Hello from a new user\"",
             "tofu: TofuPlayingUI",
         }) {
        const size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
    // At least three points in the mini-game.
    const size_t score = out.find("score ", out.rfind("tofu: "));
    ASSERT_NE(score, std::string::npos) << out;
    EXPECT_GE(std::stoi(out.substr(score + 6)), 3) << out;
}

}  // namespace
