#pragma once
// The unlock dialog of a locked shop item: it unlocks the item for its gold price,
// or after rewarded videos (one for a background, two for anything else). A video
// reward is credited to the item that asked for the video, even when the dialog has
// been handed another item since; an item already in its unlock list is never
// charged for again.
#include <memory>
#include <string>

#include "economy/catalogue/skin_types.h"
#include "economy/sdk/video_ad_enum.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId BuySkinUI{"BuySkinUI", 20};
}  // namespace UIEnum

class BuySkinUI : public BaseUI {
  public:
    static constexpr float kAdWaitSeconds = 30.0f;

    engine::Handle<engine::Text> GoldPrice;
    /// The item's icon, at its native size and `iconScale`.
    engine::Handle<engine::Image> MainImg;
    engine::Handle<engine::Object> LoadingBG;
    float adWaitTimer = kAdWaitSeconds;
    bool IsLoadingAd = false;
    std::shared_ptr<SkinDataItem> data;
    bool showWhenReady = false;
    engine::Handle<engine::Object> VideoGetObj;
    engine::Handle<engine::Object> GoldBuyObj;
    engine::Handle<engine::Text> GetNumText;
    /// The icon's scale (1.5 for accessories and shoes).
    float iconScale = 1;

    BuySkinUI() { uiEnum = UIEnum::BuySkinUI; }

    /// The dialog's screen, "BuySkinUI", built in code.
    static void RegisterScreen();

    /// Holds the item and shows its price, icon (the item's own, when it has one) and
    /// the ways to pay.
    void PreSetData(std::shared_ptr<SkinDataItem> item,
                    std::shared_ptr<engine::SpriteAsset> icon = nullptr);
    void OnClickGoldBuy();
    void OnClickVideoGet();
    void OnClickClose() { Hide(); }
    void OnRewardVideoComplete(VideoAdEnum kind);
    void ResetLoading();

    /// Videos watched toward unlocking an item ("AdGetNum" + kind name + id).
    static int GetSkinItemNum(SkinTypeEnum kind, int id);
    static void AddSkinItemNum(SkinTypeEnum kind, int id);
    /// The item is in its kind's stored unlock list (kinds without a list count as
    /// unlocked: there is nothing to buy).
    static bool IsStoredUnlock(SkinTypeEnum kind, int id);
    /// Unlocks with gold: false (and nothing taken) when the gold does not cover
    /// the price, which opens the gold shop; an unlocked item costs nothing.
    static bool BuyWithGold(const SkinDataItem& item);

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

  private:
    /// The item whose video is asked for; the reward goes to it.
    std::shared_ptr<SkinDataItem> videoFor_;
    bool subscribed_ = false;
};
