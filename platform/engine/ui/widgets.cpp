/*
 * Gives the widgets their behaviour, delivers pointer events to them and builds simple ones from
 * code. An event enters through UIInput, climbs to the first object with a usable handler, and
 * that handler changes the widget's state. The value controls pass changes through a Set method
 * that brings the value into range, refreshes the look and only then calls listeners, so a
 * listener sees the finished state. Listeners run in the middle of these methods and may change
 * the same widgets, which is why several steps check state again after a call. Canvas groups are
 * read afresh up the parent chain on each query, so a change to a group needs no notification.
 */
#include "platform/engine/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/text_metric.h"

namespace engine {

namespace {
// The null and destroyed tests come first so that isActiveAndEnabled is asked only of a live
// component.
bool Usable(const Component* c) {
    return c && !c->destroyed() && c->isActiveAndEnabled();
}
}  // namespace

// ---- Graphic ----

float Graphic::EffectiveAlpha() const {
    // Multiplies the graphic's own alpha by that of each enabled group on the way up: a colour
    // alpha of 0.5 under a group of 0.5 gives 0.25.
    float a = color.a;
    for (const Object* o = &gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) {
                a *= g->alpha;
                stop = stop || g->ignoreParentGroups;
            }
        // Tested after all groups of this object are counted, so a group that ignores its parents
        // still applies itself and its neighbours on the same object.
        if (stop) break;
    }
    return a;
}

// ---- Text ----

float Text::PreferredWidth() const {
    Measured& m = preferredWidth_;
    // The measurement is kept until the text or font size differs. Anything else that comes to
    // affect the width must join this key, or a stale value is returned.
    if (m.fontSize != fontSize || m.text != text) {
        m.value = TextMetric::Width(text, static_cast<float>(fontSize));
        m.text = text;
        m.fontSize = fontSize;
    }
    return m.value;
}

float Text::PreferredHeight() const {
    if (text.empty()) return 0;
    // Without wrapping the width is passed as 0, and a resize of the rectangle then leaves the
    // cached height valid. The cast is there because rectTransform() is not const.
    float width = horizontalOverflow == HorizontalWrapMode::Wrap
                      ? const_cast<Text*>(this)->rectTransform().size().x
                      : 0;
    Measured& m = preferredHeight_;
    // With wrapping the height depends on the rectangle's width, so width and line spacing belong
    // to the key. The text is compared last, after the cheap number tests.
    if (m.fontSize != fontSize || m.width != width || m.lineSpacing != lineSpacing ||
        m.text != text) {
        m.value = TextMetric::WrappedHeight(text, static_cast<float>(fontSize), width, lineSpacing);
        m.text = text;
        m.fontSize = fontSize;
        m.width = width;
        m.lineSpacing = lineSpacing;
    }
    return m.value;
}

std::vector<std::string> Text::Lines() const {
    // Uses the same width rule as PreferredHeight, so the lines and the measured height come from
    // the same wrapping input. The result is not cached: each call wraps again.
    float width = horizontalOverflow == HorizontalWrapMode::Wrap
                      ? const_cast<Text*>(this)->rectTransform().size().x
                      : 0;
    return TextMetric::Wrap(text, static_cast<float>(fontSize), width);
}

// ---- Image ----

void Image::SetSprite(std::shared_ptr<SpriteAsset> s) {
    sprite = std::move(s);
    // The name follows the sprite, and a null sprite clears it, so the two do not disagree after
    // this call.
    spriteName = sprite ? sprite->name : std::string();
}

void Image::SetNativeSize() {
    // With no sprite the rectangle keeps the size it had.
    if (!sprite) return;
    rectTransform().SetSizeDelta(
        {static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

// ---- Selectable ----

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
}

// The widget's own flag and each enabled group up to the first that ignores its parents must allow
// interaction; a single refusal is enough.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Object* o = &gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) {
                if (!g->interactable) return false;
                stop = stop || g->ignoreParentGroups;
            }
        if (stop) break;
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a disabled widget shows Disabled even while held, and a held
    // one shows Pressed rather than Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press counts only while the pointer is inside. Sliding off drops the pressed look, and
    // sliding back restores it, because pointerDown_ stays set until the release.
    if (forcePressed_ || (pointerDown_ && pointerInside_)) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = true;
    // A press can come with no enter event before it, as in UIInput::Tap; without this line such a
    // press would not show as Pressed. It stays set after the release, until an exit or a disable.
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
    // Delivery skips inactive objects, so the release or exit may never reach a widget hidden
    // while held. Clearing the flags keeps it from coming back looking pressed.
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
// The flag is held by plain pointer and written after the wait, so it must still exist then. The
// wait is in real seconds.
Routine EndPressedLook(bool* flag, float seconds) {
    co_await WaitRealSeconds{seconds};
    *flag = false;
}
}  // namespace

// A submit has no press and release to show, so after the click listeners the pressed look is
// forced for colors.fadeDuration and a routine ends it.
void Button::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
    // Checked again because a listener may just have hidden the button or made it
    // non-interactable; the pressed look is then not started.
    if (!IsActive() || !IsInteractable()) return;
    forcePressed_ = true;
    StartRoutine(EndPressedLook(&forcePressed_, colors.fadeDuration));
}

// ---- Toggle and ToggleGroup ----

void ToggleGroup::Register(Toggle& t) {
    // Removing first keeps a toggle from being listed twice; registering again moves it to the
    // end.
    Unregister(t);
    toggles_.push_back(Handle<Toggle>(&t));
}
void ToggleGroup::Unregister(Toggle& t) {
    // Handles whose toggle is gone are swept out in the same pass.
    std::erase_if(toggles_, [&](auto& h) { return !h || h.get() == &t; });
}
std::vector<Toggle*> ToggleGroup::Toggles() const {
    // Returns a fresh list of the live toggles, so callers can loop over it while a listener
    // registers or unregisters one.
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (h) out.push_back(h.get());
    return out;
}
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}
void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Toggle::Set refuses to switch off the last toggle of a group that forbids it, so the rule is
    // lifted for the loop and then put back.
    allowSwitchOff = true;
    for (auto* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}
// Expects `on` to be switched on already, and switches off the others in the group.
void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (auto* t : Toggles())
        if (t != &on && t->isOn()) {
            // Writes the state directly instead of going through Set, so the look and the event
            // have to be handled here as well.
            t->isOn_ = false;
            t->ApplyLook();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void Toggle::SetGroup(ToggleGroup* g) {
    // The old group is left first, so a toggle is not listed in two groups. A null `g` just
    // leaves.
    if (auto* old = group_.get()) old->Unregister(*this);
    group_ = Handle<ToggleGroup>(g);
    if (g) {
        g->Register(*this);
        // A toggle that joins while on wins over those already on, and they go off without an
        // event.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // In a group that must keep one on, the last one on cannot be switched off.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    isOn_ = on;
    ApplyLook();
    // The others go off before this toggle reports. If A is on and B is switched on, listeners get
    // A false, then B true, and A's listener already sees B on.
    if (on && g) g->NotifyToggleOn(*this, notify);
    // Passes the current state rather than `on`, since a listener called by the group step may
    // have changed it meanwhile.
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ApplyLook() {
    // The mark is shown by activating its whole object, so children of the mark appear and vanish
    // with it.
    if (graphic) graphic->gameObject().SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    OnSubmit();
}
void Toggle::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- Slider ----

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    // A reversed range collapses to one point: (10, 5) becomes 10 to 10.
    if (!(max >= min)) max = min;  // also catches NaN
    min_ = min;
    max_ = max;
    whole_ = wholeNumbers;
    // Passes the old value through Set again to bring it into the new range, without an event.
    Set(value_, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (max_ - min_ <= 0) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp's comparisons unpredictably, so NaN and infinities become
    // the minimum first.
    if (!std::isfinite(v)) v = min_;
    v = Clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    if (v == value_) {
        // The look is refreshed even for an equal value, because the range may have changed: 5
        // sits at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
        ApplyLook();
        return;
    }
    value_ = v;
    ApplyLook();
    if (notify) onValueChanged.Invoke(value_);
}

// Places the fill and the handle by their anchors, so they follow the slider's size without
// another call. Only the anchors along the slider's axis are replaced.
void Slider::ApplyLook() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    auto along = [&](RectTransform* r, bool fill) {
        if (!r) return;
        Vector2 amin = r->anchorMin(), amax = r->anchorMax();
        // For n = 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25. Reversed, the fill
        // spans 0.75 to 1 and the handle sits at 0.75.
        float lo = reverse ? 1 - n : (fill ? 0 : n);
        float hi = reverse ? (fill ? 1 : 1 - n) : n;
        (axis == 0 ? amin.x : amin.y) = lo;
        (axis == 0 ? amax.x : amax.y) = hi;
        r->SetAnchors(amin, amax);
    };
    along(fillRect, true);
    along(handleRect, false);
}

void Slider::FromPointer(Vector2 screen) {
    Rect r = rectTransform().worldRect();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float len = axis == 0 ? r.width : r.height;
    // A rectangle with no length gives no position to read and would divide by zero, so the value
    // stays.
    if (len <= 0) return;
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25, or 0.75 when the
    // direction is right to left.
    float n = axis == 0 ? (screen.x - r.x) / len : (screen.y - r.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base runs before the checks, so the press is tracked even when the slider may not move.
    // The value then jumps to the pressed point at once.
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    FromPointer(e.position);
}

// ---- Dropdown ----

void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(options.size());
    // std::clamp needs a low bound no greater than the high one, so an empty list is handled
    // apart. With three options, 7 becomes 2.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == value_) {
        // The same index may now stand for another option, so the caption is refreshed without an
        // event.
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    // Each added option has a text and an empty image name. The chosen index stays, and no event
    // is sent.
    for (auto& t : texts) options.push_back({t, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index can point at nothing, as 0 does in an empty list; the caption is then blanked.
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (captionText) captionText->text = o ? o->text : "";
    if (captionImage) captionImage->spriteName = o ? o->image : "";
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable()) return;
    expanded_ = true;
}
void Dropdown::Hide() {
    expanded_ = false;
}
void Dropdown::Choose(int index) {
    // Opens a closed list first, so a choice is refused under the same conditions as Show.
    if (!expanded_) Show();
    if (!expanded_) return;
    // Closed before the value changes, so a listener sees the list already shut.
    Hide();
    // An index out of range closes the list and keeps the value, where Set would clamp it.
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    Set(index, true);
}
void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    OnSubmit();
}
void Dropdown::OnSubmit() {
    if (expanded_)
        Hide();
    else
        Show();
}
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

// ---- InputField ----

void InputField::Set(const std::string& t, bool notify) {
    // Works on code points, not bytes, so the limit and the caret count characters and a cut never
    // splits one.
    std::u32string cps = TextMetric::Decode(t);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) {
        cps.resize(static_cast<size_t>(characterLimit));
    }
    std::string v = TextMetric::Encode(cps);
    // The caret and selection are pulled back into the new text, even if it turns out equal: a
    // caret at 6 goes to 3 when the text shrinks to "abc".
    caret_ = std::min(caret_, static_cast<int>(cps.size()));
    anchor_ = std::min(anchor_, static_cast<int>(cps.size()));
    focus_ = std::min(focus_, static_cast<int>(cps.size()));
    // Compared after the cut, so text that differs only beyond the limit counts as no change.
    if (v == text_) {
        ApplyLook();
        return;
    }
    text_ = std::move(v);
    ApplyLook();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ApplyLook() {
    if (textComponent) {
        // Only the shown copy is masked; text_ and the events keep what was typed.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            textComponent->text = std::string(TextMetric::Length(text_), '*');
        else
            textComponent->text = text_;
    }
    if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::SetCaretPosition(int pos) {
    caret_ = std::clamp(pos, 0, static_cast<int>(TextMetric::Length(text_)));
    anchor_ = focus_ = caret_;
}

// The anchor may lie after the focus, and the caret goes with the focus. For a text of length 5,
// (4, 9) becomes 4 and 5.
void InputField::SetSelection(int anchor, int focus) {
    const int n = static_cast<int>(TextMetric::Length(text_));
    anchor_ = std::clamp(anchor, 0, n);
    focus_ = std::clamp(focus, 0, n);
    caret_ = focus_;
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    // The caret jumps to the end only when focus is gained; a click in a field being edited leaves
    // caret and selection alone.
    if (!focused_) anchor_ = focus_ = caret_ = static_cast<int>(TextMetric::Length(text_));
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at the first line and
    // the edit ends once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

// Decides on one character against the text as it stands before insertion. `c` is a reference
// because onValidateInput may replace it.
bool InputField::Accepts(const std::u32string& cur, int pos, char32_t& c) const {
    auto isDigit = [](char32_t x) { return x >= U'0' && x <= U'9'; };
    auto isLetter = [](char32_t x) { return (x >= U'a' && x <= U'z') || (x >= U'A' && x <= U'Z'); };
    switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus is taken only at the start and only once: before "12" it is accepted, after
            // the 1 it is not, and "-5" takes no second one.
            if (!(isDigit(c) || (c == U'-' && pos == 0 && cur.find(U'-') == std::u32string::npos)))
                return false;
            break;
        case ContentType::DecimalNumber:
            if (!(isDigit(c) || (c == U'-' && pos == 0 && cur.find(U'-') == std::u32string::npos) ||
                  (c == U'.' && cur.find(U'.') == std::u32string::npos)))
                return false;
            break;
        case ContentType::Pin:
            if (!isDigit(c)) return false;
            break;
        case ContentType::Alphanumeric:
            if (!(isDigit(c) || isLetter(c))) return false;
            break;
        case ContentType::EmailAddress:
            if (!(isDigit(c) || isLetter(c) ||
                  std::u32string_view(U"@.-_+!#$%&'*/=?^`{|}~").find(c) !=
                      std::u32string_view::npos))
                return false;
            break;
        default:
            break;
    }
    if (onValidateInput) {
        // The callback runs after the content type's own test. What it returns is inserted without
        // another test, and 0 rejects the character.
        c = onValidateInput(TextMetric::Encode(cur), pos, c);
        if (c == 0) return false;
    }
    return true;
}

// Enters the text one character at a time, as a keyboard would, so each accepted one sends its own
// onValueChanged.
void InputField::Type(std::string_view utf8) {
    if (readOnly) return;
    ActivateInputField();
    if (!focused_) return;
    for (char32_t c : TextMetric::Decode(utf8)) {
        // Tested for each character, since a submit or a listener can end the edit. In a
        // single-line field "ab\ncd" submits "ab" and drops "cd", unless a listener focuses the
        // field again.
        if (!focused_) return;
        if (c == U'\n' &&
            (lineType == LineType::SingleLine || lineType == LineType::MultiLineSubmit)) {
            OnSubmit();
            continue;
        }
        // Decoded anew each time because a listener of the previous character may have replaced
        // the text; the caret is clamped for the same reason.
        std::u32string cur = TextMetric::Decode(text_);
        caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
        char32_t ch = c;
        // Tested before the selection is removed, so a rejected character does not delete the
        // selected text.
        if (!Accepts(cur, caret_, ch)) continue;
        if (anchor_ != focus_) {  // the selected range gives way to the character
            const int from = std::clamp(std::min(anchor_, focus_), 0, static_cast<int>(cur.size()));
            const int to = std::clamp(std::max(anchor_, focus_), 0, static_cast<int>(cur.size()));
            cur.erase(cur.begin() + from, cur.begin() + to);
            caret_ = from;
        }
        // Checked after the selection is taken out, so typing over two selected letters of a full
        // five-letter field still works.
        if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) continue;
        cur.insert(cur.begin() + caret_, ch);
        // The caret moves before Set, so listeners already see it behind the new character.
        ++caret_;
        anchor_ = focus_ = caret_;
        Set(TextMetric::Encode(cur), true);
    }
}

void InputField::Backspace() {
    if (readOnly || !focused_ || caret_ <= 0) return;
    std::u32string cur = TextMetric::Decode(text_);
    caret_ = std::min(caret_, static_cast<int>(cur.size()));
    // Takes out one code point, however many bytes it has in UTF-8.
    cur.erase(cur.begin() + (caret_ - 1));
    --caret_;
    Set(TextMetric::Encode(cur), true);
}

void InputField::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    // onSubmit comes before onEndEdit, and both are sent even if the field had no focus.
    onSubmit.Invoke(text_);
    if (!focused_) focused_ = true;  // so the edit can end
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hiding a field in use ends its edit, so onEndEdit still reports the text typed so far.
    if (focused_) DeactivateInputField();
}

// ---- ScrollRect ----

RectTransform& ScrollRect::View() {
    // With no viewport set, the scroll view's own rectangle is the window.
    return viewport ? *viewport : rectTransform();
}
const RectTransform& ScrollRect::View() const {
    return viewport ? *viewport : const_cast<ScrollRect*>(this)->rectTransform();
}

namespace {
/// The content's rectangle in the viewport's local space (content a child of it).
Rect ContentInView(const RectTransform& content) {
    Rect r = content.rect();
    Vector3 p = content.gameObject().transform().localPosition;
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}
}  // namespace

// 0 means the left or bottom edges of content and viewport meet, 1 the right or top ones. Values
// outside that range mean the content is dragged past an edge.
Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    Rect v = View().rect();
    Rect c = ContentInView(*content);
    auto axisPos = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float room = contentSize - viewSize;
        // Content no larger than the viewport has no room to divide by, so it reads as either 0 or
        // 1.
        if (room <= 0) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / room;
    };
    return {axisPos(v.x, v.width, c.x, c.width), axisPos(v.y, v.height, c.y, c.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    if (!content) return;
    Rect v = View().rect();
    Rect c = ContentInView(*content);
    Vector2 ap = content->anchoredPosition();
    float roomX = c.width - v.width, roomY = c.height - v.height;
    // Shifts by the difference between the wanted edge and the present one. With a viewport of 100
    // and content of 300 that starts at its left edge, n = 1 moves the content by -200. An axis
    // without room stays put.
    if (roomX > 0) ap.x += (v.x - n.x * roomX) - c.x;
    if (roomY > 0) ap.y += (v.y - n.y * roomY) - c.y;
    Vector2 before = normalizedPosition();
    content->SetAnchoredPosition(ap);
    Vector2 after = normalizedPosition();
    // Compares what the position reads as before and after, so a request that moves nothing sends
    // no event.
    if (!(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    // Reads the other axis back and passes it on, so only this one moves.
    SetNormalizedPosition({n, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float n) {
    SetNormalizedPosition({normalizedPosition().x, n});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive()) return;
    // OnDrag works only after this flag is set, so the button test here covers the whole drag.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content || !IsActive()) return;
    Vector2 ap = content->anchoredPosition();
    if (horizontal) ap.x += e.delta.x;
    if (vertical) ap.y += e.delta.y;
    Vector2 before = normalizedPosition();
    // Moves first and corrects afterwards, because the overshoot can be read only from the new
    // position.
    content->SetAnchoredPosition(ap);
    if (movementType != MovementType::Unrestricted) {
        Vector2 n = normalizedPosition();
        Vector2 c{Clamp01(n.x), Clamp01(n.y)};
        // With content of 300 in a viewport of 100, both starting at 0, a drag of 30 to the right
        // reads as -0.15. It is clamped to 0, and the fix of -30 puts the edge back. Each movement
        // type but Unrestricted is held this way at once.
        if (!(c == n)) {
            Rect v = View().rect();
            Rect r = ContentInView(*content);
            Vector2 fix = content->anchoredPosition();
            // Keep the content's edges outside the viewport's edges.
            if (horizontal && r.width > v.width) fix.x += (v.x - c.x * (r.width - v.width)) - r.x;
            if (vertical && r.height > v.height) fix.y += (v.y - c.y * (r.height - v.height)) - r.y;
            if (horizontal && r.width <= v.width) fix.x -= e.delta.x;
            if (vertical && r.height <= v.height) fix.y -= e.delta.y;
            content->SetAnchoredPosition(fix);
        }
    }
    Vector2 after = normalizedPosition();
    if (!(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

// ---- Pointer delivery ----

bool UIInput::CanReceive(const Object& o) {
    // The object's own state comes first, then the groups above it; a group that ignores its
    // parents ends the climb.
    if (o.destroyed() || !o.activeInHierarchy()) return false;
    for (const Object* p = &o; p; p = p->parent()) {
        bool stop = false;
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled()) {
                if (!g->blocksRaycasts) return false;
                stop = stop || g->ignoreParentGroups;
            }
        if (stop) break;
    }
    return true;
}

namespace {
/// Calls `fn` on the handlers of the first object from `o` upwards that has any.
template <class H, class Fn>
bool Deliver(Object& o, Fn fn) {
    // Asked only of the object the event starts from, not again for each parent.
    if (!UIInput::CanReceive(o)) return false;
    for (Object* p = &o; p; p = p->parent()) {
        // The handlers are collected as handles before any is called, since a handler may destroy
        // the others; each is tested again just before its turn.
        std::vector<Handle<Component>> handlers;
        for (auto* h : p->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (Usable(c)) handlers.push_back(Handle<Component>(c));
        }
        // An object whose handlers are all disabled is passed over, so a press on a button's label
        // climbs to the button.
        if (handlers.empty()) continue;
        for (auto& h : handlers)
            if (Component* c = h.get(); Usable(c)) fn(*dynamic_cast<H*>(c));
        // Means a handler was called, not that it acted: a non-interactable button still takes the
        // click and stops it from going higher.
        return true;
    }
    return false;
}
PointerEventData Event(Object& o, PointerButton b) {
    PointerEventData e;
    e.button = b;
    e.pointerPress = &o;
    // Without a given point the event lands at the centre of the pressed object, so PointerDown on
    // a left-to-right slider of 0 to 10 sets it to 5.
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
    // A handler may destroy the object, so the handle is tested before `o` is used for the next
    // step.
    Handle<Object> h = o.handle();
    bool any = PointerDown(o, b);
    if (!h) return any;
    // The call stands left of the `||`, or an earlier success would skip the delivery.
    any = PointerUp(o, b) || any;
    if (!h) return any;
    any = Click(o, b) || any;
    return any;
}
bool UIInput::Tap(Runtime& rt, std::string_view path, PointerButton b) {
    Object* o = rt.Find(path);
    if (!o) {
        // A wrong path is logged, which tells it apart from an object that merely could not
        // receive.
        Log::Warning("no object at \"" + std::string(path) + "\"");
        return false;
    }
    return Tap(*o, b);
}
bool UIInput::Drag(Object& o, Vector2 from, Vector2 delta) {
    PointerEventData e = Event(o, PointerButton::Left);
    // The drag begins at `from`; only the middle event and the end carry the moved position and
    // the delta.
    e.position = from;
    bool any = Deliver<IBeginDragHandler>(o, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.position = from + delta;
    e.delta = delta;
    any = Deliver<IDragHandler>(o, [&](IDragHandler& h) { h.OnDrag(e); }) || any;
    any = Deliver<IEndDragHandler>(o, [&](IEndDragHandler& h) { h.OnEndDrag(e); }) || any;
    return any;
}

namespace {
void Collect(Object& o, Vector2 p, std::vector<Object*>& out) {
    // An inactive object ends the search of its whole branch. One that is merely no target does
    // not, and its children are still searched.
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* g = o.GetComponent<Graphic>(); g && g->raycastTarget && Usable(g) &&
                                             UIInput::CanReceive(o) &&
                                             g->rectTransform().worldRect().Contains(p))
        out.push_back(&o);
    // Children follow their parent, and later siblings follow earlier ones, so `out` runs from
    // back to front.
    for (Object* c : o.children()) Collect(*c, p, out);
}
}  // namespace

std::vector<Object*> UIInput::RaycastAll(Runtime& rt, Vector2 p) {
    std::vector<Object*> out;
    auto canvases = rt.FindObjectsOfType<Canvas>();
    // Lower canvases come first, and a stable sort keeps the found order for equal ones.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* c : canvases) Collect(c->gameObject(), p, out);
    // Turns back-to-front into topmost first: of canvases with orders 0 and 5, hits on the second
    // lead the list.
    std::reverse(out.begin(), out.end());
    return out;
}

// ---- Builders ----

namespace ui {
Object& Node(Object& parent, const std::string& name, Vector2 size) {
    Object* o = parent.runtime().CreateObject(name, &parent);
    EnsureRect(*o).SetSizeDelta(size);
    return *o;
}
Text& AddText(Object& parent, const std::string& name, const std::string& text, int fontSize) {
    Object& o = Node(parent, name, {160, 30});
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->raycastTarget = false;  // a label: touches go through to what lies under it
    return *t;
}
Image& AddImage(Object& parent, const std::string& name, Vector2 size) {
    Object& o = Node(parent, name, size);
    return *o.AddComponent<Image>();
}
namespace {
// Buttons built by code take the next cell of a grid over their tree (three
// columns, rows from the top), so that two of them never sit on one point and a
// finger can reach each; a screen that places a button itself moves it after.
std::map<const Object*, int>& GridCells() {
    // One counter per tree, kept apart for each runtime. The object's address serves only as a
    // key.
    static PerRuntime<std::map<const Object*, int>> cells;
    return *cells;
}
// The cell is a point of the tree's own space (its root's centre at the origin),
// turned into a position in the parent.
Vector2 NextCell(const Object& parent) {
    // The tree is the one right under a canvas (a screen), or the whole tree.
    const Object* root = &parent;
    while (root->parent() && !root->parent()->GetComponent<Canvas>()) root = root->parent();
    // Taking a cell uses it up, even if the screen later moves the button elsewhere.
    const int n = GridCells()[root]++;
    constexpr int kColumns = 3, kRows = 11;
    // n = 4 gives column 1, row 1, which is the point (0, 640). Rows run from 800 down to -800,
    // and n = 33 comes back to the first cell.
    const int col = n % kColumns, row = (n / kColumns) % kRows;
    const Vector2 cell{static_cast<float>((col - 1) * 340), static_cast<float>(800 - row * 160)};
    // Rectangles centred in their parents: the offsets are their anchored positions
    // (which stay what they are when a parent's own rectangle is laid out later).
    Vector2 offset{};
    // Adds up the positions from the parent to just below the root, whose centre is the origin.
    // For a parent at (100, 50), the cell (0, 640) becomes (-100, 590).
    for (const Object* p = &parent; p && p != root; p = p->parent())
        if (auto* r = p->GetComponent<RectTransform>()) offset = offset + r->anchoredPosition();
    return {cell.x - offset.x, cell.y - offset.y};
}
}  // namespace

Button& AddButton(Object& parent, const std::string& name, Vector2 size) {
    Object& o = Node(parent, name, size);
    EnsureRect(o).SetAnchoredPosition(NextCell(parent));
    // The raycast finds only objects with a graphic, so the image sits on the button's own object
    // and also serves as its target graphic.
    auto* img = o.AddComponent<Image>();
    auto* b = o.AddComponent<Button>();
    b->targetGraphic = img;
    return *b;
}
}  // namespace ui

}  // namespace engine
