/*
 * Turns an object's name into a real tap and works out who received it. Find resolves the path,
 * Press takes the object's centre from ScreenPointOf and checks that it is on the screen, and Tap
 * feeds the input and steps the runtime so that the event system can react. Press then compares
 * what was pressed and clicked with the wanted object. Since the app runs during those frames,
 * objects and even the event system may be gone or replaced afterwards, so they are looked up
 * again.
 */
#include "player/hand.h"

#include <cmath>
#include <ostream>

#include "framework/ui/ui_manager.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/widgets.h"
#include "player/arguments.h"

namespace hand {
namespace {
// Length of one stepped frame in seconds, at 60 frames per second.
constexpr float kDt = 1.0f / 60.0f;

// Walks up the parents, so an object counts as within itself. A null `o` gives false.
bool Within(const engine::Object* o, const engine::Object* root) {
    for (const engine::Object* p = o; p; p = p->parent())
        if (p == root) return true;
    return false;
}
}  // namespace

std::string Point(engine::Vector2 p) {
    return engine::Format("({0}, {1})", std::lround(p.x), std::lround(p.y));
}

// The scene path is tried first and wins over a screen of the same name.
engine::Object* Find(PlayerContext& ctx, const std::string& path) {
    if (engine::Object* o = ctx.rt.Find(path)) return o;
    // A path under a screen: its first part names the screen.
    const size_t slash = path.find('/');
    // Without a slash the whole path is the head, and the screen itself is the answer.
    // "Main/root/Btn" splits into "Main" and "root/Btn", the second searched for under the screen.
    const std::string head = path.substr(0, slash);
    if (auto ui = ScreenIds::Find(head)) {
        if (engine::Object* screen = UIManager::GetUI(*ui)) {
            if (slash == std::string::npos) return screen;
            if (engine::Object* o = screen->Find(path.substr(slash + 1))) return o;
        }
    }
    ctx.err << "norra: no object at " << Quoted(path) << "\n";
    return nullptr;
}

bool ScreenPointOf(const engine::Object& o, engine::Vector2* at) {
    auto* r = o.GetComponent<engine::RectTransform>();
    if (!r) return false;
    *at = r->worldRect().center();
    return true;
}

TapResult Tap(PlayerContext& ctx, engine::Vector2 at) {
    engine::EventSystem* es = engine::EventSystem::current();
    // The event system keeps its last press, so a changed count is what tells this tap from an
    // earlier one.
    const int before = es ? es->pressCount() : 0;
    engine::Input::Tap(at);
    // The press lands in the first frame, the release and its click in the second.
    for (int i = 0; i < 2; ++i) ctx.rt.Step(kDt);
    TapResult r;
    es = engine::EventSystem::current();
    if (es && es->pressCount() != before) {
        r.seen = true;
        r.pressed = es->lastPressed();
        r.clicked = es->lastClicked();
    }
    return r;
}

// Success needs a click as well as a press, because a widget can be hit and still take no tap.
// Each failure prints one line with its reason.
bool Press(PlayerContext& ctx, engine::Object& o, const std::string& name) {
    engine::Vector2 at;
    if (!ScreenPointOf(o, &at)) {
        ctx.out << "nothing took the tap on " << name << ": it has no place on the screen\n";
        return false;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Points exactly on the border still count as on the screen.
    if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) {
        ctx.out << "nothing took the tap on " << name << ": its point " << Point(at)
                << " is off the screen\n";
        return false;
    }
    // Read before the tap, because the tap itself may hide the object.
    const bool shown = o.activeInHierarchy();
    // The tap may destroy the object, for example by closing its screen. The handle then gives
    // null, where the reference `o` would dangle.
    engine::Handle<engine::Object> target = o.handle();
    TapResult r = Tap(ctx, at);
    engine::Object* self = target.get();
    if (r.pressed && self && Within(r.pressed, self) && r.clicked) return true;
    // The click may belong to a parent of the wanted object: naming a label inside a button
    // succeeds when the button takes the click, even if the press hit the button's icon beside the
    // label.
    if (r.clicked && self && Within(self, r.clicked) && r.pressed && Within(r.pressed, r.clicked))
        return true;
    if (r.clicked && r.pressed && (!self || !Within(r.pressed, self))) {
        // Something else took it, as on the phone (an overlay's pointer, a panel).
        ctx.out << "the tap on " << name << " at " << Point(at) << " landed on "
                << r.pressed->Path() << (shown ? "" : " (it is hidden)") << "\n";
        return false;
    }
    // What is left is mostly a press without a click, or no press at all; the branches go from the
    // widest cause to the narrowest.
    ctx.out << "nothing took the tap on " << name << " at " << Point(at);
    if (!r.seen)
        ctx.out << ": no event system is in the scene";
    else if (!r.pressed)
        ctx.out << ": it hit nothing there";
    else if (!self || !Within(r.pressed, self))
        ctx.out << ": it landed on " << r.pressed->Path()
                << (r.clicked ? "" : ", which takes no tap");
    ctx.out << (shown ? "" : " (it is hidden)") << "\n";
    return false;
}

}  // namespace hand
