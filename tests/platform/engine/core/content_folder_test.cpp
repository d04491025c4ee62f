/*
 * Checks how a program settles on its content folder: first the search through a named folder, the
 * environment, the path beside the program and a pointer file, then the default that a runtime
 * falls back on. The fixture lays out a temporary folder tree, a test writes the pointer file
 * where it needs one, and FindContentFolder gets its inputs as arguments. A search is judged by
 * the folder it returns, its error text and the list of places it looked at. The last test needs
 * no tree, but it changes a default shared by the whole process and puts it back at its end.
 */
#include "platform/engine/core/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// An installed tree (prefix/bin beside prefix/share/norra/content), a build folder
// whose pointer file names the source content, and two folders a user may name.
struct ContentTrees : ::testing::Test {
    // gtest builds a new fixture object for each test, so these folders are made afresh each time.
    // Names such as "missing", "gone" and "nowhere" are left out on purpose: tests use them for
    // folders that do not exist.
    ContentTrees() {
        for (const char* d : {"prefix/bin", "prefix/share/norra/content", "build", "src/content",
                              "mine", "env", "bare"})
            fs::create_directories(dir.path / d);
    }
    // Results are compared with this text as strings, so the search has to return paths with ".."
    // already resolved: "../src/content" read from build must come out as src/content under the
    // temporary root.
    std::string P(const std::string& rel) const { return (dir.path / rel).string(); }
    // Opening the stream truncates the file, so a second call within a test replaces the first
    // text. The unnamed stream closes at the end of the statement, which puts the text on disk
    // before the search reads it.
    void Pointer(const std::string& text) const {
        std::ofstream(dir.path / "build" / engine::kContentPathFile) << text;
    }
    TempDir dir;
};

TEST_F(ContentTrees, TheFirstPlaceThatExistsIsTakenInItsOrder) {
    Pointer("../src/content\n");
    struct Case {
        const char* what;
        std::string given, env, programDir, beside, want;
    };
    // Relative to the program's folder: from prefix/bin it leads to prefix/share/norra/content.
    const std::string installed = "../share/norra/content";
    // An empty string means that place was not given. In the fourth row the installed path leads
    // to share/norra/content beside build, which the tree lacks, so the search goes on to the
    // pointer file.
    const Case cases[] = {
        {"a named folder beats the rest", P("mine"), P("env"), P("prefix/bin"), installed,
         P("mine")},
        {"the environment beats the program's folder", "", P("env"), P("prefix/bin"), installed,
         P("env")},
        {"an installed program finds share/ beside bin/", "", "", P("prefix/bin"), installed,
         P("prefix/share/norra/content")},
        {"a built program follows its pointer file", "", "", P("build"), installed,
         P("src/content")},
        {"without an installed path the pointer file is read", "", "", P("build"), "",
         P("src/content")},
    };
    for (const auto& c : cases) {
        auto found = engine::FindContentFolder({c.given, c.env, c.programDir, c.beside});
        EXPECT_EQ(found.folder, c.want) << c.what << "\n" << found.error;
        EXPECT_TRUE(found.error.empty()) << c.what;
    }
}

TEST_F(ContentTrees, APointerFileMayNameAnAbsoluteFolderAndIsReadBesideTheProgram) {
    // The blanks and the line end around the path must be trimmed, or the text would name no
    // existing folder.
    Pointer("  " + P("src/content") + "  \n");
    EXPECT_EQ(engine::FindContentFolder({"", "", P("build"), ""}).folder, P("src/content"));
    // A folder without a pointer file has only the installed path; ".." is resolved.
    auto found = engine::FindContentFolder({"", "", P("bare"), "../src/content"});
    EXPECT_EQ(found.folder, P("src/content"));
    EXPECT_EQ(engine::FindContentFolder({"", "", P("bare"), ""}).folder, "");
}

TEST_F(ContentTrees, WhatTheUserNamedIsTheOnlyPlaceTried) {
    // Both exist in the program's folders, yet a wrong name is an error naming it.
    Pointer("../src/content");
    // The environment's folder exists as well, so the empty result also shows that a wrong
    // --content does not fall back to it.
    auto given = engine::FindContentFolder({P("missing"), P("env"), P("build"), ""});
    EXPECT_EQ(given.folder, "");
    EXPECT_NE(given.error.find(P("missing") + " (from --content) does not exist"),
              std::string::npos)
        << given.error;
    auto env = engine::FindContentFolder({"", P("gone"), P("build"), ""});
    EXPECT_EQ(env.folder, "");
    EXPECT_NE(env.error.find(P("gone") + " (from NORRA_CONTENT) does not exist"), std::string::npos)
        << env.error;
    // A file is not a content folder.
    std::ofstream(dir.path / "file") << "x";
    EXPECT_EQ(engine::FindContentFolder({P("file"), "", "", ""}).folder, "");
}

TEST_F(ContentTrees, WhenNothingIsFoundTheErrorNamesEveryPlaceLooked) {
    Pointer("../nowhere");
    auto found = engine::FindContentFolder({"", "", P("build"), "../share/norra/content"});
    EXPECT_EQ(found.folder, "");
    EXPECT_NE(found.error.find(P("share/norra/content") + " (beside the program)"),
              std::string::npos)
        << found.error;
    EXPECT_NE(found.error.find(P("nowhere") + " (named by " + P("build/norra-content-path")),
              std::string::npos)
        << found.error;
    // One entry for the installed path and one for the pointer's target; the two empty inputs add
    // none.
    ASSERT_EQ(found.looked.size(), 2u);

    // An empty pointer file names nothing; without a program folder nothing is tried.
    Pointer("\n");
    EXPECT_EQ(engine::FindContentFolder({"", "", P("build"), ""}).looked.size(), 0u);
    auto none = engine::FindContentFolder({});
    EXPECT_EQ(none.folder, "");
    EXPECT_NE(none.error.find("no content folder found"), std::string::npos);
}

TEST(ContentDefault, ARuntimeTakesTheProgramsDefaultUnlessItsOptionsNameAFolder) {
    // The default is static and outlives this test, so the old value is kept for the tests that
    // run later.
    const std::string before = engine::Runtime::DefaultContentRoot();
    engine::Runtime::SetDefaultContentRoot("/set/by/program");
    {
        engine::Runtime plain;
        EXPECT_EQ(plain.contentRoot(), "/set/by/program");
        engine::Runtime named{engine::Runtime::Options{.contentRoot = "/named"}};
        EXPECT_EQ(named.contentRoot(), "/named");
    }
    // With neither, it says so rather than read some other folder.
    engine::Runtime::SetDefaultContentRoot("");
    {
        // The capture starts before the runtime is made, so that what the constructor logs is
        // caught.
        engine::LogCapture log;
        engine::Runtime none;
        EXPECT_EQ(none.contentRoot(), "");
        EXPECT_TRUE(log.Contains("no content folder given")) << "no warning";
    }
    engine::Runtime::SetDefaultContentRoot(before);
}
}  // namespace
