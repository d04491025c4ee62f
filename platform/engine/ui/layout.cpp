/*
 * Turns anchors, pivots and size deltas into rectangles and local positions, and works out the
 * sizes and slots that rows, columns and grids give their children. Sizes are recomputed on demand
 * by walking up through the parents, while positions are written into the object's transform.
 * Changes go through the RectTransform setters, which place the rectangle again and pass the
 * change down as far as it has an effect. A rebuild measures content through LayoutUtility, lets
 * fitters size their own rectangles, then has the groups place their children through the same
 * setters, one axis at a time.
 */
#include "platform/engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/input.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
// Disabled or destroyed components take no part in layout, so lookups below pass their result
// through here; null is accepted because a lookup may find nothing.
bool Usable(const Component* c) {
    return c && c->enabled() && !c->destroyed();
}
/// 0, 0.5 or 1: where the alignment puts content on an axis (vertical: from the top).
float AlignFraction(TextAnchor a, int axis) {
    // Relies on TextAnchor being declared row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
    // gives 1 across, 5 / 3 = 1 gives 0.5 down.
    int i = static_cast<int>(a);
    return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}
/// Places a child from the parent's upper-left corner on one axis, as layouts do.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // The setters take whole vectors, so the current values are read first and the other axis is
    // written back unchanged.
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta();
    Vector2 ap = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    // Local y grows upwards, so the top edge is anchor 1. Putting both anchors on the same edge
    // makes the size delta equal the size, whatever the parent measures.
    float anchor = axis == 0 ? 0.0f : 1.0f;
    Set(amin, axis, anchor);
    Set(amax, axis, anchor);
    Set(sd, axis, size);
    // The anchored position refers to the pivot, not the corner. With pos 10, size 40 and pivot
    // 0.5, x becomes 30 and y becomes -30.
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1 - pivot.y);
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}
float Inner(const RectTransform& r, const Padding& p, int axis) {
    return Get(r.size(), axis) - (axis == 0 ? p.left + p.right : p.top + p.bottom);
}
}  // namespace

// ---- RectTransform ----
//
// A setter that changes nothing does nothing; one that does moves this rectangle
// and lays out again only the children whose rectangle depends on what changed
// (a child's position follows this rectangle, its size only this size).

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // The old rectangle must be taken before the fields change, since rect() computes from them;
    // Reflow compares against it to decide whether the children need work. The other setters
    // follow the same order.
    Rect before = rect();
    anchorMin_ = min;
    anchorMax_ = max;
    Reflow(before);
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Rect before = rect();
    pivot_ = v;
    Reflow(before);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    Rect before = rect();
    anchoredPosition_ = v;
    Reflow(before);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    Rect before = rect();
    sizeDelta_ = v;
    Reflow(before);
}
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    // Solves the size formula of RectIn for the size delta. In a parent 400 wide with anchors 0.25
    // and 0.75, the anchors already give 200, so a size of 300 stores a delta of 100.
    Set(sd, a, size - Get(parentSize(), a) * (Get(anchorMax_, a) - Get(anchorMin_, a)));
    SetSizeDelta(sd);
}
void RectTransform::Stretch() {
    if (anchorMin_ == Vector2{0, 0} && anchorMax_ == Vector2{1, 1} && sizeDelta_ == Vector2{0, 0} &&
        anchoredPosition_ == Vector2{0, 0}) {
        // Nothing to change, but a stretch is also how a rectangle takes its place.
        Apply();
        return;
    }
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    // Apply rather than Reflow, so the whole tree of rectangles below is placed even if this
    // rectangle comes out the same size.
    Apply();
}

// A parent rectangle wins over the canvas, so a canvas nested under another rectangle is sized by
// that parent. The parent's size is itself computed from its own parent, so the call climbs until
// it meets an object without a parent rectangle.
Vector2 RectTransform::parentSize() const {
    Object* p = gameObject().parent();
    if (p)
        if (auto* pr = p->rectTransform()) return pr->size();
    if (canvas_ && !canvas_->destroyed()) return canvas_->size();
    return Canvas::ScreenSize();
}

Rect RectTransform::RectIn(Vector2 ps) const {
    float w = ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    // The origin is the pivot, so the lower-left corner lies at minus the pivot's share of the
    // size: a width of 380 with pivot 0.5 starts at -190.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::rect() const {
    return RectIn(parentSize());
}

Rect RectTransform::worldRect() const {
    Rect r = rect();
    // The size is computed now from the stored values, but the position is whatever the transform
    // holds, so a rectangle not placed since its parent changed reports its old position.
    Vector3 p = gameObject().transform().position();
    Vector3 s = gameObject().transform().lossyScale();
    return {p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
}

void RectTransform::Place() {
    Object& o = gameObject();
    Rect parentRect;
    Object* p = o.parent();
    RectTransform* pr = p ? p->rectTransform() : nullptr;
    if (pr) {
        parentRect = pr->rect();
    } else {
        Vector2 ps = parentSize();
        // Without a parent rectangle the area starts at 0,0 instead of at a pivot. A canvas 1080
        // wide, stretched with pivot 0.5, therefore gets local x 540, its centre.
        parentRect = {0, 0, ps.x, ps.y};
    }
    Vector3& lp = o.transform().localPosition;
    for (int a = 0; a < 2; ++a) {
        float amin = Get(anchorMin_, a), amax = Get(anchorMax_, a);
        // The reference point lies between the two anchors, at the pivot's fraction of the way.
        // For a parent from -200 with width 400, anchors 0 and 1 and pivot 0.25, it is -200 + 400
        // * 0.25 = -100. Local z is left alone.
        float ref = (a == 0 ? parentRect.x : parentRect.y) +
                    (a == 0 ? parentRect.width : parentRect.height) *
                        (amin + (amax - amin) * Get(pivot_, a));
        (a == 0 ? lp.x : lp.y) = ref + Get(anchoredPosition_, a);
    }
}

void RectTransform::Apply() {
    Place();
    for (Object* ch : gameObject().children())
        if (auto* cr = ch->rectTransform()) cr->Apply();
}

void RectTransform::Reflow(const Rect& before) {
    Place();
    Rect now = rect();
    // Children's local positions are relative to this object, so a pure move leaves them valid and
    // the walk can stop.
    if (now == before) return;
    Vector2 oldSize{before.width, before.height};
    // The child's own values have not changed, so its former rectangle can be rebuilt from the
    // parent's former size. If the parent grows from 400 to 500, a child with both anchors at 0.5
    // is placed again but keeps its size, so its own children are left alone.
    for (Object* ch : gameObject().children())
        if (auto* cr = ch->rectTransform()) cr->Reflow(cr->RectIn(oldSize));
}

RectTransform& EnsureRect(Object& o) {
    if (auto* r = o.rectTransform()) return *r;
    return *o.AddComponent<RectTransform>();
}

// ---- Canvas ----

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::size() const {
    return fixed_ ? size_ : ScreenSize();
}

void Canvas::SetSize(Vector2 s) {
    size_ = s;
    fixed_ = true;
    // The canvas size is not one of the rectangle's stored values, so no setter would notice the
    // change; Apply has to push it down. It reads size(), so both fields must be set first.
    OwnRect().Apply();
}

void Canvas::FollowScreen() {
    fixed_ = false;
    OwnRect().Apply();
}

void Canvas::Awake() {
    // OwnRect links the rectangle to this canvas before Stretch runs, so the placing already uses
    // the canvas size.
    OwnRect().Stretch();
}

void Canvas::OnDestroy() {
    // The link is cleared only if it still points here, as another canvas on the same object may
    // have taken it over. Afterwards a root rectangle falls back to the screen size.
    if (auto* r = gameObject().rectTransform(); r && r->canvas_ == this) r->canvas_ = nullptr;
}

RectTransform& Canvas::OwnRect() {
    RectTransform& r = EnsureRect(gameObject());
    r.canvas_ = this;
    return r;
}

// ---- LayoutUtility ----

namespace {
// Picks one value among the object's layout components; kind 0 is min, 1 preferred, 2 flexible. A
// LayoutElement asking for 120 at priority 1 beats a group reporting 300 at priority 0; at equal
// priority the larger value wins.
float Property(const Object& o, int axis, int kind, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    for (auto* e : o.GetComponents<ILayoutElement>()) {
        if (!Usable(dynamic_cast<const Component*>(e))) continue;
        float v = kind == 0   ? (axis == 0 ? e->MinWidth() : e->MinHeight())
                  : kind == 1 ? (axis == 0 ? e->PreferredWidth() : e->PreferredHeight())
                              : (axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight());
        // Skipped before the priority is looked at, so a high-priority component with no opinion
        // does not hide a lower one that has a value.
        if (v < 0) continue;
        int pr = e->LayoutPriority();
        if (pr > bestPriority) {
            bestPriority = pr;
            best = v;
        } else if (pr == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::MinSize(const Object& o, int axis) {
    return Property(o, axis, 0, 0);
}
float LayoutUtility::PreferredSize(const Object& o, int axis) {
    return std::max(MinSize(o, axis), Property(o, axis, 1, 0));
}
float LayoutUtility::FlexibleSize(const Object& o, int axis) {
    return Property(o, axis, 2, 0);
}

// ---- Row and column layouts ----

std::vector<Object*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    std::vector<Object*> out;
    for (Object* c : gameObject().children()) {
        if (!c->activeSelf() || c->destroyed() || !c->rectTransform()) continue;
        // A disabled LayoutElement cannot take its child out of the layout, whatever its
        // ignoreLayout says.
        if (auto* le = c->GetComponent<LayoutElement>(); Usable(le) && le->ignoreLayout) continue;
        out.push_back(c);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

float HorizontalOrVerticalLayoutGroup::ChildSize(Object& c, int axis, int kind) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    // A size the group does not control is taken as it stands, so min and preferred are then the
    // same.
    if (!control) return Get(c.rectTransform()->size(), axis);
    return kind == 0 ? LayoutUtility::MinSize(c, axis) : LayoutUtility::PreferredSize(c, axis);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, int kind) const {
    auto kids = LayoutChildren();
    // True when the axis is the one the children are lined up along: vertical for a column,
    // horizontal for a row.
    bool main = (axis == 1) == vertical_;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    for (auto* c : kids) {
        float s = ChildSize(*c, axis, kind);
        // Sizes add up along the line, while across it the largest child decides. A row of three
        // 50-wide children with spacing 10 and padding 5 on both sides is 150 + 20 + 10 = 180
        // wide.
        total = main ? total + s : std::max(total, s);
    }
    // The empty check matters because size() is unsigned and 0 - 1 would wrap to a huge count.
    if (main && !kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    RectTransform& self = EnsureRect(gameObject());
    bool main = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float inner = Inner(self, padding, axis);
    float start = axis == 0 ? padding.left : padding.top;
    float align = AlignFraction(childAlignment, axis);

    auto measure = [&](Object& c, float& mn, float& pref, float& flex) {
        if (control) {
            mn = LayoutUtility::MinSize(c, axis);
            pref = LayoutUtility::PreferredSize(c, axis);
            flex = LayoutUtility::FlexibleSize(c, axis);
        } else {
            mn = pref = Get(c.rectTransform()->size(), axis);
            flex = 0;
        }
        // Forced expansion gives each child at least one share of the surplus. For a child whose
        // size is not controlled, this widens its slot, not the child.
        if (expand) flex = std::max(flex, 1.0f);
    };

    if (!main) {
        for (auto* c : kids) {
            float mn, pref, flex;
            measure(*c, mn, pref, flex);
            // Across the line, a flexible child fills the inner size and others stop at their
            // preferred size: with min 50 and preferred 120, an inner size of 200 gives 120 and 80
            // gives 80. The inner max keeps the upper bound from falling below the lower one,
            // which std::clamp requires.
            float size = flex > 0 ? std::max(mn, inner) : std::clamp(inner, mn, std::max(mn, pref));
            auto& r = *c->rectTransform();
            if (control) {
                SetChildAlongAxis(r, axis, start + (inner - size) * align, size);
            } else {
                float actual = Get(r.size(), axis);
                SetChildAlongAxis(r, axis, start + (inner - actual) * align, actual);
            }
        }
        return;
    }

    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (auto* c : kids) {
        float mn, pref, flex;
        measure(*c, mn, pref, flex);
        totalMin += mn;
        totalPref += pref;
        totalFlex += flex;
    }
    float gaps = spacing * static_cast<float>(kids.size() - 1);
    totalMin += gaps;
    totalPref += gaps;
    float lerp = 0;
    // Between the two totals, every child grows from min to preferred by the same fraction: totals
    // 100 and 200 in 150 give 0.5. Equal totals are skipped to avoid dividing by zero. Below the
    // min total the fraction stays 0 and the children overflow.
    if (totalMin != totalPref)
        lerp = std::clamp((inner - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    float flexMul = 0;
    // Space beyond the preferred total is shared by flexible weight: 300 inside, 200 preferred and
    // a total weight of 2 give 50 per unit.
    if (inner > totalPref && totalFlex > 0) flexMul = (inner - totalPref) / totalFlex;
    float pos = start;
    if (totalFlex == 0) pos = start + (inner - totalPref) * align;
    for (auto* c : kids) {
        float mn, pref, flex;
        measure(*c, mn, pref, flex);
        float size = mn + (pref - mn) * lerp + flex * flexMul;
        auto& r = *c->rectTransform();
        if (control) {
            SetChildAlongAxis(r, axis, pos, size);
        } else {
            float actual = Get(r.size(), axis);
            // The child keeps its size and is aligned within its slot: 40 in a slot of 100 at 0.5
            // starts 30 in. The next position advances by the slot, not by the child.
            SetChildAlongAxis(r, axis, pos + (size - actual) * align, actual);
        }
        pos += size + spacing;
    }
}

// ---- Grid ----

std::vector<Object*> GridLayoutGroup::LayoutChildren() const {
    std::vector<Object*> out;
    for (Object* c : gameObject().children()) {
        if (!c->activeSelf() || c->destroyed() || !c->rectTransform()) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); Usable(le) && le->ignoreLayout) continue;
        out.push_back(c);
    }
    return out;
}

int GridLayoutGroup::Columns() const {
    int n = static_cast<int>(LayoutChildren().size());
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3
            // columns.
            return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible:
        default: {
            float width = EnsureRect(const_cast<Object&>(gameObject())).size().x - padding.left -
                          padding.right;
            float step = cellSize.x + spacing.x;
            // The last column needs no gap after it, so one spacing is added to the width: cells
            // of 100 with spacing 10 in 320 give 330 / 110 = 3. The small extra keeps rounding
            // from losing a column that just fits.
            int cols =
                step > 0 ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)) : 1;
            return std::max(1, cols);
        }
    }
}

float GridLayoutGroup::PreferredWidth() const {
    // The flexible column count depends on the current width, which is what is being asked for
    // here, so a near-square grid is assumed instead: 5 children give 3 columns.
    int cols = constraint == Constraint::Flexible
                   ? std::max(1, static_cast<int>(std::ceil(
                                     std::sqrt(static_cast<double>(LayoutChildren().size())))))
                   : Columns();
    return padding.left + padding.right + static_cast<float>(cols) * cellSize.x +
           static_cast<float>(std::max(0, cols - 1)) * spacing.x;
}

float GridLayoutGroup::PreferredHeight() const {
    int n = static_cast<int>(LayoutChildren().size());
    // For a flexible grid this reads the current width, so the height is right only once the width
    // is settled.
    int cols = Columns();
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::Arrange(int axis) {
    auto kids = LayoutChildren();
    int cols = Columns();
    for (size_t i = 0; i < kids.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        auto& r = *kids[i]->rectTransform();
        if (axis == 0)
            SetChildAlongAxis(r, 0,
                              padding.left + static_cast<float>(col) * (cellSize.x + spacing.x),
                              cellSize.x);
        else
            SetChildAlongAxis(
                r, 1, padding.top + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

// ---- Rebuild ----

namespace {
void Fit(Object& o, int axis) {
    // Children first, so that this object is measured with its content already fitted.
    for (Object* c : o.children())
        if (c->activeSelf() && !c->destroyed()) Fit(*c, axis);
    auto* f = o.GetComponent<ContentSizeFitter>();
    if (!Usable(f)) return;
    auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    float size = mode == ContentSizeFitter::FitMode::MinSize
                     ? LayoutUtility::MinSize(o, axis)
                     : LayoutUtility::PreferredSize(o, axis);
    EnsureRect(o).SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}
void ArrangeTree(Object& o, int axis) {
    // The group runs before the descent because nested groups divide up the size they are given
    // here.
    if (auto* g = o.GetComponent<HorizontalOrVerticalLayoutGroup>(); Usable(g)) g->Arrange(axis);
    if (auto* g = o.GetComponent<GridLayoutGroup>(); Usable(g)) g->Arrange(axis);
    for (Object* c : o.children())
        if (c->activeSelf() && !c->destroyed()) ArrangeTree(*c, axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Object& o = root.gameObject();
    for (int axis = 0; axis < 2; ++axis) {
        Fit(o, axis);
        ArrangeTree(o, axis);
        // Fitters whose content a group has just resized follow it.
        Fit(o, axis);
    }
    // Setters return early when nothing changes, so positions may not have been rewritten along
    // the way; this places the whole tree once more.
    root.Apply();
}

}  // namespace engine
