// The ranking: the reply read for a row's four fields, the rows kept, updated and
// added, medals and colours of the first three, the user's own row, and replies
// that are refused or identical.
#include "activities/tofu/tofu_rank.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a reply listing n users, with ids counting up from 100, scores counting down from
// firstScore and heads cycling through 0 to 3. Reply(5) lists ids 100 to 104 with scores 500 to
// 496. The head is written as a string, the id and score as numbers, which is the form the parser
// has to accept.
std::string Reply(int n, int firstScore = 500) {
    std::string s = R"({"ok":true,"us":[)";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        s += R"({"id":)" + std::to_string(100 + i) + R"(,"nickName":"p)" + std::to_string(i) +
             R"(","head":")" + std::to_string(i % 4) +
             R"(","userSig":"secret","unionCode":"dev","maxScore":)" +
             std::to_string(firstScore - i) + "}";
    }
    return s + "]}";
}

TEST(TofuRank, ReadsTheFourShownFieldsAndToleratesOddEntries) {
    // The list holds three entries but must give two rows: the bare number 3 is skipped, while the
    // object after it is kept even though its id is a string.
    auto r = tofu::ParseRankDatas(
        R"({"ok":true,"us":[{"id":7,"nickName":"a","head":"2","maxScore":40,"userSig":"x"},)"
        R"(3,{"id":"8","maxScore":5000000000}]})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
    ASSERT_EQ(r->us.size(), 2u);
    EXPECT_EQ(r->us[0].id, 7);
    EXPECT_EQ(r->us[0].nickName, "a");
    EXPECT_EQ(r->us[0].head, "2");
    EXPECT_EQ(r->us[0].maxScore, 40);
    EXPECT_EQ(r->us[1].id, 0) << "a mistyped id keeps its default";
    // 5000000000 does not fit a 32-bit integer. The field has to fall back to 0, neither wrapping
    // nor stopping at the largest value.
    EXPECT_EQ(r->us[1].maxScore, 0) << "out of range";
    // Three kinds of refusal: text that is no JSON, valid JSON whose top level is not an object,
    // and an object cut off in the middle.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"ok\":"})
        EXPECT_FALSE(tofu::ParseRankDatas(bad)) << bad;
}

TEST(TofuRank, RowsShowMedalsColoursAndTheUsersOwnRow) {
    tofu::TofuGameRankUI ui;
    ui.Show();
    EXPECT_TRUE(ui.loadImgShown);
    // 102 is the user's own id. Reply numbers its rows from 100, so the own row is the one at
    // index 2.
    ui.OnReply(true, Reply(5), 102);
    EXPECT_FALSE(ui.loadImgShown);
    ASSERT_EQ(ui.rows.size(), 5u);
    // Medals are counted from 0 for the first place, and -1 stands for no medal.
    EXPECT_EQ(ui.rows[0].medal, 0);
    EXPECT_EQ(ui.rows[0].bg, engine::Color(1.0f, 0xf5 / 255.0f, 0xf6 / 255.0f));
    EXPECT_EQ(ui.rows[1].bg, engine::Color(0xf7 / 255.0f, 0xfc / 255.0f, 1.0f));
    EXPECT_EQ(ui.rows[2].bg, engine::Color(0xf9 / 255.0f, 0xf8 / 255.0f, 0xf7 / 255.0f));
    EXPECT_EQ(ui.rows[3].medal, -1);
    EXPECT_EQ(ui.rows[3].bg, engine::Color::white());
    EXPECT_EQ(ui.rows[3].RankNumText, "4");
    EXPECT_EQ(ui.rows[3].ScoreText, "497");
    EXPECT_EQ(ui.rows[3].headIndex, 3);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ui.rows[i].SelfBg, i == 2) << i;
    tofu::TofuGameRankUI nobody;
    nobody.OnReply(true, Reply(3), std::nullopt);
    for (auto& r : nobody.rows) EXPECT_FALSE(r.SelfBg);
}

TEST(TofuRank, IdenticalRepliesLeaveRowsLongerAddShorterKeepTheRest) {
    tofu::TofuGameRankUI ui;
    ui.OnReply(true, Reply(3, 300), std::nullopt);
    // A hand-written text serves as a probe: if the rows were filled again, it would turn back
    // into 300.
    ui.rows[0].ScoreText = "marked";
    ui.OnReply(true, Reply(3, 300), std::nullopt);
    EXPECT_EQ(ui.rows[0].ScoreText, "marked") << "an identical reply leaves the rows";
    // A longer list with new scores updates the three existing rows and adds two, showing 200 down
    // to 196.
    ui.OnReply(true, Reply(5, 200), std::nullopt);
    ASSERT_EQ(ui.rows.size(), 5u);
    EXPECT_EQ(ui.rows[0].ScoreText, "200");
    // Replies are compared by what they list: one that differs only in other users'
    // sign-in data (which is never kept) is the same list.
    std::string resigned = Reply(5, 200);
    // The loop ends because the replacement does not contain the word searched for, so each pass
    // leaves one fewer to find.
    for (size_t at; (at = resigned.find("secret")) != std::string::npos;)
        resigned.replace(at, 6, "signed");
    ui.rows[0].ScoreText = "marked again";
    ui.OnReply(true, resigned, std::nullopt);
    EXPECT_EQ(ui.rows[0].ScoreText, "marked again");
    // This reply fills only the first two rows, with 100 and 99. The other three still show 198,
    // 197 and 196 from the list before.
    ui.OnReply(true, Reply(2, 100), std::nullopt);
    ASSERT_EQ(ui.rows.size(), 5u);
    EXPECT_EQ(ui.rows[1].ScoreText, "99");
    EXPECT_EQ(ui.rows[4].ScoreText, "196") << "rows past the list keep what they showed";
}

TEST(TofuRank, RefusedOrUnreadableRepliesKeepTheLoadingIndicator) {
    // The first text is well formed and even lists a user, so it is the false ok alone that must
    // keep the row out.
    for (const char* text : {"{\"ok\":false,\"us\":[{\"id\":1}]}", "garbage", ""}) {
        tofu::TofuGameRankUI ui;
        ui.Show();
        ui.OnReply(true, text, std::nullopt);
        EXPECT_TRUE(ui.loadImgShown) << text;
        EXPECT_TRUE(ui.rows.empty()) << text;
        EXPECT_FALSE(ui.lastRank) << text;
    }
    tofu::TofuGameRankUI ui;
    ui.Show();
    ui.OnReply(false, "", std::nullopt);
    EXPECT_TRUE(ui.loadImgShown);
}

}  // namespace
