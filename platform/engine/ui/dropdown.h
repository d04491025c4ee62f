#pragma once
// The drop-down: a list of options, one chosen, shown in its caption.
#include <string>
#include <vector>

#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;
    };
    std::vector<OptionData> options;
    UIEvent<int> onValueChanged;
    Text* captionText = nullptr;
    Image* captionImage = nullptr;

    int value() const { return value_; }
    /// Clamped to the options; notifies when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the chosen option's text and image in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    /// The user picks entry `index` from the open list: the list closes and the
    /// value is set with notification.
    void Choose(int index);

    /// A click opens the list (or closes it when open).
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

  protected:
    void OnDisable() override;

  private:
    void Set(int v, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
