#pragma once
// The random-outfit panel. (Thin: the economy issue fills it in.)
#include "platform/engine/runtime.h"

class RandomSkinLockController {
  public:
    static inline bool IsRandomSkinLockPanelShowing = false;

  private:
    static inline const bool kReset_ =
        (engine::StaticResets::Add([] { IsRandomSkinLockPanelShowing = false; }), true);
};
