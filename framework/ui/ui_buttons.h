#pragma once
// The buttons and text colours the screen templates share: a push button that
// shrinks while pressed, a button that plays its own animation and reports the
// click a moment later (guarded against repeated taps), and a label in one of the
// two house colours.
#include "platform/engine/animation/face.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/ui/widgets.h"

/// A push button that shrinks to 80 % while held and grows back on release.
class UIButton : public engine::Button {
  public:
    static constexpr float kPressScale = 0.8f;
    static constexpr float kPressSeconds = 0.1f;

    bool scaleEnable = true;
    engine::Vector3 baseScale = engine::Vector3::one();
    engine::Tween pressTween;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

  protected:
    void Start() override;

  private:
    void ScaleTo(engine::Vector3 to);
};

/// A button that plays its click clip and reports the click 0.1 s later; for
/// 0.5 s after an accepted click it takes no other.
class AnimatedButton : public engine::UIBehaviour, public engine::IPointerClickHandler {
  public:
    static constexpr float kClickDelay = 0.1f;
    static constexpr float kBlockSeconds = 0.5f;

    bool Interactable = true;
    engine::UIEvent<> onClick;
    /// The animation on the same object, found at start.
    engine::ClipPlayer* clickAnimation = nullptr;
    bool inputBlocked = false;

    void OnPointerClick(engine::PointerEventData& e) override;
    /// Plays the click clip and invokes onClick 0.1 s later (while active).
    void Press();

  protected:
    void Start() override;
    void OnEnable() override;
};

enum class UITextColorType { Deafult = 0, Gold = 1 };

/// Gives the label on its object one of the two house colours at start.
class UITextColor : public engine::Component {
  public:
    UITextColorType type = UITextColorType::Deafult;
    engine::Text* label = nullptr;

  protected:
    void Start() override;
};
