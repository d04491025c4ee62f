#pragma once
// What the gold screens ask of the features built above them: her state, the
// random-outfit panel, the mini-game and her speech bubble. The composition root
// binds an implementation; until then the defaults answer as if none of those
// features were there.
#include "framework/core/service.h"

class IGoldLinks {
  public:
    virtual ~IGoldLinks() = default;
    /// She is eating (the mini-game waits until she is done).
    virtual bool IsRoleEating() const { return false; }
    /// The random-outfit panel shows.
    virtual bool IsRandomSkinLockPanelShowing() const { return false; }
    /// Opens the mini-game's layer.
    virtual void ShowTofuLayer() {}
    /// Hides her speech bubble when it shows.
    virtual void HideSpeechBubble() {}
};
