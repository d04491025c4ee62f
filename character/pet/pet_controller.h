#pragma once
// The pet holder. (Thin: the pet issue fills it in.)
#include "platform/engine/core/object.h"

class Role;

class PetController : public engine::Component {
  public:
    /// The character the pet faces and follows.
    void SetFollowTarget(Role* role) { target_ = engine::Handle<Role>(role); }
    void SetPet(int id) { petId = id; }
    int petId = 0;

  private:
    engine::Handle<Role> target_;
};
