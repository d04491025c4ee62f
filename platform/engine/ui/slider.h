#pragma once
// The slider: a value in a range, set by a press or a drag along it, shown by
// the anchors of its fill and handle.
#include "platform/engine/core/math.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IPointerClickHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    UIEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetRange(float min, float max, bool wholeNumbers = false);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { Set(min_ + (max_ - min_) * Clamp01(n), true); }

    /// Moves the value to the pointer position along the slider.
    void OnDrag(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}

  private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    void ApplyLook();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
