#pragma once
// The scroll view: content moved inside a viewport by a drag.
#include "platform/engine/core/math.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/ui_behaviour.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

/// A scrolled content rectangle inside a viewport. Normalised positions run
/// 0..1: horizontal 0 = left edge shown, vertical 0 = bottom edge shown.
class ScrollRect : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: this rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float n);
    void SetVerticalNormalizedPosition(float n);
    /// The headless toolkit has no inertia; kept for callers that stop it.
    void StopMovement() {}
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    /// Moves the content by the drag delta on the enabled axes; content is kept
    /// inside the viewport unless the movement is unrestricted.
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    RectTransform& View();
    const RectTransform& View() const;
    bool dragging_ = false;
};

}  // namespace engine
