// The shipped alarms, notes and weather example, run through the norra player
// against a norra-server, as CI runs it: by commands, then through the screens.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/support/player_process.h"
#include "tests/tools/chat/server_process.h"

namespace {

TEST(RemindersScript, TheAlarmAndTheNoteRingOnceAtTheirTimeAndTheWeatherShows) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0);
    PlayerProcess p({"--app", "--memory", "--quiet", "--servers", server.url(), "--script",
                     NORRA_SOURCE_DIR "/content/scripts/reminders_demo.norra"});
    ASSERT_EQ(p.WaitExit(std::chrono::seconds(60)), 0) << p.output();
    const std::string& out = p.output();
    size_t at = 0;
    // In order: handed to the phone, rung with her bubble, kept until the pop-up's
    // later button snoozes it, then the note said and done.
    for (const char* expected :
         {"phone reminder 99: \"2025-03-12 09:00:00\"", "phone rang 99: \"2025-03-12 09:00:00\"",
          "her bubble: \"09:00!!!!!\"", "alarm later", "next alarm: 2025-03-12 09:10:05",
          "note 1: \"Water the plants\" at 2025-03-12 09:30:00 (done)",
          "her bubble: \"Water the plants\"", "note ok", "note removed: 2",
          // Through the screens: the alarm from the picked time, a row switched off,
          // the note from the two pickers, said at its time.
          "time text \"10:15\"", "alarm 1: 09:00 off Wed Fri", "alarm 2: 10:15 on Sat",
          "phone reminder 99: \"2025-03-15 10:15:00\"", "content text \"2.Call Mum\"",
          "time text \"2025-03-12 18:00:00\"", "note 2: \"Call Mum\" at 2025-03-12 18:00:00 (done)",
          "phone rang 3: \"2025-03-12 18:00:00\" \"Call Mum\"", "her bubble: \"Call Mum\"",
          "weather: \"Auvergne-Rhone-Alpes\" \"light rain\" 56℉ today 61℉~47℉", " icon 10d",
          "cur text \"56℉\"",
          "weather: \"Auvergne-Rhone-Alpes\" \"light rain\" 13℃ today 16℃~8℃"}) {
        const size_t found = out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << out;
        at = found;
    }
    // Until the later button, the phone kept the moment that rang.
    EXPECT_EQ(out.substr(0, out.find("alarm later")).find("next alarm: 2025-03-14 09:00:00"),
              std::string::npos)
        << out;
    // The snoozed moment rang at 09:30 and stays with the phone while its pop-up shows.
    EXPECT_NE(out.find("reminders: 1 alarms, 1 notes, next alarm 2025-03-12 09:10:05"),
              std::string::npos)
        << out;
    // Three looks at the weather within 30 minutes: one location and one forecast
    // request; five day icons.
    std::ifstream record(dir.File("record.txt"));
    std::string line;
    int location = 0, forecast = 0, icons = 0;
    while (std::getline(record, line)) {
        location += line.rfind("/json/", 0) == 0;
        forecast += line.rfind("/data/2.5/onecall", 0) == 0;
        icons += line.rfind("/img/wn/", 0) == 0;
    }
    EXPECT_EQ(location, 1);
    EXPECT_EQ(forecast, 1);
    EXPECT_EQ(icons, 5);
}

}  // namespace
