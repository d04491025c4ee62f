#pragma once
// What the mini-game asks of the character it is played beside. The composition
// root binds an implementation; until then a score changes no mood and her copy in
// the game keeps the outfit it was made in.
#include "framework/core/service.h"

namespace engine {
class Object;
}

class ITofuLinks {
  public:
    virtual ~ITofuLinks() = default;
    /// Her mood becomes `score` (asked only when it is below it).
    virtual void RaiseMood(int /*score*/) {}
    /// Her copy in the game (made from the "TofuRole" template) wears the stored outfit.
    virtual void DressRole(engine::Object& /*role*/) {}
};
