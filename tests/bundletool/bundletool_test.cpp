// The norra-bundle tool as a user runs it: where it reads and where it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/files.h"
#include "tests/support/run_player.h"

namespace {
namespace fs = std::filesystem;

// NORRA_SOURCE_DIR must expand to a string literal, because it is joined to "/content" at compile
// time.
const std::string kContent = NORRA_SOURCE_DIR "/content";

// env -u removes a NORRA_CONTENT inherited from the test run, which could otherwise decide the
// folder. The arguments go into the shell line as they are, so a caller quotes its own paths.
std::string Tool(const std::string& args) {
    return "env -u NORRA_CONTENT '" + std::string(NORRA_BUNDLE_PATH) + "' " + args;
}

TEST(BundleTool, BuildWithoutAnOutputFolderWritesIntoTheCurrentFolder) {
    TempDir here;
    auto r = RunCommand("cd '" + here.path.string() + "' && " + Tool("build"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The committed files are up to date, so what it wrote here is the same.
    for (const char* file : {"resources/version.txt", "bundles/streaming/Android/tofulayer"}) {
        // The read is asserted first, so the comparison cannot pass on two failed reads.
        auto wrote = engine::ReadFile(here.path / file);
        ASSERT_TRUE(wrote) << file << " not written into the current folder\n" << r.output;
        EXPECT_EQ(wrote, engine::ReadFile(fs::path(kContent) / file)) << file;
    }
    EXPECT_NE(r.output.find((here.path / "bundles/streaming/Android/tofulayer").string()),
              std::string::npos)
        << r.output;

    // With both folders named and no cd, the second argument alone decides where the result goes.
    TempDir out;
    r = RunCommand(Tool("build '" + kContent + "' '" + out.path.string() + "'"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(out.path / "resources/version.txt"));
}

// A changed description makes check fail with a command that, run as printed,
// brings the content folder up to date.
TEST(BundleTool, CheckNamesTheBuildThatBringsTheFolderUpToDate) {
    TempDir dir;
    const fs::path copy = dir.path / "content";
    // The test edits a copy, so the committed content stays as it is.
    fs::copy(kContent, copy, fs::copy_options::recursive);
    EXPECT_EQ(RunCommand(Tool("check '" + copy.string() + "'")).exitCode, 0);

    // copy_file without options refuses an existing target, so the old picture has to go first.
    fs::remove(copy / "bundles/src/pictures/background1.png");
    fs::copy_file(copy / "bundles/src/pictures/background0.png",
                  copy / "bundles/src/pictures/background1.png");
    auto r = RunCommand(Tool("check '" + copy.string() + "'"));
    // Stale content gives 1, while a missing folder or bad arguments give 2 in the test below.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::string hint = "run: norra-bundle build " + copy.string() + " " + copy.string();
    ASSERT_NE(r.output.find(hint), std::string::npos) << r.output;

    r = RunCommand(Tool("build '" + copy.string() + "' '" + copy.string() + "'"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = RunCommand(Tool("check '" + copy.string() + "'"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(BundleTool, AContentFolderThatIsNotThereIsAnErrorNamingIt) {
    TempDir dir;
    // This command bypasses Tool, which would unset the very variable under test.
    auto r = RunCommand("NORRA_CONTENT='" + dir.File("gone") + "' '" +
                        std::string(NORRA_BUNDLE_PATH) + "' check");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(dir.File("gone") + " (from NORRA_CONTENT) does not exist"),
              std::string::npos)
        << r.output;
    // Three folders are too many for build and end in the same exit code as the missing folder.
    EXPECT_EQ(RunCommand(Tool("build a b c")).exitCode, 2);
}
}  // namespace
