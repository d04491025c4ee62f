#pragma once
// The bottom-right controls of the main screen, which work on the home screen in
// wallpaper mode. (Thin for now: the character manager hands it the character;
// the main screen's issue fills in the controls.)
#include "platform/engine/core/object.h"

class Role;

class BottomRightController : public engine::Component {
  public:
    /// The main character, set by the character manager when it creates her.
    engine::Handle<Role> role;
};
