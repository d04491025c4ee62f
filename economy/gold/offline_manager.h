#pragma once
// The offline chest: gold that refills an hour after each take. Its state is one
// moment on the UTC clock (locked while it lies ahead), kept by OfflineManager and
// stored as text; the main screen's chest button and the chest screen show it.
#include <string>

#include "economy/sdk/video_ad_enum.h"
#include "framework/core/base_instance.h"
#include "framework/ui/base_ui.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId OfflineUI{"OfflineUI", 14};
}  // namespace UIEnum

class OfflineManager : public BaseInstance<OfflineManager> {
  public:
    static constexpr int kLockMinutes = 60;
    static constexpr int kNormalGold = 100;
    static constexpr int kVideoGold = 300;

    /// The moment the chest opens.
    engine::DateTime chestOpenTime;

    bool isLock();
    /// The time left as "mm:ss", "" once open.
    std::string rewardSpan();
    void Unlock();
    void GetNormal();
    void GetVideo();
    void AddTime();

    static void RegisterTemplates();

  protected:
    void OnInit() override;

  private:
    engine::DateTime Now();
    void Store();
};

/// The main screen's chest button.
class OfflineItem : public engine::Component, public IWidgetBindings {
  public:
    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;
    engine::Handle<engine::Object> LockItem, UnlockItem;
    engine::Handle<engine::Text> text;
    /// The chest's looping animation: the object it turns and whether it plays.
    engine::Handle<engine::Object> anim;
    bool animPlaying = false;
    void OnClickOpenView();

  protected:
    void Update() override;
};

class OfflineUI : public BaseUI {
  public:
    static constexpr float kAdWait = 30;
    engine::Handle<engine::Object> lockNode, rewardNode;
    engine::Handle<engine::Object> LoadingVideoUnlockObj, LoadingDoubleGetObj;
    float loadingTimer = kAdWait;
    bool IsLoadingAd = false;
    engine::Handle<engine::Text> unlockTime;

    void OnClickNormal();
    void OnClickVideoGet();
    void OnClickVideoUnlock();
    void OnClickClose();

  protected:
    void OnInit() override;
    void OnShow() override { ResetLoading(); }
    void OnHide() override;
    void Update() override;

  private:
    void ResetLoading();
    void AskAd(VideoAdEnum kind);
    void OnReward(VideoAdEnum kind);
};

/// Registers the chest screen and the chest button's template ("OfflineItem").
void RegisterOfflineScreens();
