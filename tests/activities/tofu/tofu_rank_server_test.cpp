// The ranking against a norra-server on a loopback port: a run's score uploaded
// with the chat user record, then shown as the user's own row with its medal.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/chat/server_process.h"

namespace {

using namespace std::chrono_literals;

TEST(TofuRankServer, AnUploadedScoreShowsAsTheUsersOwnRankedRow) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0) << server.process->output();
    const std::string script = dir.File("rank.norra");
    std::ofstream(script) << "chat open\nwait 4\n"
                             "press AppLayer/UIManager/Canvas/MainUI/root/MoodValue/TofuBtn\n"
                             "wait 0.5\ntofu start\nwait 2\ntofu tap\nwait 2\ntofu tap\nwait 8\n"
                             "tofu post\ntofu rank\n";
    PlayerProcess p({"--app", "--data", dir.File("p"), "--servers", server.url(), "--no-events",
                     "--script", script});
    ASSERT_EQ(p.WaitExit(90s), 0) << p.output();
    const std::string& out = p.output();
    EXPECT_NE(out.find("sssss上传分数:{\"ok\":true}"), std::string::npos) << out;
    EXPECT_NE(out.find("tofu ranking: 1 row(s)\n  1 Guest 2 medal (you)"), std::string::npos)
        << out;
}

}  // namespace
