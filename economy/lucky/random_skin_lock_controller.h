#pragma once
// The random-outfit panel: she is dressed in a random outfit and the user keeps it
// for three lucky chances, asks for another, or closes the panel, which puts back
// what she wore before. Switching to the wallpaper closes it the same way.
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

class RandomSkinLockController : public engine::Component {
  public:
    static constexpr int kKeepCost = 3;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    /// Show an interstitial when the panel is closed in app mode (nothing sets it).
    bool interstitialOnClose = false;
    int savedAccessory = 0, savedHair = 0, savedClothes = 0, savedShoes = 0, savedPet = 0;

    static inline engine::PerRuntime<bool> IsRandomSkinLockPanelShowing = false;

    void ShowRandom();
    void OnCloseButtonPressed();
    /// Keeps the outfit for three lucky chances; false (the gold shop asked for)
    /// when there are fewer.
    bool OnBuyButtonPressed();
    void OnFlushBtnPressed();
    void BuySuccessClose();
    void SetcanvasGroupActive(bool active);
    /// Called by the app layer when it shows; the panel is opened by its button only.
    void ShowRandomCall() {}

    /// Adds the panel's template under the lucky-chance manager's (the composition
    /// root's template builder calls it).
    static void Build(engine::Object& parent);

  protected:
    void Update() override;

  private:
    void PutBack();
};
