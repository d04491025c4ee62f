#pragma once
// Rectangle layout of the headless interface toolkit.
//
// A RectTransform stores anchors, pivot, anchored position and size delta; the
// object's local position follows from them and the parent rectangle whenever
// one of them is set or a layout is rebuilt. Coordinates are screen pixels with
// the origin at the bottom left: a Canvas root covers the canvas size and sits at
// its centre, so an element's world position is its screen position.
//
// Layout groups, content size fitters and layout elements take effect only when
// LayoutRebuilder::ForceRebuildLayoutImmediate runs on a rectangle (widgets that
// change size call it for their own rectangle where a Part expects it). The
// rebuild does all widths first (preferred sizes bottom-up, sizes top-down), then
// all heights, so wrapped text heights see their final widths.
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// Where a child sits in its slot (and text in its box).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Canvas;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    /// Sets the rectangle's size on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Stretches over the whole parent (anchors 0..1, size delta 0).
    void Stretch();

    /// The rectangle in local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    /// The parent's rectangle size (the canvas size for a root).
    Vector2 parentSize() const;
    /// The rectangle in world (screen) space; rotation is not applied.
    Rect worldRect() const;

    /// Writes the local position from the stored values, then does the same for
    /// every child rectangle (their positions depend on this rectangle).
    void Apply();

  private:
    friend class Canvas;
    /// The rectangle this one would have in a parent of size `parentSize`.
    Rect RectIn(Vector2 parentSize) const;
    /// Writes this rectangle's local position from the parent's rectangle.
    void Place();
    /// Places this rectangle after a change, and its children only when this
    /// rectangle differs from `before`.
    void Reflow(const Rect& before);
    Canvas* canvas_ =
        nullptr;  // the object's own canvas, sizing it when it has no parent rectangle
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
};

/// The object's RectTransform, added when missing.
RectTransform& EnsureRect(Object& o);

/// The root of an interface tree drawn over the screen: its rectangle covers the
/// screen (engine::Screen), or a size set with SetSize. After the screen size
/// changes, Apply the canvas rectangle (or rebuild) to move its children.
class Canvas : public Component {
  public:
    Vector2 size() const;
    void SetSize(Vector2 s);
    /// Follow the screen size again.
    void FollowScreen();
    int sortingOrder = 0;
    /// The screen size as a vector (also the size of rectangles without a parent).
    static Vector2 ScreenSize();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    /// The object's rectangle, which now takes its size from this canvas.
    RectTransform& OwnRect();
    bool fixed_ = false;
    Vector2 size_{};
};

/// The size a canvas's screens are laid out for; the screens' scripts read it to turn
/// screen pixels into canvas units.
class CanvasScaler : public Component {
  public:
    Vector2 referenceResolution{1080, 1920};
};

/// What a layout asks of a rectangle; -1 means "no opinion".
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    /// Higher priority wins when several components of one object give a value.
    virtual int LayoutPriority() const { return 0; }
};

/// Values set on the template that override what the other components say.
class LayoutElement : public Component, public ILayoutElement {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
    int layoutPriority = 1;
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

/// Sizes as the layout sees them: the highest-priority value >= 0, else 0 (min,
/// flexible) or the min (preferred, never below it).
struct LayoutUtility {
    static float MinSize(const Object& o, int axis);
    static float PreferredSize(const Object& o, int axis);
    static float FlexibleSize(const Object& o, int axis);
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Arranges the active child rectangles in a row or a column.
class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
  public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    float MinWidth() const override { return Total(0, 0); }
    float PreferredWidth() const override { return Total(0, 1); }
    float MinHeight() const override { return Total(1, 0); }
    float PreferredHeight() const override { return Total(1, 1); }
    /// Sets the children's sizes and positions on one axis.
    void Arrange(int axis);
    std::vector<Object*> LayoutChildren() const;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    float Total(int axis, int kind) const;  // kind 0 = min, 1 = preferred
    float ChildSize(Object& c, int axis, int kind) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Cells of a fixed size, filled row by row from the upper left.
class GridLayoutGroup : public Component, public ILayoutElement {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return PreferredWidth(); }
    float MinHeight() const override { return PreferredHeight(); }
    void Arrange(int axis);
    int Columns() const;
    std::vector<Object*> LayoutChildren() const;
};

/// Sizes its own rectangle to the preferred (or min) size of its content.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

struct LayoutRebuilder {
    /// Runs every layout group and fitter at and below `root`, widths first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
