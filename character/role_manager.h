#pragma once
// The character manager: creates the one character and turns character events
// into calls on her. (Thin for now: creation only.)
#include "character/role.h"
#include "framework/base_instance.h"

class RoleManager : public BaseInstance<RoleManager> {
  public:
    Role* mainRole() const { return mainRole_.get(); }

  protected:
    void OnInit() override;

  private:
    engine::Handle<Role> mainRole_;
};
