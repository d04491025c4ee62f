/*
 * Every value change ends in Set, which sanitises the value, redraws through the anchors and then
 * tells listeners if asked. Pointer input is turned into a 0..1 fraction of the world rectangle
 * first. The look is derived from the value, so it is refreshed even when the value stays the
 * same.
 */
#include "platform/engine/ui/slider.h"

#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    if (!(max >= min)) max = min;  // also catches NaN
    min_ = min;
    max_ = max;
    whole_ = wholeNumbers;
    // Pulls the old value into the new range without notifying: 0.8 becomes 1 for a range of 1 to
    // 5.
    Set(value_, false);
}

float Slider::normalizedValue() const {
    if (max_ - min_ <= 0) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::Set(float v, bool notify) {
    // NaN and both infinities fall to the minimum, even positive infinity.
    if (!std::isfinite(v)) v = min_;
    v = Clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    if (v == value_) {
        // SetRange may move the handle without changing the value, so the anchors are still
        // refreshed.
        ApplyLook();
        return;
    }
    value_ = v;
    ApplyLook();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::ApplyLook() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    auto along = [&](RectTransform* r, bool fill) {
        if (!r) return;
        Vector2 amin = r->anchorMin(), amax = r->anchorMax();
        // At n = 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25; reversed, they are
        // 0.75 to 1 and 0.75.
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
    if (len <= 0) return;
    float n = axis == 0 ? (screen.x - r.x) / len : (screen.y - r.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    // A pointer past either end is clamped to that end by the setter.
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    FromPointer(e.position);
}

}  // namespace engine
