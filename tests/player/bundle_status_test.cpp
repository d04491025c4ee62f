// The bundles in the norra player's status say what happened to each: a shipped
// bundle that is truncated, no bundle or missing shows as failed, with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(BundleStatus, AShippedBundleThatFailedShowsAsFailedWithTheReason) {
    const fs::path shipped = fs::path("bundles") / "streaming" / "Android" / "tofulayer";
    const auto size = fs::file_size(fs::path(NORRA_SOURCE_DIR) / "content" / shipped);
    const struct {
        const char* name;
        long keep;  // bytes of the shipped file kept; -1: all, -2: the file removed
        const char* line;
    } cases[] = {
        {"whole", -1, "    Android/tofulayer Loaded (shipped)\n"},
        // A cut file is no longer the version the table names, so it is not opened.
        {"truncated", static_cast<long>(size / 2),
         "    Android/tofulayer LoadError (shipped): its MD5 does not match the version table\n"},
        {"empty", 0,
         "    Android/tofulayer LoadError (shipped): its MD5 does not match the version table\n"},
        {"missing", -2, "    Android/tofulayer LoadError (shipped): cannot open "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path content = dir.path / "content";
        fs::copy(fs::path(NORRA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        if (c.keep == -2) fs::remove(content / shipped);
        if (c.keep >= 0) fs::resize_file(content / shipped, static_cast<uintmax_t>(c.keep));
        PlayerProcess player({"--memory", "--no-events", "--status", "--seconds", "2"},
                             {"NORRA_CONTENT=" + content.string()});
        ASSERT_TRUE(player.started());
        EXPECT_EQ(player.WaitExit(20s), 0) << player.output();
        const std::string& out = player.output();
        size_t status = out.find("status:\n");
        ASSERT_NE(status, std::string::npos) << out;
        EXPECT_NE(out.find(c.line, status), std::string::npos) << out;
        if (c.keep != -1) {
            EXPECT_NE(out.find("加载 Android/tofulayer 失败"), std::string::npos) << out;
        }
    }
}

}  // namespace
