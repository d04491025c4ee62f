#pragma once
// The toggle (a check box) and the group that keeps at most one of its toggles on.
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class Toggle;
/// At most one toggle of the group is on (none only with allowSwitchOff).
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool notify = true);
    void NotifyToggleOn(Toggle& on, bool notify = true);
    void Register(Toggle& t);
    void Unregister(Toggle& t);

  private:
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    UIEvent<bool> onValueChanged;
    /// The check mark; its object is shown while the toggle is on.
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyLook();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
