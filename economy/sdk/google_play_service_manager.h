#pragma once
// Game services: the player's sign-in and one leaderboard, the best score of the
// mini-game. ShowLeaderboard opens the board, signing the player in first when
// needed and then posting the stored best score.
#include <functional>
#include <string>

#include "framework/core/base_instance.h"

class GooglePlayServiceManager : public BaseInstance<GooglePlayServiceManager> {
  public:
    using GPDelegate = std::function<void(bool success, const std::string& msg)>;

    /// The leaderboard's id (a setting on the manager object).
    std::string PostID;

    void ShowLeaderboard();
    void SignByPlayer(GPDelegate signDelegate);
    /// A sign-in that prompts at most once per installation; its result is ignored.
    void SignByOpenApp();
    void SignOut();
    bool IsSign() const;
    void PostScore(int score);
    void SignAndShowLeaderboard(bool success, const std::string& msg);

    static void RegisterTemplates();

  protected:
    void OnInit() override;
};
