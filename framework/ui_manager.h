#pragma once
// The screen manager. (Thin for now: the screens issue fills it in.)
#include <set>

#include "framework/base_instance.h"
#include "framework/ui_enum.h"

class UIManager : public BaseInstance<UIManager> {
  public:
    void Show(UIEnum ui);
    void Hide(UIEnum ui);
    bool IsShown(UIEnum ui) const { return shown_.count(ui) > 0; }

  private:
    std::set<UIEnum> shown_;
};
