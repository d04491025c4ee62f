#pragma once
// The links that span several features, bound by the composition root: what the
// layers need done when the app view opens or closes, and what the character asks
// of the features around her.
#include "character/role_links.h"
#include "framework/app/app_features.h"
#include "framework/screens/main_screen_links.h"
#include "platform/engine/core/object.h"

class RandomSkinLockController;

class AppViewLinks : public IAppViewFeatures {
  public:
    void OnEnterAppView() override;
    void OnAppLayerHidden() override;
    void ShowRandomSkinLock() override;

  private:
    // Found on first use and kept, like the app layer's own reference.
    engine::Handle<RandomSkinLockController> randomSkinLock_;
};

class RoleSurroundingLinks : public IRoleSurroundings {
  public:
    bool IsClockPopShowing() const override;
    bool IsRandomSkinLockPanelShowing() const override;
    void OnRoundStateComplete() override;
    void ChangeLuckyChance(int delta) override;
};

class MainScreenFeatureLinks : public IMainScreenLinks {
  public:
    bool IsMainRoleLeave() const override;
    bool IsSkinManagerUp() const override;
    void ShowDanceRoom() override;
};

/// The deferred navigation's last steps that belong to the shop and the lucky chances.
void RegisterNavigationTargets();
