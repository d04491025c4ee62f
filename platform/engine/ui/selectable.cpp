/*
 * Control state is kept as a few flags set by pointer handlers, and the look is computed from them
 * on request rather than stored. Button adds a click list reached by pointer or submit, both gated
 * on being active and interactable. A submit has no pointer, so it borrows a forced pressed flag
 * that a timed routine clears.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/core/routine.h"

namespace engine {

// ---- Selectable ----

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    bool on = true;
    CanvasGroup::ForEachApplying(gameObject(),
                                 [&on](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A held press shows only while the pointer is inside; leaving hides it and coming back
    // restores it.
    if (forcePressed_ || (pointerDown_ && pointerInside_)) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = true;
    // UIInput::Tap sends no enter event, so the press itself must count as being inside.
    pointerInside_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    forcePressed_ = false;
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

namespace {
Routine EndPressedLook(bool* flag, float seconds) {
    co_await WaitRealSeconds{seconds};
    *flag = false;
}
}  // namespace

void Button::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
    // A listener may have disabled the button, and OnDisable has then already cleared the flag set
    // below.
    if (!IsActive() || !IsInteractable()) return;
    forcePressed_ = true;
    StartRoutine(EndPressedLook(&forcePressed_, colors.fadeDuration));
}

}  // namespace engine
