#pragma once
// The app's layers: the base layer (what the wallpaper view needs, and the loading
// progress), the app layer (the app view's managers and the SDK wrappers) and the
// mini-game layer.
#include <string>

#include "framework/app/layer.h"

class BaseLayer : public Layer<BaseLayer> {
  public:
    int totalProgress = 4;
    int preloadedCount = 0;

    /// 3 s after the version table: the manager loads begin.
    void OnPreloadCompletea();
    /// One preloaded bundle finished (no preloads in this build).
    void OnPreloadComplete(const std::string& loaderPath);

  protected:
    void OnInit() override;
    void LoadManagerComplete() override;
    void OnHideLayer() override;

  private:
    void OnVersionLoaded();
};

class AppLayer : public Layer<AppLayer> {
  public:
    bool managersLoaded = false;
    bool guidePending = false;
    void CheckShowRandomSkinLock();

  protected:
    void OnInit() override;
    void LoadManagerComplete() override;
    void OnShowLayer() override;
    void OnHideLayer() override;
    void Update() override;
};

class TofuLayer : public Layer<TofuLayer> {
  public:
    bool managersLoaded = false;
    /// Starts the mini-game afresh (the bound game resets to its start screen).
    void ResetTofuGame();
    int resetCount = 0;

  protected:
    void OnInit() override;
    void LoadManagerComplete() override;
};
