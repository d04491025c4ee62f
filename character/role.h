#pragma once
// The character. (Thin for now: the character's own issue fills it in.)
#include "platform/engine/object.h"

class Role : public engine::Component {
  public:
    int roleId = 9999;
    /// Hides the main-buttons speech bubble if it shows.
    void HideMainBtnsAlert();
};
