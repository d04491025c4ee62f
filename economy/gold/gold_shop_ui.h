#pragma once
// Gold: the gold shop (gold for a rewarded ad, or the mini-game), the coin fly that
// plays whenever gold is granted, the gold counter and a pool of coins.
#include <functional>
#include <string>
#include <vector>

#include "economy/gold/gold_links.h"
#include "economy/sdk/video_ad_enum.h"
#include "framework/ui/base_ui.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId GoldShopUI{"GoldShopUI", 9};
inline constexpr ScreenId AddGoldEffect{"AddGoldEffect", 13};
}  // namespace UIEnum

enum class GoldShopEnum : int { BuyRewardAd = 1, ToFuGame = 3 };

struct GoldShopData {
    std::string name;
    std::string id;
    GoldShopEnum type = GoldShopEnum::BuyRewardAd;
    std::string desc;
};

class GoldShopUI;

class GoldShopItem : public engine::Component {
  public:
    static constexpr float kAdWait = 30;
    GoldShopData rowData;
    engine::Handle<engine::Object> adBtn, tofuBtn, iconGold, haveTime, LoadingBg;
    engine::Handle<engine::Text> desc;
    GoldShopUI* owner = nullptr;
    float loadingTimer = kAdWait;
    bool IsLoadingAd = false;
    bool waittingForADLoaded = false;

    void SetData(const GoldShopData& row, GoldShopUI* shop);
    void BuyGoldBuyAd();
    void OnClickToFuGame();
    void ResetLoading();

  protected:
    void Update() override;
};

class GoldShopUI : public BaseUI {
  public:
    static constexpr int kAdGold = 100;
    /// The rows, in display order.
    std::vector<GoldShopData> golds;
    engine::Handle<engine::Object> content;
    std::vector<engine::Handle<engine::Object>> rowObjects;

    void OnClickHide();

    static bool LockPanelShowing() {
        return Service<IGoldLinks>::Get().IsRandomSkinLockPanelShowing();
    }

  protected:
    void OnInit() override;
    void OnHide() override;
    void Start() override;
    void Update() override;

  private:
    void OnReward(VideoAdEnum kind);
};

/// The coin fly: `goldCount` + 1 coins spread round the effect and drawn to the target.
class AddGoldEffect : public BaseUI {
  public:
    engine::Handle<engine::Object> goldPrefab, target;
    int goldCount = 5;
    float maxOffsetX = 200, maxOffsetY = 200;
    float speed = 0.1f;
    std::vector<engine::Handle<engine::Object>> coins;
    engine::Vector3 targetPosition{};
    /// The coins flying now.
    int ActiveCoins() const;

  protected:
    void OnInit() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Play();
    bool listening_ = false;
    bool flying_ = false;  // Play sent coins off and not all have landed
};

/// Shows the gold amount, refreshed every 30th frame.
class GoldUtil : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::Text> goldText;
    bool BindField(const std::string& name, engine::Object& o) override;

  protected:
    void Update() override;
};

/// A pool of coin objects made from a template.
class CoinsPoolManager : public engine::Component {
  public:
    std::string CoinPrefab = "GoldCoin";
    int PreloadNum = 5;
    std::vector<engine::Handle<engine::Object>> coinPool;
    engine::Object* GetCoin();
    template <class T>
    T* GetCoin() {
        engine::Object* c = GetCoin();
        return c ? c->GetComponent<T>() : nullptr;
    }
    void Recyele(engine::Object* coin);

  protected:
    void Start() override;
};

/// Registers the gold shop, the coin fly and the coin template ("GoldCoin").
void RegisterGoldShopScreens();
