#pragma once
// The lucky offer's dialog: one locked item handed over by the skin shop when it
// closes, unlocked and put on after one rewarded video. The reward goes to the item
// the video was asked for, even when the dialog has been handed another since.
#include <memory>

#include "economy/catalogue/skin_types.h"
#include "economy/sdk/video_ad_enum.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId LuckyGetSkinUI{"LuckyGetSkinUI", 25};
}  // namespace UIEnum

class LuckyGetSkinUI : public BaseUI {
  public:
    LuckyGetSkinUI() { uiEnum = UIEnum::LuckyGetSkinUI; }

    /// The item offered now.
    std::shared_ptr<SkinDataItem> offeredItem;
    engine::Handle<engine::Image> MainIcon;
    engine::Handle<engine::Text> ItemName;

    /// The dialog's screen, "LuckyGetSkinUI", built in code.
    static void RegisterScreen();

    void PreSetData(std::shared_ptr<SkinDataItem> item);
    void OnClickVideoGet();
    void OnClickClose() { Hide(); }
    void OnRewardVideoComplete(VideoAdEnum kind);

  protected:
    void OnInit() override;
    void OnShow() override;

  private:
    std::shared_ptr<SkinDataItem> videoFor_;
    bool subscribed_ = false;
};
