#include "framework/data/data_util.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

class DataUtilLayout : public ::testing::Test {
  protected:
    std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    engine::Runtime rt{engine::Runtime::Options{.prefs = store}};
};

TEST_F(DataUtilLayout, DerivedKeysLandWhereStoredDataExpectsThem) {
    DataUtil::SetBool("K", true);
    DataUtil::SetIntList("L", {4, 5});
    DataUtil::SetStringList("S", {"x"});
    DataUtil::SetBoolList("B", {true, false});
    DataUtil::SetIntArray("IA", {7});
    DataUtil::SetFloatArray("FA", {1.5f});
    DataUtil::SetStringArray("SA", {"y"});
    DataUtil::SetVector2("V2", {1, 2});
    DataUtil::SetVector3("V3", {1, 2, 3});
    DataUtil::SetQuaternion("Q", {1, 2, 3, 4});

    using V = engine::PrefValue;
    const std::vector<std::pair<std::string, V>> expected = {
        {"KBool", V(std::string("True"))},
        {"LIntList", V(2)},
        {"LIntList0", V(4)},
        {"LIntList1", V(5)},
        {"SStringList", V(1)},
        {"SStringList0", V(std::string("x"))},
        {"BBoolList", V(2)},
        {"BBoolList0Bool", V(std::string("True"))},
        {"BBoolList1Bool", V(std::string("False"))},
        {"IAIntArray", V(1)},
        {"IAIntArray0", V(7)},
        {"FAFloatArray", V(1)},
        {"FAFloatArray0", V(1.5f)},
        {"SAStringArray", V(1)},
        {"SAStringArray0", V(std::string("y"))},
        {"V2Vector2X", V(1.0f)},
        {"V2Vector2Y", V(2.0f)},
        {"V3Vector3X", V(1.0f)},
        {"V3Vector3Y", V(2.0f)},
        {"V3Vector3Z", V(3.0f)},
        {"QQuaternionX", V(1.0f)},
        {"QQuaternionY", V(2.0f)},
        {"QQuaternionZ", V(3.0f)},
        {"QQuaternionW", V(4.0f)},
    };
    for (auto& [key, value] : expected) {
        auto got = store->Get(key);
        ASSERT_TRUE(got.has_value()) << key;
        EXPECT_EQ(*got, value) << key;
    }
    EXPECT_EQ(store->Keys().size(), expected.size()) << "no stray keys";
    EXPECT_EQ(DataUtil::GetBoolList("B"), (std::vector<bool>{true, false}));
    EXPECT_EQ(DataUtil::GetQuaternion("Q"), (engine::Quaternion{1, 2, 3, 4}));
}

TEST_F(DataUtilLayout, AShorterListLeavesOldElementsBehindTheCount) {
    DataUtil::SetIntList("L", {1, 2, 3});
    DataUtil::SetIntList("L", {9});
    EXPECT_EQ(DataUtil::GetIntList("L"), std::vector<int>{9});
    EXPECT_TRUE(store->HasKey("LIntList1"));
    EXPECT_TRUE(store->HasKey("LIntList2"));
}

TEST_F(DataUtilLayout, MissingValuesReadAsTheirDefaults) {
    EXPECT_TRUE(DataUtil::GetIntList("none").empty());
    EXPECT_EQ(DataUtil::GetIntArray("none"), std::vector<int>{0});
    EXPECT_EQ(DataUtil::GetFloatArray("none"), std::vector<float>{0.0f});
    EXPECT_EQ(DataUtil::GetStringArray("none"), std::vector<std::string>{""});
    EXPECT_EQ(DataUtil::GetInt("none", 7), 7);
    EXPECT_EQ(DataUtil::GetVector3("none", {1, 2, 3}), (engine::Vector3{1, 2, 3}));
    // A value of another type reads as missing.
    DataUtil::SetString("text", "5");
    EXPECT_EQ(DataUtil::GetInt("text", -1), -1);
}

// A damaged store can hold any count; each item is a key of its own, so a count the
// store cannot hold reads as missing (instead of looping over absent items).
TEST_F(DataUtilLayout, ACountTheStoreCannotHoldReadsAsMissing) {
    MLog::SetLogger(true, true, true);
    struct Case {
        const char* countKey;
        std::function<size_t()> read;  // the items read
        size_t missingSize;            // what a missing sequence reads as
    };
    const Case cases[] = {
        {"LIntList", [] { return DataUtil::GetIntList("L").size(); }, 0},
        {"LStringList", [] { return DataUtil::GetStringList("L").size(); }, 0},
        {"LBoolList", [] { return DataUtil::GetBoolList("L").size(); }, 0},
        {"LIntArray", [] { return DataUtil::GetIntArray("L").size(); }, 1},
        {"LFloatArray", [] { return DataUtil::GetFloatArray("L").size(); }, 1},
        {"LStringArray", [] { return DataUtil::GetStringArray("L").size(); }, 1},
    };
    for (const Case& c : cases) {
        store->DeleteAll();
        store->SetInt(c.countKey, 5'000'000);
        store->SetInt(std::string(c.countKey) + "0", 1);
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.missingSize) << c.countKey;
        EXPECT_EQ(log.Count(std::string("unreadable ") + c.countKey + " 5000000"), 1) << c.countKey;
        EXPECT_TRUE(store->HasKey(std::string(c.countKey) + "0")) << "items are left in place";
    }
    // A sequence alone in the store has one key more than items: it reads whole.
    store->DeleteAll();
    DataUtil::SetIntList("L", {1, 2, 3});
    EXPECT_EQ(DataUtil::GetIntList("L"), (std::vector<int>{1, 2, 3}));
    store->DeleteAll();
    DataUtil::SetStringArray("L", {"a", "b"});
    EXPECT_EQ(DataUtil::GetStringArray("L"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DataUtilLayout, BoolParsingFollowsTheTwoForms) {
    MLog::SetLogger(true, true, true);
    engine::LogCapture log;
    EXPECT_FALSE(DataUtil::GetBool("never"));
    EXPECT_TRUE(log.Contains("neverBool"));
    EXPECT_TRUE(DataUtil::GetBool("never", true));
    store->SetString("caseBool", "  tRUE ");
    EXPECT_TRUE(DataUtil::GetBool("case"));
    store->SetString("badBool", "yes");
    EXPECT_FALSE(DataUtil::GetBool("bad"));
    EXPECT_THROW(DataUtil::GetBool("bad", false), std::invalid_argument);
    DataUtil::ClearDatas();
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(DataUtilLayout, AMissingBoolIsNoParseFailureAndABadTextIsOne) {
    MLog::SetLogger(true, true, true);
    engine::LogCapture log;
    EXPECT_FALSE(DataUtil::GetBool("never"));
    EXPECT_FALSE(log.Contains("not recognized")) << "nothing was stored, so nothing failed";
    EXPECT_EQ(log.Count("neverBool"), 1);
    store->SetString("badBool", "");
    EXPECT_FALSE(DataUtil::GetBool("bad"));
    EXPECT_TRUE(log.Contains("String '' was not recognized as a valid Boolean. (badBool)"));
}

TEST_F(DataUtilLayout, TheTolerantBoolReadGivesTheDefaultForTextThatDoesNotParse) {
    struct Case {
        const char* stored;  // nullptr: the key is missing
        bool defaultValue;
        bool expected;
        int warnings;
    };
    const Case cases[] = {
        {nullptr, true, true, 0},    {nullptr, false, false, 0}, {"True", false, true, 0},
        {" false ", true, false, 0}, {"yes", true, true, 1},     {"", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        DataUtil::ClearDatas();
        if (c.stored) store->SetString("flagBool", c.stored);
        engine::LogCapture log;
        EXPECT_EQ(DataUtil::GetBoolOrDefault("flag", c.defaultValue), c.expected);
        EXPECT_EQ(DataUtil::GetBoolOrDefault("flag", c.defaultValue), c.expected);
        EXPECT_EQ(log.Count("flagBool"), c.warnings) << "one line per key and text, not per read";
        // Nothing is rewritten: the stored text stays as it was.
        if (c.stored)
            EXPECT_EQ(DataUtil::GetString("flagBool"), c.stored);
        else
            EXPECT_FALSE(DataUtil::HasKey("flagBool"));
    }
    // Another bad text under the same key is reported again.
    store->SetString("flagBool", "maybe");
    engine::LogCapture log;
    EXPECT_FALSE(DataUtil::GetBoolOrDefault("flag", false));
    EXPECT_TRUE(log.Contains("'maybe'"));
}

TEST(PreferenceStore, ValuesWrittenByOneAppInstanceAreReadByTheNext) {
    TempDir dir;
    std::string error;
    {
        auto store = engine::SqlitePrefStore::Open(dir.File("prefs.db"), &error);
        ASSERT_TRUE(store) << error;
        engine::Runtime rt{engine::Runtime::Options{.prefs = store}};
        DataUtil::SetInt("gold", 250);
        DataUtil::SetFloat("f", 0.1f);
        DataUtil::SetString("s", "naïve \"quoted\" ' text");
        DataUtil::SetIntList("ids", {3, 1});
        DataUtil::SetBool("flag", true);
        rt.Step(0.016f);
        DataUtil::DeleteKey("s");
        DataUtil::SetString("s2", "kept");
        rt.Step(0.016f);
    }
    auto store = engine::SqlitePrefStore::Open(dir.File("prefs.db"), &error);
    ASSERT_TRUE(store) << error;
    engine::Runtime rt{engine::Runtime::Options{.prefs = store}};
    EXPECT_EQ(DataUtil::GetInt("gold"), 250);
    EXPECT_EQ(DataUtil::GetFloat("f"), 0.1f);
    EXPECT_FALSE(DataUtil::HasKey("s"));
    EXPECT_EQ(DataUtil::GetString("s2"), "kept");
    EXPECT_EQ(DataUtil::GetIntList("ids"), (std::vector<int>{3, 1}));
    EXPECT_TRUE(DataUtil::GetBool("flag"));
}

TEST(PreferenceStore, AProcessKilledWhileWritingLeavesEveryCompletedFrame) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The writer says when its first frame is committed, so a busy machine cannot kill it
    // before it wrote anything.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::string error;
        auto store = engine::SqlitePrefStore::Open(path, &error);
        if (!store) _exit(3);
        engine::Runtime rt{engine::Runtime::Options{.prefs = store}};
        // Each frame writes the same number to many keys; a torn frame would mix numbers.
        for (int frame = 1;; ++frame) {
            for (int k = 0; k < 50; ++k) DataUtil::SetInt("k" + std::to_string(k), frame);
            DataUtil::SetInt("frame", frame);
            rt.Step(0.016f);
            if (frame == 1) {
                const char one = 1;
                if (write(ready[1], &one, 1) != 1) _exit(4);
                close(ready[1]);
            }
        }
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1) << "the writer ended before its first frame";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

    std::string error;
    auto store = engine::SqlitePrefStore::Open(path, &error);
    ASSERT_TRUE(store) << error;
    int frame = store->GetInt("frame", -1);
    EXPECT_GT(frame, 0);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(store->GetInt("k" + std::to_string(k), -1), frame) << k;
}

TEST(PreferenceStore, ABadFolderIsAClearErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(engine::SqlitePrefStore::Open("/nonexistent-folder/x/prefs.db", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x/prefs.db"), std::string::npos) << error;
    TempDir dir;
    // A folder where the file should be.
    std::filesystem::create_directories(dir.path / "prefs.db");
    error.clear();
    EXPECT_FALSE(engine::SqlitePrefStore::Open(dir.File("prefs.db"), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
