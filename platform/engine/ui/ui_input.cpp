/*
 * Pointer and submit events are simulated on objects without a real device. Each call builds its
 * event data and hands it to Deliver, which climbs from the object to the nearest ancestor with
 * usable handlers. Tap and Drag chain such calls in the order the widgets rely on. RaycastAll is
 * separate: it gathers the graphics under a point and delivers nothing.
 */
#include "platform/engine/ui/ui_input.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_behaviour.h"

namespace engine {

namespace {
bool Usable(const Component* c) {
    return c && !c->destroyed() && c->isActiveAndEnabled();
}
}  // namespace

bool UIInput::CanReceive(const Object& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return false;
    bool receives = true;
    CanvasGroup::ForEachApplying(
        o, [&receives](const CanvasGroup& g) { return receives = g.blocksRaycasts; });
    return receives;
}

namespace {
/// Calls `fn` on the handlers of the first object from `o` upwards that has any.
template <class H, class Fn>
bool Deliver(Object& o, Fn fn) {
    if (!UIInput::CanReceive(o)) return false;
    for (Object* p = &o; p; p = p->parent()) {
        // Handles are collected before any call because a handler may destroy or disable the
        // others; each is checked again just before its turn.
        std::vector<Handle<Component>> handlers;
        for (auto* h : p->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (Usable(c)) handlers.push_back(Handle<Component>(c));
        }
        // An object whose handlers are all disabled is passed over, and the event goes on to its
        // parent.
        if (handlers.empty()) continue;
        for (auto& h : handlers)
            if (Component* c = h.get(); Usable(c)) fn(*dynamic_cast<H*>(c));
        return true;
    }
    return false;
}
PointerEventData Event(Object& o, PointerButton b) {
    PointerEventData e;
    e.button = b;
    e.pointerPress = &o;
    // The event sits at the centre of the rectangle, so a left Tap on a continuous slider of 0 to
    // 1 sets 0.5.
    if (auto* r = o.GetComponent<RectTransform>()) e.position = r->worldRect().center();
    return e;
}
}  // namespace

bool UIInput::PointerDown(Object& o, PointerButton b) {
    auto e = Event(o, b);
    return Deliver<IPointerDownHandler>(o, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}
bool UIInput::PointerUp(Object& o, PointerButton b) {
    auto e = Event(o, b);
    return Deliver<IPointerUpHandler>(o, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
}
bool UIInput::PointerEnter(Object& o) {
    auto e = Event(o, PointerButton::Left);
    return Deliver<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}
bool UIInput::PointerExit(Object& o) {
    auto e = Event(o, PointerButton::Left);
    return Deliver<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
}
bool UIInput::Click(Object& o, PointerButton b) {
    auto e = Event(o, b);
    return Deliver<IPointerClickHandler>(o, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}
bool UIInput::Submit(Object& o) {
    return Deliver<ISubmitHandler>(o, [&](ISubmitHandler& h) { h.OnSubmit(); });
}
bool UIInput::Tap(Object& o, PointerButton b) {
    if (!CanReceive(o)) return false;
    // A handler may destroy the object, so the handle is tested before each further step uses o.
    Handle<Object> h = o.handle();
    bool any = PointerDown(o, b);
    if (!h) return any;
    // The call stands left of || so that it runs even when any is already true.
    any = PointerUp(o, b) || any;
    if (!h) return any;
    any = Click(o, b) || any;
    return any;
}
bool UIInput::Tap(Runtime& rt, std::string_view path, PointerButton b) {
    Object* o = rt.Find(path);
    if (!o) {
        Log::Warning("no object at \"" + std::string(path) + "\"");
        return false;
    }
    return Tap(*o, b);
}
bool UIInput::Drag(Object& o, Vector2 from, Vector2 delta) {
    PointerEventData e = Event(o, PointerButton::Left);
    e.position = from;
    // Begin is sent at the start point, before delta is filled in; ScrollRect ignores OnDrag
    // without it. The whole distance then arrives as one drag step.
    bool any = Deliver<IBeginDragHandler>(o, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.position = from + delta;
    e.delta = delta;
    any = Deliver<IDragHandler>(o, [&](IDragHandler& h) { h.OnDrag(e); }) || any;
    any = Deliver<IEndDragHandler>(o, [&](IEndDragHandler& h) { h.OnEndDrag(e); }) || any;
    return any;
}

namespace {
void Collect(Object& o, Vector2 p, std::vector<Object*>& out) {
    // An inactive object hides its whole subtree, whereas an active one that is merely not hit
    // still has its children searched.
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* g = o.GetComponent<Graphic>(); g && g->raycastTarget && Usable(g) &&
                                             UIInput::CanReceive(o) &&
                                             g->rectTransform().worldRect().Contains(p))
        out.push_back(&o);
    for (Object* c : o.children()) Collect(*c, p, out);
}
}  // namespace

std::vector<Object*> UIInput::RaycastAll(Runtime& rt, Vector2 p) {
    std::vector<Object*> out;
    auto canvases = rt.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* c : canvases) Collect(c->gameObject(), p, out);
    // Collection runs parents first and in ascending sortingOrder, so reversing puts higher
    // canvases first, and children ahead of their parents. With orders 0 and 5, hits from canvas 5
    // lead.
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace engine
