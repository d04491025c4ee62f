// The shipped screens example, run through the norra player as CI runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"

namespace {

// Runs the screens example in one go, with the app view on, and looks in the captured output for
// the traces its presses and settings should leave: reported button events, stored values, label
// texts and phone messages. The exit code is checked first, because the texts mean little if the
// script itself failed.
TEST(ScreensScript, TheExamplePressesTheButtonsAndChangesTheSettings) {
    PlayerRun r = RunPlayer("--memory --app --script " NORRA_SOURCE_DIR
                            "/content/scripts/screens_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    // Each search begins at the start of the output, so the order of this list is not checked, and
    // a text counts wherever it appears. The three CPU temperatures, 25, 31.5 and 38.5, are
    // distinct strings, so each needs a line of its own. EXPECT keeps the loop going after a miss,
    // so one run reports every absent text.
    for (const char* expected : {
             " registered, open: Shop, Main",
             "screen Main (AppLayer/UIManager/Canvas/MainUI): open",
             "上报:v233_btn_show_gold_shop",
             "上报:v233_btn_show_luck_spin",
             "nothing took the tap on \"AppLayer/UIManager/Canvas/MainUI/root/ChatBtn\"",
             "上报:v233_btn_close_music",
             "stored musicEnable = 1 (int)",
             "上报:v233_btn_open_music",
             "stored musicEnable = 0 (int)",
             "LanguageDropdown drop-down selected 6 \"Deutsch\" of 10",
             "Title text \"Einstellungen\"",
             "stored SetLanguageBySelf = 5 (int)",
             "Title text \"Réglages\"",
             "Label text \"Roue de la chance\"",
             "上报:v233_btn_setting_email",
             "上报:v233_btn_setting_eval",
             "上报:v233_btn_setting_ins_game",
             "上报:v233_btn_setting_tiktok",
             "Memory text \"RAM:45.68%\"",
             "Cpu text \"CPU:12.5%\"",
             "CpuTemperature text \"CPU温度25℃\"",
             "phone: battery record sent to 1 receiver",
             "CpuTemperature text \"CPU温度31.5℃\"",
             "Percent text \"电量:87%\"",
             "phone: battery 38.5 42",
             "CpuTemperature text \"CPU温度38.5℃\"",
             "Percent text \"电量:42%\"",
             "上报:v233_ui_hide Setting",
             "event AppEvent.WallpaperStateChange(True)",
             "上报:v233_new_click_dance",
             "event RoleEvent.MouseDance(9999)",
             "上报:v233_new_click_alarm",
             "event AppEvent.WallpaperStateChange(False)",
             "上报:v233_btn_show_tofu_game",
             "mode: app (mini-game)",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

}  // namespace
