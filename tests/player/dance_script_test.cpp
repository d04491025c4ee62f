// The shipped dance example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

TEST(DanceScript, TheExampleDancesWithMusicUnderTheSwitchThenPlaysTheRoom) {
    PlayerRun r =
        RunPlayer("--memory --script " NORRA_SOURCE_DIR "/content/scripts/dance_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    auto at = [&out](const std::string& s, size_t from = 0) { return out.find(s, from); };
    // Her dance's music, held silent while sound is off and heard again after.
    const size_t playing =
        at("sound: on, device recording, playing:\n    bgmSource Music/Dance0 volume 1 loop");
    ASSERT_NE(playing, std::string::npos) << out;
    const size_t silent =
        at("sound: off, device recording, playing:\n    bgmSource Music/Dance0 volume 0 loop",
           playing);
    ASSERT_NE(silent, std::string::npos) << out;
    EXPECT_NE(at("sound: on, device recording, playing:\n    bgmSource Music/Dance0 volume 1 loop",
                 silent),
              std::string::npos);
    // The room's tracks, played in turn, then closed with the physics step put back.
    for (const char* expected :
         {"  0   built in, 191 frames at 30/s, playable",
          "  1 * built in, 191 frames at 30/s, playable", "dance: track 0 plays",
          "dance room: open, 3 tracks, track 0, dancing, frame 60/191, physics step 0.033333335 s",
          "dance: track 2 plays", "dance: the room is closed",
          "dance room: closed, 3 tracks, track 2"})
        EXPECT_NE(at(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_EQ(at("error 读取本地跳舞数据错误"), std::string::npos) << out;
    const size_t closed = at("dance room: closed, 3 tracks, track 2");
    ASSERT_NE(closed, std::string::npos);
    EXPECT_NE(at("physics step 0.02 s", closed), std::string::npos) << out;
}

}  // namespace
