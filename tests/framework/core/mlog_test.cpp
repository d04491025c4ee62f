#include "framework/core/mlog.h"

#include <gtest/gtest.h>

#include "framework/core/enum_extend.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

TEST(MLogTest, WritesNothingUntilSwitchedOnAndEachSwitchGatesItsLevel) {
    engine::Runtime rt;
    engine::LogCapture log;
    MLog::Log("a");
    MLog::Warn("b");
    MLog::Error("c");
    EXPECT_TRUE(log.lines().empty());
    MLog::SetLogger(true, false, true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "设置Logger Log:True,Warn:False,Error:True");
    MLog::Log("x {0} {1} {0}", 1, true);
    MLog::Warn("w");
    MLog::Error("e {0}", "z");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1].text, "x 1 True 1");
    EXPECT_EQ(log.lines()[2].text, "e z");
    EXPECT_EQ(log.lines()[2].level, engine::LogLevel::Error);
    // The engine's own switch silences everything.
    engine::Log::SetEnabled(false);
    MLog::Log("hidden");
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(SmallHelpers, EnumExtendAndFloatLerp) {
    EXPECT_EQ(EnumExtend::Int("DanceAnim"), SkinTypeEnum::DanceAnim);
    EXPECT_THROW(EnumExtend::Int("danceanim"), std::invalid_argument);
    EXPECT_EQ(EnumExtend::Int(SkinTypeEnum::Pet), 7);
    EXPECT_FLOAT_EQ(FloatLerp::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(FloatLerp::Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(FloatLerp::Lerp(2, 4, -1), 2);
}
}  // namespace
