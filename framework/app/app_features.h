#pragma once
// What the layers and the app manager ask of the features built on top of the
// framework: the SDK wrappers the app layer starts, and the few things that must
// happen when the app view opens or closes. Each feature implements its part and
// the composition root binds it; the defaults do nothing.
#include "framework/core/service.h"

class IAppSdks {
  public:
    virtual ~IAppSdks() = default;
    /// The app layer's managers exist: attribution, cloud messaging and ads start.
    virtual void InitCloudMessaging() {}
    virtual void InitAds() {}
    virtual void ShowBanner() {}
    /// Removes the ad banner (before the wallpaper is cleared).
    virtual void DestroyBanner() {}
    /// The app came back into focus: an interstitial shown before has closed.
    virtual void OnAppFocused() {}
};

class IAppViewFeatures {
  public:
    virtual ~IAppViewFeatures() = default;
    /// The app view opens (the character's main-buttons bubble closes).
    virtual void OnEnterAppView() {}
    /// The app layer hides (the body editor's unsaved values are put back).
    virtual void OnAppLayerHidden() {}
    /// The app layer shows with the tutorial done (the random-outfit prompt).
    virtual void ShowRandomSkinLock() {}
};

class ITofuGame {
  public:
    virtual ~ITofuGame() = default;
    /// The mini-game layer shows afresh: the game goes back to its start screen.
    virtual void ResetTofuGame() {}
};

inline IAppSdks& AppSdks() {
    return Service<IAppSdks>::Get();
}
inline IAppViewFeatures& AppViewFeatures() {
    return Service<IAppViewFeatures>::Get();
}
