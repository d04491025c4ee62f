#pragma once
// The game-services SDK: activation, sign-in with a prompt policy and a status,
// the signed-in player's name, score reports with a completion flag, the
// leaderboard screen and sign-out. Answers come on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/common/callback_thread.h"
#include "platform/sdk/common/slot.h"

namespace engine {
class PrefStore;
}

namespace sdk {

enum class SignInPrompt { Always, OnceOnly };
enum class SignInStatus { Success, Canceled, Failed, NotAuthenticated, DeveloperError };

class GamesSdk {
  public:
    virtual ~GamesSdk() = default;
    virtual void Activate() = 0;
    virtual void Authenticate(SignInPrompt prompt, std::function<void(SignInStatus)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserName() const = 0;
    virtual void ReportScore(const std::string& leaderboardId, long long score,
                             std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void SignOut() = 0;
};

/// The stand-in: sign-in answers with the scripted status after the scripted
/// delay; each leaderboard's best score and the number of reports are kept in the
/// preference store (so in its database, across runs), under "gms.<board>.best"
/// and "gms.<board>.reports"; the player stays signed in for the process only.
class SimulatedGames : public GamesSdk {
  public:
    SimulatedGames();
    void Activate() override { activated_ = true; }
    void Authenticate(SignInPrompt prompt, std::function<void(SignInStatus)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserName() const override { return signedIn_ ? userName_ : ""; }
    void ReportScore(const std::string& leaderboardId, long long score,
                     std::function<void(bool)> done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void SignOut() override { signedIn_ = false; }

    // Script.
    void SetSignInResult(SignInStatus status, double delaySeconds = 0);
    void SetUserName(std::string name) { userName_ = std::move(name); }
    void SetReportSucceeds(bool ok) { reportOk_ = ok; }

    struct Board {
        bool stored = false;
        long long best = 0;
        int reports = 0;
    };
    /// The stored record of a leaderboard.
    Board Record(const std::string& leaderboardId) const;
    bool activated() const { return activated_; }
    int boardShows() const { return boardShows_; }
    const std::string& lastBoardShown() const { return lastBoard_; }
    int signInRequests() const { return signInRequests_; }
    int prompts() const { return prompts_; }
    CallbackThread& thread() { return thread_; }

  private:
    std::shared_ptr<engine::PrefStore> prefs_;
    bool activated_ = false;
    bool signedIn_ = false;  // main thread only
    bool prompted_ = false;  // a once-only prompt was already shown
    SignInStatus result_ = SignInStatus::Success;
    double resultDelay_ = 0;
    std::string userName_ = "Player";
    bool reportOk_ = true;
    int boardShows_ = 0, signInRequests_ = 0, prompts_ = 0;
    std::string lastBoard_;
    CallbackThread thread_;
};

using Games = Slot<GamesSdk, SimulatedGames>;

}  // namespace sdk
