#pragma once
// The stacking game's seven screens and the ranking's rows: plain scene
// components that show and hide by turning their own object on and off (the
// screen manager of the app view does not know them). `TofuUIUtil` holds them and
// follows the run: the screen the game is on shows, the others hide. The screens'
// buttons act on the game; the video offers go through the ad manager and each
// screen acts only on the events of its own kind.
#include <ostream>
#include <string>
#include <vector>

#include "activities/tofu/tofu_game.h"
#include "activities/tofu/tofu_rank.h"
#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

/// What the screens share: showing by their own object, the game they act on, and
/// the rewarded-ad subscription made when they first run.
class TofuPanel : public engine::Component {
  public:
    bool IsShown() const;

  protected:
    void SetShown(bool shown);
    static tofu::TofuGame* Game();
    void Start() override { Subscribe(); }
    /// Subscribes the four ad handlers once (retried while there is no ad manager).
    void Subscribe();
    virtual bool TakesAds() const { return false; }
    virtual void RewardVideoComplete(VideoAdEnum) {}
    virtual void RewardVideoFail(VideoAdEnum) {}
    virtual void RewardVideoFailedDisplayed(VideoAdEnum) {}
    virtual void RewardVideoDiaplayed(VideoAdEnum) {}

  private:
    bool subscribed_ = false;
};

/// The 30 s wait overlay of a video button pressed while no ad is loaded.
class TofuAdWaitPanel : public TofuPanel {
  public:
    engine::Object* LoadingBg = nullptr;
    float adWaitTimer = 30;
    bool IsLoadingAd = false;
    void ResetLoading();

  protected:
    /// One frame of the wait: a loaded ad closes it (the user presses again); at the end
    /// the tip that there is no ad.
    void StepAdWait(float frameTime);
};

class TofuGameUI : public TofuPanel {
  public:
    engine::Text* maxScore = nullptr;
    engine::Text* doubleEndTime = nullptr;
    engine::Object* doubleGoldBtn = nullptr;
    /// The pulse on the play button: playing, and the object it scales.
    bool scaleAnimationPlaying = false;
    engine::Object* scaleTarget = nullptr;
    engine::Object* goldIcon = nullptr;
    /// Seconds left of the try-double-gold animation; below 0 while it does not play.
    float addTryAnim = -1;
    static constexpr float kTryAnimSeconds = 1.0f;

    void OnClickPlayBtn();
    void OnClickBack();
    void OnRankingListBtnPressed();
    void OnClickAddDoubleGold();
    void Show();
    void Hide();
    void AddTryDoubleGoldAnim();
    void AddTryDoubleGoldAnimComplete();

  protected:
    void Update() override;
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override;

  private:
    float pulseTime_ = 0;
};

class TofuPlayingUI : public TofuPanel {
  public:
    engine::Text* score = nullptr;
    /// Seconds left of the points alert; below 0 when it does not play.
    float anim = -1;
    static constexpr float kAlertSeconds = 0.8f;
    engine::Text* alertText = nullptr;
    engine::Object* goldIcon = nullptr;
    engine::Object* goldPoint = nullptr;
    engine::Object* goldBar = nullptr;
    bool isFly = false;
    engine::Object* tofuGuide = nullptr;
    engine::Text* addGoldCount = nullptr;
    engine::Text* goldText = nullptr;
    int currentAddGoldCount = 0;

    void Show();
    void Hide();
    void ShowAlert(int addScore);
    void AddGold(int count);
    void AddGoldInvoke();
    void OnClickTofuGuide();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    int alertsSeen_ = 0;
};

class TofuReliveUI : public TofuAdWaitPanel {
  public:
    engine::Image* endTime = nullptr;
    std::vector<std::string> timeSprites;  // entry n shows the digit n
    float reliveEndTime = 0;
    bool isCounting = false;
    bool isWatchingAd = false;
    engine::Object* closeBtn = nullptr;
    int finishScore = 0;

    void Show(int finishscore);
    void Hide();
    void OnClickRelive();
    void OnClickHide();
    void OnResetGame();
    void ShowCloseBtn();
    /// The digit the countdown shows.
    int digit() const;

  protected:
    void Update() override;
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override;
    void RewardVideoFail(VideoAdEnum kind) override;

  private:
    void SetDigit(size_t index);
    int digit_ = -1;
};

class TofuGameOverUI : public TofuAdWaitPanel {
  public:
    engine::Text *curScoreText = nullptr, *maxScoreText = nullptr, *curGoldText = nullptr,
                 *doubleGoldText = nullptr;
    engine::Object *doubleBtn = nullptr, *normalBtn = nullptr;
    engine::Text* localGoldCount = nullptr;
    int normalGold = 0;
    int doubleGold = 0;

    void SetData(int gold, int curScore, int maxScore);
    void OnClickNormalGet();
    void OnClickDoubleGet();
    void OnClickClose();
    void Hide();
    void OnGetDoubleGOld(VideoAdEnum kind);

  protected:
    void Update() override;
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override { OnGetDoubleGOld(kind); }
};

class TofuGoldUI : public TofuPanel {
  public:
    engine::Object* closeBtn = nullptr;

    void Show();
    void Hide();
    void ShowCloseBtn();
    void OnClickVideo();
    void OnClickHide();

  protected:
    bool TakesAds() const override { return true; }
    void RewardVideoComplete(VideoAdEnum kind) override;
};

class TofuGoldTryUI : public TofuPanel {
  public:
    void Show();
    void Hide();
    void OnClickTry();
};

/// One row of the ranking.
class RankItem : public engine::Component {
  public:
    std::vector<std::string> ThreeSprites{"RankMedal1", "RankMedal2", "RankMedal3"};
    engine::Image* ThreeRankImg = nullptr;
    int RankNum = 0;
    engine::Text* RankNumText = nullptr;
    engine::Image* HeadImg = nullptr;
    engine::Text *PlayerNameText = nullptr, *ScoreText = nullptr;
    tofu::RankData rankData;
    engine::Image* BgImg = nullptr;
    engine::Object* SelfBg = nullptr;

    /// Shows the row as the list's logic laid it out (rank, medal, colours, own row).
    void OnShow(const tofu::RankRow& row);
};

/// The ranking panel over the start screen: it shows while the list's logic says so,
/// with its loading indicator and one row per entry received.
class TofuGameRankUI : public TofuPanel {
  public:
    engine::Object* Content = nullptr;
    engine::Object* LoadImg = nullptr;

    void Show();
    void Hide();
    void OnBackBtnPressed();
    /// Copies the rows the list holds onto the row objects (new ones are added).
    void ShowGameRank(const std::vector<tofu::RankRow>& rows);
    size_t rowCount() const { return items_.size(); }
    const RankItem* item(size_t i) const { return items_[i].get(); }

  private:
    std::vector<engine::Handle<RankItem>> items_;
};

class TofuUIUtil : public engine::Component {
  public:
    TofuGameUI* tofuGameUI = nullptr;
    TofuReliveUI* tofuReliveUI = nullptr;
    TofuPlayingUI* tofuPlayingUI = nullptr;
    TofuGoldUI* tofuGoldUI = nullptr;
    TofuGoldTryUI* tofuGoldTryUI = nullptr;
    TofuGameOverUI* tofuGameOverUI = nullptr;
    TofuGameRankUI* tofuGameRankUI = nullptr;

    /// Builds the screens under `parent` (hidden) and returns their holder.
    static TofuUIUtil* Build(engine::Object& parent);
    /// Brings the screens to the game's state at once (the frame does it too).
    void Sync();
    /// The shown screens and what they show, one line.
    void Describe(std::ostream& out) const;

  protected:
    void Update() override;

  private:
    bool synced_ = false;
    tofu::TofuScreen last_ = tofu::TofuScreen::Start;
    bool rankShown_ = false;
    size_t rankRowsSeen_ = static_cast<size_t>(-1);
    unsigned rankRevisionSeen_ = 0;
};
