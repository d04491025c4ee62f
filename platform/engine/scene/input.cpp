/*
 * Turns injected touches, keys and text into per-frame state that components poll. Injection
 * queues through Hooked(), which also makes sure the runtime's input stage calls ApplyFrame.
 * ApplyFrame then expires last frame's one-frame values, moves keys and text over whole, and hands
 * at most one queued event per finger to Apply, which updates the touch and, with EndPointer, the
 * primary pointer. The getters read State() without changing it.
 */
#include "platform/engine/scene/input.h"

#include <algorithm>
#include <deque>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace engine {
namespace {

enum class EventKind { Press, Move, Release, Cancel };

struct PendingEvent {
    EventKind kind;
    int fingerId;
    Vector2 position;
};

struct InputState {
    std::vector<Touch> touches;  // in the order they began
    std::deque<PendingEvent> pending;
    std::vector<KeyCode> pendingKeys;
    std::vector<KeyCode> keysDown;
    std::string pendingText, typed;
    int primaryId = -1;  // finger of the primary pointer, -1 when up
    bool buttonDown = false;
    bool buttonUp = false;
    Vector3 pointer{};
    Runtime* hooked = nullptr;  // the runtime whose input stage applies the frames
    int width = 1080;
    int height = 2400;
};

InputState& State() {
    static PerRuntime<InputState> s;
    return s;
}

// The input stage of the current runtime applies the injected changes; it is
// hooked in by the first change injected in each fresh app instance. Reads need no
// hook: until something is injected the state stays as it was made.
InputState& Hooked() {
    InputState& s = State();
    if (Runtime::HasCurrent()) {
        Runtime& rt = Runtime::Current();
        // The remembered runtime keeps the hook from being added once per injection. A second hook
        // would run ApplyFrame twice in one frame, and the second run would turn Began into
        // Stationary and clear buttonDown before components saw them.
        if (s.hooked != &rt) {
            s.hooked = &rt;
            rt.AddStageHook(Stage::Input, [] { Input::ApplyFrame(); });
        }
    }
    return s;
}

Touch* FindTouch(InputState& s, int id) {
    for (auto& t : s.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Ends the primary pointer when its touch ends (released or cancelled).
void EndPointer(InputState& s, const Touch& t) {
    if (t.fingerId != s.primaryId) return;
    s.buttonUp = true;
    s.pointer = {t.position.x, t.position.y, 0};
    // With primaryId cleared here, GetMouseButton already reads false in the same frame in which
    // GetMouseButtonUp reads true.
    s.primaryId = -1;
}

void Apply(InputState& s, const PendingEvent& e) {
    Touch* t = FindTouch(s, e.fingerId);
    switch (e.kind) {
        case EventKind::Press:
            if (t) {  // already down: a second press is a move
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
                if (t->fingerId == s.primaryId) s.pointer = {e.position.x, e.position.y, 0};
                return;
            }
            s.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            // The new touch is already in the list, so size 1 means no other finger is there.
            // Fingers left over after the primary lifts are not promoted; a new primary needs an
            // empty list first.
            if (s.primaryId < 0 && s.touches.size() == 1) {
                s.primaryId = e.fingerId;
                s.buttonDown = true;
                s.pointer = {e.position.x, e.position.y, 0};
            }
            return;
        case EventKind::Move:
            if (!t) return;
            t->deltaPosition = e.position - t->position;
            t->position = e.position;
            t->phase = (t->deltaPosition == Vector2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
            if (t->fingerId == s.primaryId) s.pointer = {e.position.x, e.position.y, 0};
            return;
        case EventKind::Release:
            if (!t) return;
            t->deltaPosition = e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            EndPointer(s, *t);
            return;
        case EventKind::Cancel:
            if (!t) return;
            // Input::Cancel queues an empty position, so e.position is ignored and the touch keeps
            // its last place.
            t->deltaPosition = {};
            t->phase = TouchPhase::Canceled;
            EndPointer(s, *t);
            return;
    }
}

void Queue(EventKind kind, int fingerId, Vector2 position) {
    Hooked().pending.push_back({kind, fingerId, position});
}

}  // namespace

void Input::ApplyFrame() {
    InputState& s = State();
    // Most frames nothing was touched, pressed or typed, now or in the last frame.
    if (s.touches.empty() && s.pending.empty() && !s.buttonDown && !s.buttonUp &&
        s.keysDown.empty() && s.pendingKeys.empty() && s.typed.empty() && s.pendingText.empty())
        return;
    // Ended and cancelled touches stayed listed for one frame so components could read their last
    // phase. They go before new events are applied, so the same finger can press again as a fresh
    // touch instead of being taken as already down.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.buttonDown = s.buttonUp = false;
    // Swapping shows what was queued and takes back last frame's list, which the clear then
    // empties; without the clear, old keys would return a frame later.
    s.keysDown.swap(s.pendingKeys);
    s.pendingKeys.clear();
    s.typed.swap(s.pendingText);
    s.pendingText.clear();

    // One change per finger per frame; the rest waits, in order. Most frames have
    // none (and a deque allocates even when empty).
    if (s.pending.empty()) return;
    std::vector<int> changed;
    std::deque<PendingEvent> later;
    while (!s.pending.empty()) {
        PendingEvent e = s.pending.front();
        s.pending.pop_front();
        // Queued Press 0, Move 0, Press 1 apply as Press 0 and Press 1 now, with Move 0 kept for
        // the next frame. Once a finger is in changed, its later events all wait, which preserves
        // their order.
        if (std::find(changed.begin(), changed.end(), e.fingerId) != changed.end()) {
            later.push_back(e);
            continue;
        }
        // The finger counts as changed even if Apply ignores the event, such as a Move for a
        // finger that is not down.
        changed.push_back(e.fingerId);
        Apply(s, e);
    }
    s.pending.swap(later);
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& s = State();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) return {};
    return s.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().buttonDown;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().buttonUp;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && State().primaryId >= 0;
}

Vector3 Input::mousePosition() {
    return State().pointer;
}

bool Input::GetKeyDown(KeyCode key) {
    auto& k = State().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

void Input::Press(int fingerId, Vector2 position) {
    Queue(EventKind::Press, fingerId, position);
}

void Input::Move(int fingerId, Vector2 position) {
    Queue(EventKind::Move, fingerId, position);
}

void Input::Release(int fingerId, Vector2 position) {
    Queue(EventKind::Release, fingerId, position);
}

void Input::Cancel(int fingerId) {
    Queue(EventKind::Cancel, fingerId, {});
}

void Input::Tap(Vector2 position, int fingerId) {
    Press(fingerId, position);
    Release(fingerId, position);
}

void Input::PressKey(KeyCode key) {
    Hooked().pendingKeys.push_back(key);
}

void Input::TypeText(const std::string& utf8) {
    Hooked().pendingText += utf8;
}

const std::string& Input::inputString() {
    return State().typed;
}

// Counts queued touch changes alone; waiting keys and text are not included.
size_t Input::PendingCount() {
    return State().pending.size();
}

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}

}  // namespace engine
