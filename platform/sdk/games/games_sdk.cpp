#include "platform/sdk/games/games_sdk.h"

#include <algorithm>
#include <climits>

#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

namespace sdk {
namespace {
std::string BestKey(const std::string& board) {
    return "gms." + board + ".best";
}
std::string ReportsKey(const std::string& board) {
    return "gms." + board + ".reports";
}
}  // namespace

SimulatedGames::SimulatedGames()
    : prefs_(engine::Runtime::Current().prefsPtr()),
      thread_(&engine::Runtime::Current(), engine::Runtime::Current().mainQueue()) {}

void SimulatedGames::SetSignInResult(SignInStatus status, double delaySeconds) {
    result_ = status;
    resultDelay_ = delaySeconds;
}

void SimulatedGames::Authenticate(SignInPrompt prompt, std::function<void(SignInStatus)> done) {
    ++signInRequests_;
    SignInStatus status = result_;
    if (signedIn_) {
        status = SignInStatus::Success;
    } else if (prompt == SignInPrompt::OnceOnly && prompted_) {
        // A once-only prompt is not shown again: the player stays signed out.
        status = SignInStatus::NotAuthenticated;
    } else {
        ++prompts_;
        prompted_ = true;
    }
    thread_.Schedule(resultDelay_, [this, status, done = std::move(done)] {
        thread_.PostToMain([this, status, done] {
            if (status == SignInStatus::Success) signedIn_ = true;
            if (done) done(status);
        });
    });
}

void SimulatedGames::ReportScore(const std::string& leaderboardId, long long score,
                                 std::function<void(bool)> done) {
    bool ok = signedIn_ && reportOk_;
    if (ok) {
        // The store holds ints: a score beyond that range is kept at its limit.
        int clamped = static_cast<int>(std::clamp<long long>(score, INT_MIN, INT_MAX));
        Board b = Record(leaderboardId);
        if (!b.stored || clamped > b.best) prefs_->SetInt(BestKey(leaderboardId), clamped);
        prefs_->SetInt(ReportsKey(leaderboardId), b.reports + 1);
    }
    thread_.Schedule(0, [this, ok, done = std::move(done)] {
        thread_.PostToMain([ok, done] {
            if (done) done(ok);
        });
    });
}

void SimulatedGames::ShowLeaderboardUI(const std::string& leaderboardId) {
    ++boardShows_;
    lastBoard_ = leaderboardId;
}

SimulatedGames::Board SimulatedGames::Record(const std::string& leaderboardId) const {
    Board b;
    b.stored = prefs_->HasKey(BestKey(leaderboardId));
    b.best = prefs_->GetInt(BestKey(leaderboardId), 0);
    b.reports = prefs_->GetInt(ReportsKey(leaderboardId), 0);
    return b;
}

}  // namespace sdk
