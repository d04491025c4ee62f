#include "platform/engine/animation/face.h"

#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"

namespace {

// A clip player on an object of a fresh runtime, playing one clip.
class ClipPlayerTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::ClipPlayer* player = rt.CreateObject("Face")->AddComponent<engine::ClipPlayer>();

    void PlayClip(float length, bool loop) {
        player->AddClip({"Clip", length, loop, {}});
        ASSERT_TRUE(player->SetClip("Clip"));
        ASSERT_TRUE(player->Play());
    }
};

TEST_F(ClipPlayerTest, ALoopingClipWrapsToTheTimeWithinItsCycle) {
    struct Case {
        float length;
        float step;
        float time;  // after the step
    };
    const Case cases[] = {
        {2.0f, 0.5f, 0.5f},
        {2.0f, 2.5f, 0.5f},
        {2.0f, 6.5f, 0.5f},
        {0.25f, 1.0f, 0.0f},
        // Far below a frame: a step must not take longer than one remainder.
        {1e-30f, 1.0f / 60.0f, -1},
        {1e-6f, 3.0f, -1},
    };
    for (const Case& c : cases) {
        PlayClip(c.length, true);
        player->Advance(c.step);
        EXPECT_TRUE(player->isPlaying()) << c.length;
        EXPECT_GE(player->time(), 0.0f) << c.length;
        EXPECT_LT(player->time(), c.length) << c.length;
        if (c.time >= 0) {
            EXPECT_NEAR(player->time(), c.time, 1e-5f) << c.length;
        }
    }
}

TEST_F(ClipPlayerTest, AOneShotClipStopsAtItsEnd) {
    PlayClip(1.0f, false);
    player->Advance(0.4f);
    EXPECT_TRUE(player->isPlaying());
    player->Advance(0.8f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 1.0f);
}

}  // namespace
