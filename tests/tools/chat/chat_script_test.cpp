// The shipped chat example, run through the norra player against a norra-server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/tools/chat/server_process.h"

namespace {

TEST(ChatScript, TheExampleChatsInAGroupAndWithHer) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0);
    PlayerProcess p({"--app", "--memory", "--quiet", "--servers", server.url(), "--script",
                     NORRA_SOURCE_DIR "/content/scripts/chat_demo.norra"});
    ASSERT_EQ(p.WaitExit(std::chrono::seconds(60)), 0) << p.output();
    for (const char* expected : {
             "chat: lobby open; area room \"English\"; the rooms are open",
             "chat: in \"Global\" (@TGS#aOKXA6QHS)",
             "chat: (me) \"Mia #7\": \"Hello everyone & good morning\" [head 5, score 0]",
             "chat: entry by ad: the ad is asked for; the room opens when it pays out",
             "chat: in \"Norra\" (@TGS#Norra)",
             "chat: \"Norra\": \"Hi! I heard you say: 你好\" [head ai, score 0]",
             "chat: \"Norra\": \"Hi! I heard you say: What is the weather like?\" [head ai",
             "her bubble: \"Hi! I heard you say: Do you like music?\"",
         })
        EXPECT_NE(p.output().find(expected), std::string::npos) << expected << "\n" << p.output();
    // The ad paid out, so the world room opened again after the entry by ad: the line said
    // there is taken, and the room's history holds the line said before.
    const std::string& out = p.output();
    const size_t byAd = out.find("chat: entry by ad");
    ASSERT_NE(byAd, std::string::npos);
    const size_t said = out.find("chat: (me) \"Mia #7\": \"Back in through the ad\"", byAd);
    EXPECT_NE(said, std::string::npos) << out;
    const size_t lines = out.find(" line(s) in \"Global\"", byAd);
    ASSERT_NE(lines, std::string::npos) << out;
    EXPECT_NE(out.find("\"Hello everyone & good morning\"", lines), std::string::npos) << out;
    EXPECT_EQ(out.find("chat: 0 line(s)", byAd), std::string::npos) << out;
}

}  // namespace

namespace {

// Rooms are entered as a finger enters them: through the lobby's buttons and the entry
// screen, and out of a room by its return button before the next.
TEST(ChatScript, RoomsAreEnteredByTheLobbysButtonsAndLeftByTheRoomsReturn) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0);
    const std::string script = dir.File("rooms.norra");
    std::ofstream(script) << "chat enter world\n"
                             "chat open\n"
                             "chat enter world\n"
                             "chat name Zoe\n"
                             "chat enter world\n"
                             "chat enter norra\n"
                             "screens\n"
                             "chat close\n"
                             "screens\n";
    PlayerProcess p(
        {"--app", "--memory", "--quiet", "--servers", server.url(), "--script", script});
    // The two refused entries are failed commands.
    ASSERT_EQ(p.WaitExit(std::chrono::seconds(60)), 1) << p.output();
    const std::string& out = p.output();
    size_t at = 0;
    for (const char* expected : {
             // no lobby, no room
             "chat enter: the lobby is not open (chat open first)",
             "chat: lobby open",
             // the entry screen refuses an empty name and stays open
             "chat enter: the entry screen stays open: \"Please enter your name!\"",
             "chat: in \"Global\"",
             // from the world room to hers: the world room closed first
             "chat: in \"Norra\"",
             "open screens: Shop, Main, AddGoldEffect, ChatUI, ChatCheckUI\n",
             "chat: lobby closed",
             "open screens: Shop, Main, AddGoldEffect\n",
         }) {
        const size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
}

}  // namespace
