#pragma once
// The character's object template "Role".
#include <functional>

namespace engine {
class Object;
}
class IRoleDresser;

/// Adds the dressing component to her model's root and returns it.
using RoleDresserFactory = std::function<IRoleDresser*(engine::Object& root)>;

/// Registers "Role"; `addDresser` (the skins feature's) runs where the model gets its
/// dressing, right after the animator, so the clip-event relay is in place first.
void RegisterRoleTemplate(RoleDresserFactory addDresser);
