/*
 * Checks globals that start over with each new engine::Runtime. The tests fill a slot under one
 * runtime, construct a second and look at the slot again; PerRuntime holds a value, while
 * PerRuntimeShared hands out shared pointers to an object made on demand. The slots are static and
 * outlive a test, so each test constructs a runtime before it uses them.
 */
#include "platform/engine/core/per_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/runtime.h"

namespace {

engine::PerRuntime<int> g_count = 7;
engine::PerRuntime<std::string> g_name = "start";
engine::PerRuntime<std::map<int, std::string>> g_table;
engine::PerRuntime<std::atomic<bool>> g_flag{true};
engine::PerRuntime<std::unique_ptr<int>> g_owned;

// This slot is built at the first call, when a runtime already exists, and must still be reset by
// the next one.
std::vector<std::string>& Made() {
    static engine::PerRuntime<std::vector<std::string>> made;
    return made;
}

TEST(PerRuntime, EachNewRuntimeStartsOverAtTheValueItWasMadeWith) {
    engine::Runtime first;
    g_count = 3;
    ++*g_count;
    g_name = "changed";
    (*g_table)[1] = "one";
    g_flag = false;
    g_owned = std::make_unique<int>(5);
    Made().push_back("x");
    EXPECT_EQ(*g_count, 4);
    EXPECT_EQ(*g_name, "changed");

    // The first runtime is still alive here: constructing another one causes the reset, not the
    // end of the old one.
    engine::Runtime second;
    EXPECT_EQ(*g_count, 7);
    EXPECT_EQ(*g_name, "start");
    EXPECT_TRUE(g_table->empty());
    EXPECT_TRUE(g_flag->load());
    EXPECT_EQ(*g_owned, nullptr);
    EXPECT_TRUE(Made().empty());
}

TEST(PerRuntime, AValueMadeWithoutOneStartsFreshNotAsACopyOfTheFirstInstance) {
    // A default-made value is rebuilt on reset, so a pointer handed out by the old
    // instance never reaches the new one.
    engine::Runtime first;
    // Watches the int without owning it, so it expires once the slot lets go.
    std::weak_ptr<int> old;
    {
        static engine::PerRuntime<std::shared_ptr<int>> shared;
        *shared = std::make_shared<int>(1);
        old = *shared;
        engine::Runtime second;
        EXPECT_EQ(*shared, nullptr);
    }
    EXPECT_TRUE(old.expired());
}

struct CallsBack {
    std::function<void()> onGone;
    ~CallsBack() {
        if (onGone) onGone();
    }
};

TEST(PerRuntimeShared, ANewRuntimeReleasesTheOldObjectOutsideTheLock) {
    static engine::PerRuntimeShared<CallsBack> slot;
    engine::Runtime first;
    bool reached = false;
    auto made = slot.GetOrMake([] { return std::make_shared<CallsBack>(); });
    // Its destructor reaches the slot again, as a worker that is still running
    // would; under the lock this would never return.
    made->onGone = [&reached] { reached = slot.Get() == nullptr; };
    // Leaves the slot as the last owner; with this reference still held, the new runtime would not
    // destroy the object and reached would stay false.
    made.reset();
    engine::Runtime second;
    EXPECT_TRUE(reached);
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(PerRuntimeShared, TheSlotIsMadeOnceAndExchangedWhole) {
    static engine::PerRuntimeShared<int> slot;
    engine::Runtime rt;
    int makes = 0;
    // Stores its call count in the object, so a second make would show up as 2.
    auto make = [&makes] {
        ++makes;
        return std::make_shared<int>(makes);
    };
    EXPECT_EQ(*slot.GetOrMake(make), 1);
    EXPECT_EQ(*slot.GetOrMake(make), 1);
    auto old = slot.Exchange(std::make_shared<int>(9));
    EXPECT_EQ(*old, 1);
    EXPECT_EQ(*slot.Get(), 9);
}

}  // namespace
