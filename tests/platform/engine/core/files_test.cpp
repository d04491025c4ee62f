/*
 * Checks that a write replaces the whole target or leaves it alone, and that reading something
 * other than a file gives an empty optional.
 */
#include "platform/engine/core/files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {
TEST(Files, AtomicWritesReplaceWholeOrLeaveTheOldFile) {
    TempDir dir;
    // Nothing here makes "sub", so the write has to create the parent folder.
    auto file = dir.path / "sub" / "data.bin";
    std::string error;
    // The length is passed because of the zero byte: without it the string would end after
    // "first".
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string("first\0x", 7), &error)) << error;
    EXPECT_EQ(engine::ReadFile(file), std::string("first\0x", 7));
    ASSERT_TRUE(engine::WriteFileAtomic(file, "second", &error));
    EXPECT_EQ(engine::ReadFile(file), "second");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    // A target that cannot be replaced (a folder) fails and leaves what was there.
    auto blocked = dir.path / "blocked";
    std::filesystem::create_directories(blocked / "inner");
    EXPECT_FALSE(engine::WriteFileAtomic(blocked, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inner"));
    // A failed write must clear away its temporary file too.
    EXPECT_FALSE(std::filesystem::exists(blocked.string() + ".tmp"));
}

TEST(Files, ReadingWhatIsNotAFileGivesNothing) {
    TempDir dir;
    EXPECT_FALSE(engine::ReadFile(dir.path / "missing").has_value());
    EXPECT_FALSE(engine::ReadFile(dir.path).has_value());
}
}  // namespace
