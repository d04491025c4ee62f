#pragma once
// What the mini-game asks of the character it is played beside. The composition
// root binds an implementation; until then a score changes no mood.
#include "framework/core/service.h"

class ITofuLinks {
  public:
    virtual ~ITofuLinks() = default;
    /// Her mood becomes `score` (asked only when it is below it).
    virtual void RaiseMood(int /*score*/) {}
};
