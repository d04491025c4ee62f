#pragma once
// Pointer delivery by object for tests and the player, and the raycast that finds
// the receiving graphics under a screen point (the event system uses it too).
//
// Pointer events reach the first object, from the pressed one up through its
// parents, that has an active, enabled handler for them; nothing is delivered to
// an object that is inactive in the hierarchy or under a CanvasGroup that does not
// block raycasts (see UIInput::CanReceive).
#include <string_view>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/pointer_events.h"

namespace engine {

class Runtime;

/// Pointer delivery for tests and the player.
struct UIInput {
    /// True when `o` can receive pointer events: active in the hierarchy and no
    /// canvas group above it has blocksRaycasts off.
    static bool CanReceive(const Object& o);
    /// Down, up, click (a tap) on the object at `path` ("Canvas/MainUI/root/Btn").
    /// False when the object is missing or cannot receive, or nothing handled it.
    static bool Tap(Runtime& rt, std::string_view path, PointerButton b = PointerButton::Left);
    static bool Tap(Object& o, PointerButton b = PointerButton::Left);
    static bool PointerDown(Object& o, PointerButton b = PointerButton::Left);
    static bool PointerUp(Object& o, PointerButton b = PointerButton::Left);
    static bool PointerEnter(Object& o);
    static bool PointerExit(Object& o);
    static bool Click(Object& o, PointerButton b = PointerButton::Left);
    static bool Submit(Object& o);
    /// Begin drag, one drag of `delta` from `from`, end drag.
    static bool Drag(Object& o, Vector2 from, Vector2 delta);
    /// The receiving graphics under a screen point, topmost first (later in the
    /// tree is drawn above).
    static std::vector<Object*> RaycastAll(Runtime& rt, Vector2 screenPoint);
};

}  // namespace engine
