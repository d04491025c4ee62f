// Where the built norra player finds its content: from any working folder, from
// the folder it is told, or beside an installed copy; and a clear error otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_player.h"

namespace {
namespace fs = std::filesystem;

// The player with NORRA_CONTENT unset (a developer's own setting must not leak in).
std::string Player(const std::string& args) {
    return "env -u NORRA_CONTENT '" + std::string(NORRA_PLAYER_PATH) + "' " + args;
}

TEST(PlayerContent, ABuiltPlayerFindsTheSourceContentFromAnyFolder) {
    for (const char* folder : {"/", NORRA_SOURCE_DIR "/content"}) {
        auto r = RunCommand(std::string("cd '") + folder + "' && " +
                            Player("--app --seconds 1 --memory"));
        ASSERT_EQ(r.exitCode, 0) << folder << "\n" << r.output;
        EXPECT_EQ(r.output.find("missing"), std::string::npos) << folder << "\n" << r.output;
        EXPECT_NE(r.output.find("mode: app"), std::string::npos) << r.output;
    }
}

TEST(PlayerContent, AFolderThatIsNotThereIsAnErrorNamingIt) {
    TempDir dir;
    const std::string gone = dir.File("gone");
    auto r = RunCommand(Player("--seconds 1 --memory --content '" + gone + "'"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(
        r.output.find("norra: the content folder " + gone + " (from --content) does not exist"),
        std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("status:"), std::string::npos) << "the app must not start";

    r = RunCommand("NORRA_CONTENT='" + gone + "' '" + std::string(NORRA_PLAYER_PATH) +
                   "' --seconds 1 --memory");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(gone + " (from NORRA_CONTENT) does not exist"), std::string::npos)
        << r.output;

    // Told where the content is, it runs on it.
    r = RunCommand(Player("--seconds 1 --memory --content '" NORRA_SOURCE_DIR "/content'"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A copy of the program laid out as installed: bin/norra finds share/norra/content.
TEST(PlayerContent, AnInstalledCopyReadsTheContentBesideItsOwnFolder) {
    TempDir prefix;
    fs::create_directories(prefix.path / "bin");
    fs::copy_file(NORRA_PLAYER_PATH, prefix.path / "bin" / "norra");
    const std::string copy = (prefix.path / "bin" / "norra").string();

    auto r = RunCommand("cd / && env -u NORRA_CONTENT '" + copy + "' --seconds 1 --memory");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("no content folder found; looked in " +
                            (prefix.path / "share/norra/content").string() +
                            " (beside the program); name one with --content DIR or NORRA_CONTENT"),
              std::string::npos)
        << r.output;

    fs::create_directories(prefix.path / "share/norra");
    fs::create_directory_symlink(NORRA_SOURCE_DIR "/content", prefix.path / "share/norra/content");
    r = RunCommand("cd / && env -u NORRA_CONTENT '" + copy + "' --app --seconds 1 --memory");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("missing"), std::string::npos) << r.output;
}

TEST(PlayerContent, HelpNamesTheOptionAndTheVariable) {
    auto r = RunPlayer("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--content DIR"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("$NORRA_CONTENT"), std::string::npos) << r.output;
}
}  // namespace
