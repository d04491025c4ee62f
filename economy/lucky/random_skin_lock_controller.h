#pragma once
// The random-outfit panel. (Thin: the economy issue fills it in.)
#include "platform/engine/core/runtime.h"

/// A scene component of the app view; its prompt shows nothing in this build.
class RandomSkinLockController : public engine::Component {
  public:
    static inline bool IsRandomSkinLockPanelShowing = false;
    void ShowRandomCall() {}

  private:
    static inline const bool kReset_ =
        (engine::StaticResets::Add([] { IsRandomSkinLockPanelShowing = false; }), true);
};
