/*
 * Turns primary-pointer and keyboard input into calls on widget handlers. In each frame the
 * current system deals with the press, then the release, then the keys. PointerPress stores which
 * objects took the press, PointerRelease reads them back to send pointer up and perhaps a click,
 * and Keyboard feeds the selected object's input field. Objects are kept as handles because they
 * can be destroyed between these steps. Systems join a per-runtime list in Awake and leave it in
 * OnDestroy.
 */
#include "platform/engine/ui/event_system.h"

#include <vector>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"

namespace engine {
namespace {

std::vector<Handle<EventSystem>>& Systems() {
    static PerRuntime<std::vector<Handle<EventSystem>>> s;
    return *s;
}

/// The first object from `o` upwards with an enabled handler of kind H.
template <class H>
Object* HandlerAbove(Object* o) {
    // The search includes the starting object. An object whose handlers are all disabled is passed
    // over, so its parent may take the event.
    for (Object* p = o; p; p = p->parent())
        for (H* h : p->GetComponents<H>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return p;
    return nullptr;
}

Object* Topmost(Vector2 p) {
    if (!Runtime::HasCurrent()) return nullptr;
    auto hits = UIInput::RaycastAll(Runtime::Current(), p);
    return hits.empty() ? nullptr : hits.front();
}

PointerEventData At(Object& target, Vector2 p) {
    PointerEventData e;
    e.position = p;
    e.pointerPress = &target;
    return e;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& s = Systems();
    // Walked from the back so that the latest to wake wins; when it is disabled, an older one
    // takes over.
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (EventSystem* es = it->get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::Awake() {
    Systems().push_back(Handle<EventSystem>(this));
}

void EventSystem::OnDestroy() {
    std::erase_if(Systems(), [this](const Handle<EventSystem>& h) { return h.get() == this; });
}

void EventSystem::SetSelectedGameObject(Object* o) {
    Object* was = selected_.get();
    // Selecting the same object again leaves its field focused, so pressing inside a field being
    // edited does not end the edit.
    if (was == o) return;
    // The field is closed before selected_ changes, so its end-edit listeners still see the old
    // selection.
    if (was)
        if (auto* f = was->GetComponent<InputField>(); f && f->isFocused())
            f->DeactivateInputField();
    selected_ = o ? o->handle() : Handle<Object>();
}

void EventSystem::Update() {
    if (current() != this) return;
    // A press and its release in one frame (two fingers' worth of phases never
    // arrive together for the primary pointer) are handled in order.
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 m = Input::mousePosition();
        PointerPress({m.x, m.y});
    }
    if (Input::GetMouseButtonUp(0)) {
        const Vector3 m = Input::mousePosition();
        PointerRelease({m.x, m.y});
    }
    Keyboard();
}

void EventSystem::PointerPress(Vector2 p) {
    ++presses_;
    // Cleared at the press, so one that never becomes a click leaves lastClicked() null instead of
    // showing an older click.
    lastClicked_ = {};
    Object* hit = Topmost(p);
    lastPressed_ = hit ? hit->handle() : Handle<Object>();
    pressed_ = lastPressed_;
    downHandler_ = {};
    clickHandler_ = {};
    if (!hit) {
        // Pressing empty space clears the selection and so ends a running edit.
        SetSelectedGameObject(nullptr);
        return;
    }
    // A pointer-down handler may destroy the object that was hit; this handle reveals that before
    // hit is used again.
    Handle<Object> keep = hit->handle();
    if (Object* down = HandlerAbove<IPointerDownHandler>(hit)) {
        downHandler_ = down->handle();
        PointerEventData e = At(*hit, p);
        for (auto* h : down->GetComponents<IPointerDownHandler>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled())
                h->OnPointerDown(e);
    }
    if (!keep) return;
    if (Object* click = HandlerAbove<IPointerClickHandler>(hit)) clickHandler_ = click->handle();
    // Pressing a label inside a button selects the button. With nothing selectable above the hit,
    // null is passed and the selection is cleared.
    SetSelectedGameObject(HandlerAbove<Selectable>(hit));
}

void EventSystem::PointerRelease(Vector2 p) {
    // Pointer up goes to the object that took pointer down, even when the pointer has since moved
    // off it.
    if (Object* down = downHandler_.get()) {
        PointerEventData e = At(*down, p);
        for (auto* h : down->GetComponents<IPointerUpHandler>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled())
                h->OnPointerUp(e);
    }
    // Read after the pointer-up handlers have run, so an object they destroyed gives no click.
    Object* click = clickHandler_.get();
    Object* under = Topmost(p);
    // Pressing a button's label and releasing on its background still clicks, as both lead to the
    // same handler; releasing over another button does not.
    if (click && under && HandlerAbove<IPointerClickHandler>(under) == click &&
        UIInput::CanReceive(*click)) {
        lastClicked_ = click->handle();
        PointerEventData e = At(*click, p);
        for (auto* h : click->GetComponents<IPointerClickHandler>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled())
                h->OnPointerClick(e);
    }
    // Cleared so that a release without a new press reaches no handler.
    pressed_ = downHandler_ = clickHandler_ = {};
}

void EventSystem::Keyboard() {
    Object* sel = selected_.get();
    if (!sel) return;
    // The selected object's field is looked for only on a frame with a key to give it.
    const bool typed = !Input::inputString().empty();
    const bool backspace = Input::GetKeyDown(KeyCode::Backspace);
    const bool enter = Input::GetKeyDown(KeyCode::Return);
    if (!typed && !backspace && !enter) return;
    InputField* field = sel ? sel->GetComponent<InputField>() : nullptr;
    if (!field || !field->isFocused()) return;
    // Keys of one frame are applied in a fixed order, so a Backspace arriving with typed text acts
    // after that text.
    if (typed) field->Type(Input::inputString());
    if (backspace) field->Backspace();
    if (enter) field->Type("\n");
}

}  // namespace engine
