/*
 * Positions are derived from the content and viewport rectangles each time, so no scroll offset is
 * stored. A drag or a setter shifts the content's anchored position, and listeners hear of it only
 * when the normalised position differs afterwards. OnBeginDrag must come before OnDrag, because
 * the dragging flag gates the move.
 */
#include "platform/engine/ui/scroll_rect.h"

namespace engine {

RectTransform& ScrollRect::View() {
    return viewport ? *viewport : rectTransform();
}
const RectTransform& ScrollRect::View() const {
    // The cast is needed because rectTransform() is non-const: it may add the RectTransform on
    // first use.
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

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    Rect v = View().rect();
    Rect c = ContentInView(*content);
    auto axisPos = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float room = contentSize - viewSize;
        // With no room to scroll the division is skipped, and the result is just 0 or 1 depending
        // on which side the content starts.
        if (room <= 0) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / room;
    };
    // A view 100 wide at 0 over content 300 wide at -50 has room 200, so x is (0 + 50) / 200 =
    // 0.25.
    return {axisPos(v.x, v.width, c.x, c.width), axisPos(v.y, v.height, c.y, c.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    if (!content) return;
    Rect v = View().rect();
    Rect c = ContentInView(*content);
    Vector2 ap = content->anchoredPosition();
    float roomX = c.width - v.width, roomY = c.height - v.height;
    // Shifts by the gap between wanted and current edge: n.x 0.25 with room 200 and the view at 0
    // wants the content at -50. n is not clamped here, and an axis without room stays put.
    if (roomX > 0) ap.x += (v.x - n.x * roomX) - c.x;
    if (roomY > 0) ap.y += (v.y - n.y * roomY) - c.y;
    Vector2 before = normalizedPosition();
    content->SetAnchoredPosition(ap);
    Vector2 after = normalizedPosition();
    if (!(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    SetNormalizedPosition({n, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float n) {
    SetNormalizedPosition({normalizedPosition().x, n});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive()) return;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content || !IsActive()) return;
    Vector2 ap = content->anchoredPosition();
    if (horizontal) ap.x += e.delta.x;
    if (vertical) ap.y += e.delta.y;
    Vector2 before = normalizedPosition();
    content->SetAnchoredPosition(ap);
    // Elastic and Clamped act alike here: both pull the content back within the same call.
    if (movementType != MovementType::Unrestricted) {
        Vector2 n = normalizedPosition();
        Vector2 c{Clamp01(n.x), Clamp01(n.y)};
        if (!(c == n)) {
            // Content 300 wide dragged to +20 in a view 100 wide at 0 gives n.x -0.1, clamped to
            // 0, so fix.x changes by -20 and the left edges meet again.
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

}  // namespace engine
