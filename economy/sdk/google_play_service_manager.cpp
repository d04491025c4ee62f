/*
 * Signs the player in to the games SDK and drives one leaderboard, identified by PostID.
 * ShowLeaderboard opens the board directly for a signed-in player; otherwise it goes through
 * SignByPlayer, whose answer comes back to SignAndShowLeaderboard to open the board and post the
 * stored best score. Each outcome on the way is sent to analytics.
 */
#include "economy/sdk/google_play_service_manager.h"

#include "economy/sdk/umeng_manager.h"
#include "framework/data/local_data_manager.h"
#include "platform/sdk/common/platform.h"
#include "platform/sdk/games/games_sdk.h"

namespace {
const engine::Template kTemplate{"GooglePlayServiceManager", [](engine::Object& root) {
                                     root.AddComponent<GooglePlayServiceManager>();
                                 }};
sdk::GamesSdk& Sdk() {
    return sdk::Games::Get();
}
}  // namespace

void GooglePlayServiceManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void GooglePlayServiceManager::OnInit() {
    Sdk().Activate();
}

bool GooglePlayServiceManager::IsSign() const {
    return Sdk().IsAuthenticated();
}

void GooglePlayServiceManager::ShowLeaderboard() {
    if (IsSign()) {
        MLog::Log("GMS ShowLeaderboard success");
        // This event is also sent when the player was signed in already, so its count includes
        // openings that needed no login.
        UmengManager::SendEvent(UmengEvent::rank_login_complete);
        Sdk().ShowLeaderboardUI(PostID);
        return;
    }
    MLog::Log("GMS ShowLeaderboard fail dont sign");
    UmengManager::SendEvent(UmengEvent::rank_login);
    // The answer arrives through a callback; the handle lets it be dropped if the manager is gone
    // by then.
    engine::Handle<GooglePlayServiceManager> self(this);
    SignByPlayer([self](bool success, const std::string& msg) {
        if (auto* m = self.get()) m->SignAndShowLeaderboard(success, msg);
    });
}

// The delegate's msg is the player's name on success and the status name on failure. An empty
// delegate is allowed, as it is tested before each call.
void GooglePlayServiceManager::SignByPlayer(GPDelegate signDelegate) {
    Sdk().Authenticate(sdk::SignInPrompt::Always,
                       [signDelegate = std::move(signDelegate)](sdk::SignInStatus status) {
                           if (status == sdk::SignInStatus::Success) {
                               std::string name = Sdk().UserName();
                               // The player's name is personal: debug builds only.
                               if (sdk::Device::IsDebugBuild())
                                   MLog::Log("GMS 登陆成功 userName" + name);
                               if (signDelegate) signDelegate(true, name);
                           } else if (signDelegate) {
                               signDelegate(false, engine::EnumName(status));
                           }
                       });
}

void GooglePlayServiceManager::SignByOpenApp() {
    Sdk().Authenticate(sdk::SignInPrompt::OnceOnly, [](sdk::SignInStatus) {});
}

void GooglePlayServiceManager::SignOut() {
    if (IsSign()) Sdk().SignOut();
}

void GooglePlayServiceManager::SignAndShowLeaderboard(bool success, const std::string& msg) {
    if (!success) {
        UmengManager::SendEvent(UmengEvent::rank_login_failed);
        MLog::Log("GMS SignAndShowLeaderboard msg:" + msg);
        return;
    }
    MLog::Log("GMS SignAndShowLeaderboard success");
    UmengManager::SendEvent(UmengEvent::rank_login_complete);
    Sdk().ShowLeaderboardUI(PostID);
    LocalDataManager* data = LocalDataManager::Instance();
    // The score is posted only now because PostScore ignores calls made before the sign-in.
    // Without a data manager the score posted is 0.
    PostScore(data ? data->maxScore : 0);
}

void GooglePlayServiceManager::PostScore(int score) {
    // A call while signed out is dropped and not queued, so that score needs a later post to reach
    // the board.
    if (!IsSign()) return;
    MLog::Log("GMS 上报分数" + std::to_string(score));
    Sdk().ReportScore(PostID, score, [](bool ok) {
        MLog::Log(std::string("GMS 上报分数 Success") + (ok ? "True" : "False"));
    });
}
