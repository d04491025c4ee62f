// The screen, text and loading commands, run through the norra player.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string RunPlayer(const std::string& scriptText, int* exitCode) {
    std::string path = ::testing::TempDir() + "ui_commands_test.norra";
    std::ofstream(path) << scriptText;
    std::string cmd = std::string(NORRA_PLAYER_PATH) + " --memory --app --script " + path + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(UiCommands, LoadingProgressTextsAndScreensShowInTheOutput) {
    int code = -1;
    std::string out = RunPlayer(
        "wait 1\nloading\nwait 2.5\nloading\nscreens\nlanguage device Korean\ntext OK\n"
        "language 5\ntext GoodMorning\n",
        &code);
    ASSERT_EQ(code, 0) << out;
    for (const char* expected : {
             "event LoadingEvent.StartLoad(100)",
             "event LoadingEvent.LoadProgress(10)",
             "loading screen: progress 10/100, bar 249.99",
             "(moving)",
             "event LoadingEvent.LoadComplete()",
             "loading screen: closed",
             "open screens: none",
             "language: column Korean, code ko, weather code kr, device Korean",
             "OK: 확인",
             "language: column French, code fr, weather code fr",
             "GoodMorning: Bonjour !",
             "screens: ",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

}  // namespace
