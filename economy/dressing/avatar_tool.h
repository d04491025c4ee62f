#pragma once
// Grafting a part's mesh onto the character's skeleton. A part is the skin object
// of a loaded part model; its bones are matched to the character's nodes by name.
#include <string>
#include <vector>

#include "platform/engine/core/object.h"

class AvatarTool {
  public:
    /// Grafts `part` onto `targetPart` of `targetRole`: the skinned form when the
    /// target has a skinned mesh renderer, else the plain form.
    static void ChangeAvatar(engine::Object& targetRole, engine::Object& targetPart,
                             engine::Object& part);
    /// Grafts the node named `partName` of `templateRoot` (when there is one).
    static void ChangeAvatar(engine::Object& targetRole, engine::Object& targetPart,
                             const std::string& partName, engine::Object& templateRoot);
    /// The first node named `name`, depth first, starting with `object` itself.
    static engine::Object* FindTargetObj(engine::Object& object, const std::string& name);
    /// The skinned form: the target takes the part's mesh and materials, and for each
    /// of the part's bones, in order, the first node of `hips` with its name. A bone
    /// with no namesake keeps its slot, bound to the target's root bone (so the later
    /// bones do not shift onto the wrong nodes), with an error line.
    static void ChangeMesh(engine::Object& targetPart, engine::Object& part,
                           const std::vector<engine::Object*>& hips);
    /// The plain form: the target's mesh and materials become the part's.
    static void ChangeMesh(engine::Object& targetPart, engine::Object& part);
};
