// The shipped example of a new user who only taps screen points and types: run
// through the norra player on a fresh data folder against a norra-server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/tools/chat/server_process.h"

namespace {

TEST(NewUserScript, TapsAloneFinishTheTutorialReachHerTheMiniGameAndTheChat) {
    // Everything is reached by the finger: no command opens the chat, names the user,
    // joins a room, asks for her menu or acts for a tap.
    {
        std::ifstream script(NORRA_SOURCE_DIR "/content/scripts/new_user_demo.norra");
        ASSERT_TRUE(script) << "the example is missing";
        for (std::string line; std::getline(script, line);) {
            for (const char* shortcut :
                 {"chat open", "chat name", "chat enter", "chat head", "chat say", "guide tap",
                  "lucky heart", "tofu tap", "show ", "press ", "bubble-press"})
                EXPECT_NE(line.rfind(shortcut, 0), 0u) << line;
            EXPECT_NE(line, "menu");
        }
    }
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0);
    // The seed the example's count of heart taps was written for.
    PlayerProcess p({"--app", "--quiet", "--data", dir.File("user"), "--servers", server.url(),
                     "--seed", "4", "--script",
                     NORRA_SOURCE_DIR "/content/scripts/new_user_demo.norra"});
    ASSERT_EQ(p.WaitExit(std::chrono::seconds(120)), 0) << p.output();
    const std::string out = p.output();
    size_t at = 0;
    for (const char* expected : {
             "tutorial: step LuckySkin, 0 more, points at (960, 840)",
             // the tap beside the heart changed nothing
             "tutorial: step LuckySkin, 0 more, points at (960, 840)",
             "tutorial: complete",
             "stored isGuideAllBool = \"True\" (string)",
             "character: state AttackHead",
             // the chances spent by the editor's save and the heart, then her menu
             "lucky chances: 9,",
             "lucky chances: 0,",
             "  ChatBtn at (720, 1750)",
             "open screens: Shop, Main, AddGoldEffect, ChatCheckUI",
             // the world room, entered by the lobby's and the entry screen's taps
             "chat: 0 line(s) in \"Global\"",
             "chat: (me) \"Mia\": \"Hello from a new user\"",
             "tofu: TofuPlayingUI",
             // her animated copy stands in the game
             "her copy in the game: animation ",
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

// With her menu over her head, opening the chat is a finger on the menu's chat
// button: the tap closes the menu and opens the lobby.
TEST(NewUserScript, ChatOpensTheLobbyByATapOnHerMenusChatButton) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0);
    std::ofstream(dir.File("menu.norra"))
        << "set-wallpaper on\nwait 4\ntap-at 960 840\nwait 8\nmenu\nwait 1\nstatus\n"
           "chat open\nwait 1\nstatus\n";
    PlayerProcess p({"--app", "--quiet", "--data", dir.File("user"), "--servers", server.url(),
                     "--script", dir.File("menu.norra")});
    ASSERT_EQ(p.WaitExit(std::chrono::seconds(60)), 0) << p.output();
    const std::string out = p.output();
    const size_t menu = out.find("bubble: main-buttons menu");
    ASSERT_NE(menu, std::string::npos) << out;
    const size_t lobby = out.find("chat: lobby open", menu);
    ASSERT_NE(lobby, std::string::npos) << out;
    EXPECT_EQ(out.find("nothing took the tap", menu), std::string::npos) << out;
    const size_t after = out.find("bubble: ", lobby);
    ASSERT_NE(after, std::string::npos) << out;
    EXPECT_EQ(out.compare(after, 14, "bubble: hidden"), 0) << out.substr(after, 80);
    EXPECT_NE(out.find("ChatCheckUI", after), std::string::npos) << out;
}

}  // namespace
