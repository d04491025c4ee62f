// The screen, text and loading commands, run through the norra player.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_player.h"

namespace {

// Feeds short command scripts to the player and checks the exit code and the printed text. This
// helper starts each script with --memory --app, returns the output and hands the exit code back
// through a pointer. One test expects a clean run, the other expects refused commands to turn the
// exit code into 1.
std::string RunPlayer(const std::string& scriptText, int* exitCode) {
    PlayerRun r = RunPlayerScript(scriptText, "--memory --app");
    *exitCode = r.exitCode;
    return r.output;
}

TEST(UiCommands, LoadingProgressTextsAndScreensShowInTheOutput) {
    int code = -1;
    std::string out = RunPlayer(
        "wait 1\nloading\nwait 2.5\nloading\nscreens\nlanguage device Korean\ntext OK\n"
        "language 5\ntext GoodMorning\n",
        &code);
    ASSERT_EQ(code, 0) << out;
    // Each text is searched from the start of the output, so this proves presence and not order.
    for (const char* expected : {
             "event LoadingEvent.StartLoad(100)",
             "event LoadingEvent.LoadProgress(10)",
             "loading screen: progress 10/100, bar 249.99",
             "(moving)",
             "event LoadingEvent.LoadComplete()",
             "loading screen: closed",
             "open screens: Shop, Main",
             "language: column Korean, code ko, weather code kr, device Korean",
             "OK: 확인",
             "language: column French, code fr, weather code fr",
             "GoodMorning: Bonjour !",
             "screens: ",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

TEST(UiCommands, ScreenAndChooseRefuseWhatTheyCannotShowOrPick) {
    struct Case {
        const char* line;
        const char* message;
    };
    const std::string dropdown = "AppLayer/UIManager/Canvas/SettingUI/root/LanguageDropdown";
    const Case cases[] = {
        {"screen Nowhere", "no screen or object at \"Nowhere\""},
        {"screen Guide", "no screen \"Guide\" is registered"},
        {"screen", "screen needs one name"},
        {"choose MainCanvas 0", "no drop-down at \"MainCanvas\""},
        {"choose", "choose needs an object path and an entry index"},
    };
    // Each line gets a player of its own, so the exit code 1 can come from that line alone.
    for (const Case& c : cases) {
        int code = -1;
        std::string out = RunPlayer(std::string("wait 4\n") + c.line + "\n", &code);
        EXPECT_EQ(code, 1) << c.line;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.line << "\n" << out;
    }
    // An entry past the end is refused with the range; a closed screen takes no choice.
    int code = -1;
    // Index 10 is the first one past 0..9, while 3 is in range and fails only because the screen
    // is closed. All three commands leave their text, so a refused command does not end the
    // script, yet the run still exits with 1.
    std::string out = RunPlayer(
        "wait 4\nchoose " + dropdown + " 10\nchoose " + dropdown + " 3\nscreen Setting\n", &code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("0..9"), std::string::npos) << out;
    EXPECT_NE(out.find("nothing took the choice"), std::string::npos) << out;
    EXPECT_NE(out.find("screen Setting (AppLayer/UIManager/Canvas/SettingUI): closed"),
              std::string::npos);
}

}  // namespace
