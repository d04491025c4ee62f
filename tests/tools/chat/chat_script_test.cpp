// The shipped chat example, run through the norra player against a norra-server.
#include <gtest/gtest.h>

#include <chrono>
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
    // The ad paid out, so the world room opened again after the entry by ad.
    const size_t byAd = p.output().find("chat: entry by ad");
    ASSERT_NE(byAd, std::string::npos);
    EXPECT_NE(p.output().find(" line(s) in \"Global\"", byAd), std::string::npos) << p.output();
}

}  // namespace
