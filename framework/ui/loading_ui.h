#pragma once
// The loading screen shown from launch until the base layer's managers exist: a
// progress bar driven by the loading events, a privacy link, the launch
// analytics events; it removes itself when loading completes.
#include "platform/engine/core/object.h"
#include "platform/engine/ui/layout.h"

class LoadingUI : public engine::Component {
  public:
    /// Template "LoadingUI", made by the scene before the layers.
    static void RegisterTemplates();
    static constexpr float kBarHeight = 60;
    static constexpr float kBarMin = 220;
    static constexpr float kBarSpan = 300;
    static constexpr float kBarFull = 520;
    static constexpr float kApproach = 0.2f;  // of the remaining way, per frame

    engine::Handle<engine::Object> privacyNode;
    engine::Handle<engine::Object> EN;
    engine::Handle<engine::Object> loadingBar;
    engine::Handle<engine::Object> joinBtn;
    engine::Handle<engine::RectTransform> progress;
    int totalProgress = 0;
    int curProgress = 0;
    bool isLoading = false;
    engine::Handle<engine::Object> title_EN;
    engine::Handle<engine::Object> title_ZH;

    void StartLoad(int total);
    void LoadProgress(int current);
    void LoadComplete();
    /// The bar's width the animation heads for now.
    float TargetWidth() const;

    // Button handlers bound on the template.
    void OnClickPrivacy();
    void OnClickPrivacyOk();
    void OnClickJoin();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Complete();
    bool subscribed_ = false;
};
