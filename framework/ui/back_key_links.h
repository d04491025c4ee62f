#pragma once
// What the Android back key asks of the mini-game while it shows: it may take the
// key itself (close its ranking, leave from its start screen). The composition root
// binds the mini-game's answer; until then the key goes to the home screen.
#include "framework/core/service.h"

class ITofuBackKey {
  public:
    virtual ~ITofuBackKey() = default;
    /// True when the mini-game handled the key.
    virtual bool OnBackKey() { return false; }
};
