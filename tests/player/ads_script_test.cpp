// The shipped ads example, run through the norra player as CI runs it, with the
// analytics written to a file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

// Moves on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa". The comparisons with 1 below catch an event that is repeated, which a plain find would
// miss.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AdsScript, ARewardedVideoWatchedToTheEndAndTheAnalyticsItProduced) {
    TempDir dir;
    const std::string file = dir.File("events.jsonl");
    PlayerRun r = RunPlayer("--memory --script " NORRA_SOURCE_DIR
                            "/content/scripts/ads_demo.norra --analytics " +
                            file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    EXPECT_EQ(Count(out, "ad event RewardVideoComplete(FREE_GOLD)"), 1) << out;
    EXPECT_EQ(Count(out, "ad event RewardVideoFail(SPIN)"), 1) << out;
    // The shorter text also matches the FREE_GOLD line, so a count of 1 here means that no other
    // placement completed.
    EXPECT_EQ(Count(out, "ad event RewardVideoComplete"), 1) << out;
    EXPECT_NE(out.find("ads rewarded: empty (loads 5, failed 2, shows 2)"), std::string::npos)
        << out;
    EXPECT_NE(out.find("ads banner: shown"), std::string::npos) << out;
    for (const char* line :
         {"  analytics v233_video_gold_shop_reward x1", "  analytics v233_video_start x3",
          "  attribution v233_video_gold_shop_display_complete x1",
          "  cloud ad_impression_custom_REWARDED x2", "  ad_attribution on_ad_completed x2",
          "  ad_attribution a_ad_1 x1", "  analytics v233_banner_show x2"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

    // The file holds one JSON object per event, in the order sent.
    std::ifstream in(file);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        // The false argument makes a parse error come back as a discarded value instead of an
        // exception, so the failing line can be printed.
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        events.push_back(j);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "v233_app_install");
    std::vector<std::string> rewardedAnalytics;
    for (const auto& e : events) {
        // Has to come before the lookups: on a const json object, operator[] with a missing key is
        // undefined behaviour.
        ASSERT_TRUE(e.contains("service") && e.contains("event")) << e.dump();
        const std::string name = e["event"];
        // The service has to be checked as well as the name: the attribution service also receives
        // v233_video_gold_shop_display_complete, which would otherwise be listed a second time.
        if (e["service"] == "analytics" && name.find("gold_shop") != std::string::npos)
            rewardedAnalytics.push_back(name);
    }
    EXPECT_EQ(rewardedAnalytics,
              (std::vector<std::string>{
                  "v233_video_gold_shop_start", "v233_video_gold_shop_have",
                  "v233_video_gold_shop_display", "v233_video_gold_shop_ad_click",
                  "v233_video_gold_shop_reward", "v233_video_gold_shop_display_complete"}));
    // dump writes no spaces and nlohmann::json keeps object keys sorted, so "event" is followed
    // directly by "params", and "currency" by "value". The text searched for below depends on
    // that; "service" sorts after both.
    const std::string all = [&] {
        std::string s;
        for (const auto& e : events) s += e.dump() + "\n";
        return s;
    }();
    EXPECT_NE(all.find(R"("event":"Total_Ads_Revenue","params":{"currency":"USD","value":0.02})"),
              std::string::npos)
        << all;
}

TEST(AdsScript, TheCommandsRefuseWhatDoesNotApply) {
    // Each of the first four lines is wrong in its own way, and the script goes on after a
    // refusal: the last two commands still print their status.
    PlayerRun r = RunPlayerScript(
        "ad rewarded show\nad sideways ready\nad rewarded request NOPE\nad banner loads sometimes\n"
        "ads\nleaderboard\n",
        "--memory");
    EXPECT_NE(r.output.find("ad rewarded show does not apply now (the unit is empty"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("the ad kind is rewarded, interstitial or banner, not \"sideways\""),
              std::string::npos);
    EXPECT_NE(r.output.find("ad rewarded request <VideoAdEnum name>"), std::string::npos);
    EXPECT_NE(r.output.find("ad KIND loads manual|succeed|fail"), std::string::npos);
    EXPECT_NE(r.output.find("ads manager: none"), std::string::npos);
    EXPECT_NE(r.output.find("leaderboard \"\": no score, reports 0"), std::string::npos)
        << r.output;

    // The folder does not exist, so opening the file fails; the player reports that through exit
    // code 2 and a message naming the option.
    PlayerRun bad = RunPlayer("--memory --analytics /no/such/folder/events.jsonl --seconds 0");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--analytics: cannot open"), std::string::npos) << bad.output;
}

TEST(AdsScript, TheLeaderboardSignsInAndKeepsTheBestScore) {
    TempDir dir;
    PlayerRun r = RunPlayerScript(
        "enter-app\nwait 4\nleaderboard sign-in failed\nleaderboard show\nwait 0.1\nleaderboard\n"
        "leaderboard sign-in success\nleaderboard show\nwait 0.1\nleaderboard\n",
        "--data " + dir.path.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no score, reports 0, board shown 0 times, signed out"),
              std::string::npos)
        << r.output;
    // A best of 0 is a score, unlike "no score" above: the report made after signing in counts
    // even though the value is 0.
    EXPECT_NE(r.output.find("best 0, reports 1, board shown 1 times, signed in"), std::string::npos)
        << r.output;
}

}  // namespace
