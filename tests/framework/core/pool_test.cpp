#include "framework/core/pool.h"

#include <gtest/gtest.h>

#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {
struct Line : Pool<Line> {
    std::string text;
    int resets = 0;
    void Reset() override {
        text.clear();
        ++resets;
    }
};
struct Other : Pool<Other> {
    void Reset() override {}
};

class ObjectPool : public ::testing::Test {
  protected:
    ObjectPool() { MLog::SetLogger(true, true, true); }
    engine::Runtime rt;  // a fresh app instance starts with empty pools
    engine::LogCapture logs;
};

TEST_F(ObjectPool, GetMakesWhenEmptyAndPutRecordsComeBackResetLastInFirstOut) {
    auto a = Line::Get();
    auto b = Line::Get();
    ASSERT_NE(a, b);
    a->text = "a";
    b->text = "b";
    Line::Put(a);
    Line::Put(b);
    EXPECT_EQ(b->resets, 1);
    EXPECT_EQ(b->text, "");
    EXPECT_EQ(Line::Get(), b);
    EXPECT_EQ(Line::Get(), a);
    EXPECT_NE(Line::Get(), a);  // empty again: a new one
}

TEST_F(ObjectPool, ReleasePutsTheRecordItselfBack) {
    auto a = Line::Get();
    Line* raw = a.get();
    a->text = "x";
    a->Release();
    a.reset();  // the pool keeps it alive
    auto again = Line::Get();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->text, "");
}

TEST_F(ObjectPool, PoolsOfDifferentTypesAreSeparate) {
    Line::Put(Line::Get());
    EXPECT_EQ(Line::SpareCount(), 1u);
    EXPECT_EQ(Other::SpareCount(), 0u);
    auto o = Other::Get();
    EXPECT_NE(o, nullptr);
    EXPECT_EQ(Line::SpareCount(), 1u);
}

TEST_F(ObjectPool, FreshAppInstanceStartsEmptyAndDroppedRecordsAreFreed) {
    std::weak_ptr<Line> dropped;
    {
        auto a = Line::Get();
        dropped = a;
    }
    EXPECT_TRUE(dropped.expired());  // dropping the pointer frees the record
    Line::Put(Line::Get());
    EXPECT_EQ(Line::SpareCount(), 1u);
    engine::Runtime again;
    EXPECT_EQ(Line::SpareCount(), 0u);
}

TEST_F(ObjectPool, BadPutAndReleaseLogAndKeepThePoolIntact) {
    Line::Put(nullptr);
    Line onStack;
    onStack.Release();
    EXPECT_EQ(Line::SpareCount(), 0u);
    EXPECT_TRUE(logs.Contains("Line>.Put: no record given"));
    EXPECT_TRUE(logs.Contains("Line>.Release: record not held by a pointer"));
}

TEST_F(ObjectPool, SampleRecordLogsWhenItIsReset) {
    auto t = TestPool::Get();
    t->name = "n";
    TestPool::Put(t);
    EXPECT_TRUE(logs.Contains("回收完成"));
}
}  // namespace
