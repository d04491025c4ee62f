#pragma once
// The base of the controls (interactable state and the pointer-driven look) and
// the button.
//
// - A selectable is interactable when its own flag is on and no CanvasGroup above
//   it (up to one with ignoreParentGroups) has interactable off.
// - Setters named ...WithoutNotify change the value and its look but call no
//   listener; the plain setters call the listeners only when the value changes.
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/ui_behaviour.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

/// Base of the controls: interactable state and pointer-driven look.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Own flag and the canvas groups above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void OnDisable() override;
    /// Shown state while a submit's pressed look lasts.
    bool forcePressed_ = false;

  private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    UIEvent<> onClick;
    /// Primary button only, while active and interactable.
    void OnPointerClick(PointerEventData& e) override;
    /// Invokes the click list, then shows the pressed look for the fade duration
    /// (unscaled time).
    void OnSubmit() override;
};

}  // namespace engine
