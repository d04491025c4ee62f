#pragma once
// The daily sign-in (seven days of gold, the day's amount doubled after a rewarded
// ad) and the piggy bank's coin show. The controller is asked whenever the chest
// screen closes and shows nothing; the screens and keys exist for when they are
// wired in.
#include <string>
#include <vector>

#include "economy/sdk/video_ad_enum.h"
#include "framework/core/base_instance.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId DailyUI{"DailyUI", 10};
}  // namespace UIEnum

class DailyUIController : public BaseInstance<DailyUIController> {
  public:
    /// Decides whether the sign-in is due; in this system it never opens it.
    void ShowDailyUI();
    /// Stores today's local date as the last claim.
    static void SaveClaimTime();
    static void RegisterTemplates();
};

/// One day tile.
class DailyDays : public engine::Component {
  public:
    int dayNum = 1;
    engine::Handle<engine::Text> dayNumText;
    engine::Handle<engine::Image> coinImange;
    std::string garyCoinImage = "coin_gray";
    std::string yellowCoinImage = "coin_yellow";
    int coinsNum = 0;
    engine::Handle<engine::Text> coinsNumText;
    engine::Handle<engine::Object> OK;
    int todayNum = 1;

    void Refresh();
    void ReciveReward();
    void SignDoubleRewrd();

  protected:
    void OnEnable() override { Refresh(); }
};

class DailyUI : public BaseUI {
  public:
    static constexpr float kAdWait = 30;
    static constexpr float kHideDelay = 0.5f;
    engine::Handle<engine::Object> Days;
    int Today = 1;
    bool isClaimed = false;
    engine::Handle<engine::Object> LoadingBg;
    float loadingTimer = kAdWait;
    bool IsLoadingAd = false;
    /// Seconds until the delayed hide after a claim; below 0 when none is due.
    float hideIn = -1;

    void InitData(int data) override;
    void OnClaimButtonPerssed();
    void OnClaimButtonDouble();
    void OnCloseButtonPressed();
    DailyDays* Tile(int index) const;

  protected:
    void OnShow() override;
    void Start() override;
    void Update() override;

  private:
    void ResetLoading();
    void OnReward(VideoAdEnum kind);
};

/// The piggy bank's counters; its operations do nothing in this system.
class PiggyBankManager : public engine::Component {
  public:
    int GetFreeCoinsSpan = 4;
    static int CoinLevel_Norra();
    static void SetCoinLevel_Norra(int v);
    static int CoinLevel_Player();
    static void SetCoinLevel_Player(int v);
    static int Cur_Total_Coins();
    static void SetCur_Total_Coins(int v);
    void InitLevel() {}
    void UpCoinLevel_Norra() {}
    void UpCoinLevel_Player() {}
    void OnClickBankUI() {}
    void ShowAddCoin(int, engine::Vector3) {}
    void ShowCoinsFly() {}
    void OnGetFreeCoins(int) {}
    void AddCoin_Player() {}
    void CheckGetFreeCoin_Norra() {}
};

/// One coin show: "+num" flies from a point to its parent's origin, then aside, and
/// fades away; it reports the coins on the way.
class PiggyShow : public engine::Component {
  public:
    engine::Handle<engine::Image> Coin;
    engine::Handle<engine::Text> Num;
    void StartShow(int num, engine::Vector3 startPos);
    /// 0 before the show, 1 flying in, 2 flying aside, 3 fading, 4 done.
    int phase = 0;

  protected:
    void Update() override;

  private:
    int num_ = 0;
    float t_ = 0;
    engine::Vector3 from_{};
};

/// Registers the sign-in screen and the coin show's template ("PiggyShow").
void RegisterDailyScreens();
