/*
 * Drives GooglePlayServiceManager against the simulated games service and checks sign-in, opening
 * the leaderboard and posting scores. Each test starts an action on the manager, steps frames
 * until the simulated answer arrives, then compares the board's record with the rank_ events that
 * were logged. The Umeng manager has to exist before any action, since no event is recorded
 * without it.
 */
#include "economy/sdk/google_play_service_manager.h"

#include <gtest/gtest.h>

#include "framework/data/local_data_manager.h"
#include "platform/sdk/games/games_sdk.h"
#include "tests/economy/sdk/sdk_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class GameServices : public SdkFixture {
  protected:
    GooglePlayServiceManager* gms = nullptr;
    void SetUp() override {
        SdkFixture::SetUp();
        Umeng();
        engine::Object* data = rt->Instantiate("LocalDataManager");
        data->GetComponent<LocalDataManager>()->OnCreate();
        // This value is what the first test expects to find as the board's best after sign-in.
        LocalDataManager::Instance()->maxScore = 420;
        gms = rt->Instantiate("GooglePlayServiceManager")->GetComponent<GooglePlayServiceManager>();
        gms->PostID = "board-1";
        gms->OnCreate();
    }
    static sdk::SimulatedGames& Games() { return *sdk::Games::Simulated(); }
    // Searching from position 0 backwards can match at the very start alone, so this is a prefix
    // test. Order of sending is kept and the values are dropped.
    Strings Sent() {
        Strings out;
        for (auto& [name, value] : UmengManager::SentEvents())
            if (name.rfind("rank_", 0) == 0) out.push_back(name);
        return out;
    }
};

TEST_F(GameServices, SignedOutASuccessfulSignInOpensTheBoardAndPostsTheBestScore) {
    EXPECT_TRUE(Games().activated());
    gms->ShowLeaderboard();
    // The sign-in is answered in a later frame, so right after the call just the attempt is logged
    // and no board is open.
    EXPECT_EQ(Sent(), Strings{"rank_login"});
    EXPECT_EQ(Games().boardShows(), 0);
    Frames(2);
    EXPECT_TRUE(gms->IsSign());
    EXPECT_EQ(Sent(), (Strings{"rank_login", "rank_login_complete"}));
    EXPECT_EQ(Games().boardShows(), 1);
    EXPECT_EQ(Games().lastBoardShown(), "board-1");
    auto board = Games().Record("board-1");
    EXPECT_EQ(board.best, 420);
    EXPECT_EQ(board.reports, 1);

    // Signed in: the board opens at once and nothing is posted.
    gms->ShowLeaderboard();
    Frames(2);
    // The second call adds a completion without a new rank_login, because no sign-in had to be
    // started.
    EXPECT_EQ(Sent(), (Strings{"rank_login", "rank_login_complete", "rank_login_complete"}));
    EXPECT_EQ(Games().boardShows(), 2);
    EXPECT_EQ(Games().Record("board-1").reports, 1);
}

TEST_F(GameServices, AFailedSignInIsReportedAndLeavesThePlayerSignedOut) {
    Games().SetSignInResult(sdk::SignInStatus::Canceled, 1.5);
    std::string msg;
    gms->SignByPlayer([&](bool ok, const std::string& m) { msg = (ok ? "ok " : "no ") + m; });
    // The answer is set to come after 1.5 seconds: at 1.4 the callback must not have run, at 1.6
    // it must have.
    Seconds(1.4);
    EXPECT_EQ(msg, "");
    Seconds(0.2);
    EXPECT_EQ(msg, "no Canceled");

    gms->ShowLeaderboard();
    Seconds(2);
    // The failing result stays set for this second attempt. SignByPlayer above left no rank_
    // event; both entries come from ShowLeaderboard.
    EXPECT_EQ(Sent(), (Strings{"rank_login", "rank_login_failed"}));
    EXPECT_FALSE(gms->IsSign());
    EXPECT_EQ(Games().boardShows(), 0);
    EXPECT_FALSE(Games().Record("board-1").stored);
    gms->PostScore(5);  // signed out: nothing
    Frames(2);
    EXPECT_FALSE(Games().Record("board-1").stored);
}

TEST_F(GameServices, TheBoardKeepsTheBestScoreInTheStoreAcrossRuns) {
    gms->SignByPlayer(nullptr);  // a missing delegate is skipped
    Frames(2);
    gms->PostScore(300);
    // The lower score still counts as a report, which gives 2 reports below, but the best stays
    // 300.
    gms->PostScore(100);
    Frames(2);
    EXPECT_EQ(Games().Record("board-1").best, 300);
    // The runtime that created gms is replaced here, so the rest of the test goes through Games(),
    // which fetches the simulator afresh on each call.
    NewApp();  // a new process: signed out, the board as it was
    EXPECT_FALSE(Games().IsAuthenticated());
    EXPECT_EQ(Games().Record("board-1").best, 300);
    EXPECT_EQ(Games().Record("board-1").reports, 2);

    // A once-only prompt is shown once per process here.
    Games().SetSignInResult(sdk::SignInStatus::Canceled);
    Games().Authenticate(sdk::SignInPrompt::OnceOnly, nullptr);
    Games().Authenticate(sdk::SignInPrompt::OnceOnly, nullptr);
    EXPECT_EQ(Games().prompts(), 1);
}

}  // namespace
