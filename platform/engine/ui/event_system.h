#pragma once
// The scene's event system: it turns the engine's input into widget events, as
// the phone's touch screen and keyboard reach the interface.
//
// - A press of the primary pointer goes to the topmost receiving graphic under
//   it (UIInput::RaycastAll): pointer down on the first object from it upwards
//   that handles pointer down; its release sends pointer up there, and a click
//   when the release lands on the same click handler as the press.
// - Pressing a selectable selects it; a focused input field of the selected
//   object takes the typed text, Enter (as a typed line break) and Backspace.
// - Only one event system is current: the newest one that is enabled.
//
// What the last press landed on is kept for the player (a tap that lands on
// something other than the widget it meant says what it hit).
#include <string>

#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

namespace engine {

class EventSystem : public Component {
  public:
    /// The current event system, or null.
    static EventSystem* current();

    Object* currentSelectedGameObject() const { return selected_.get(); }
    /// Selects `o` (null clears): a focused input field of the one left loses focus.
    void SetSelectedGameObject(Object* o);

    /// The object the last press landed on (the topmost graphic), or null when it
    /// landed on none or that object is gone.
    Object* lastPressed() const { return lastPressed_.get(); }
    /// The object that took the last press's click, or null when nothing did.
    Object* lastClicked() const { return lastClicked_.get(); }
    /// Presses seen so far (a counter the player reads to tell a new press).
    int pressCount() const { return presses_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void PointerPress(Vector2 p);
    void PointerRelease(Vector2 p);
    void Keyboard();

    Handle<Object> selected_;
    Handle<Object> pressed_;       // the topmost graphic under the press
    Handle<Object> downHandler_;   // where pointer down went
    Handle<Object> clickHandler_;  // the click handler above the press
    Handle<Object> lastPressed_, lastClicked_;
    int presses_ = 0;
};

}  // namespace engine
