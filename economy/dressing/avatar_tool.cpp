/*
 * Changes what a part of a character wears by giving its renderer the mesh and materials of
 * another part. ChangeAvatar picks the skinned or the plain way from the target part, and
 * ChangeMesh checks the needed components before it changes anything. The skinned way also looks
 * up the new mesh's bones by name among the character's own objects.
 */
#include "economy/dressing/avatar_tool.h"

#include "framework/core/mlog.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/scene/model.h"

void AvatarTool::ChangeAvatar(engine::Object& targetRole, engine::Object& targetPart,
                              engine::Object& part) {
    if (targetPart.GetComponent<engine::SkinnedMeshRenderer>())
        ChangeMesh(targetPart, part, engine::DescendantsDepthFirst(targetRole));
    else
        ChangeMesh(targetPart, part);
}

// When the template has no such part, the target keeps its present look and nothing is logged.
void AvatarTool::ChangeAvatar(engine::Object& targetRole, engine::Object& targetPart,
                              const std::string& partName, engine::Object& templateRoot) {
    if (engine::Object* part = FindTargetObj(templateRoot, partName))
        ChangeAvatar(targetRole, targetPart, *part);
}

engine::Object* AvatarTool::FindTargetObj(engine::Object& object, const std::string& name) {
    return engine::FindDeep(object, name);
}

void AvatarTool::ChangeMesh(engine::Object& targetPart, engine::Object& part,
                            const std::vector<engine::Object*>& hips) {
    auto* from = part.GetComponent<engine::SkinnedMeshRenderer>();
    auto* to = targetPart.GetComponent<engine::SkinnedMeshRenderer>();
    if (!from || !to) {
        MLog::Error("AvatarTool: " + part.name() + " or " + targetPart.name() +
                    " has no skinned mesh");
        return;
    }
    std::vector<engine::Handle<engine::Object>> bones;
    // Bone order must follow the source, because a skinned mesh refers to its bones by index. The
    // first live node with the name wins.
    for (const std::string& boneName : from->BoneNames()) {
        engine::Object* match = nullptr;
        for (engine::Object* node : hips)
            if (node && !node->destroyed() && node->name() == boneName) {
                match = node;
                break;
            }
        if (!match) MLog::Error("AvatarTool: no bone named \"" + boneName + "\" on the skeleton");
        // A missing bone still takes a slot, or later ones would shift: for A, B, C without B the
        // result is A, rootBone, C.
        bones.push_back(match ? engine::MakeHandle(match) : to->rootBone);
    }
    to->SetSharedMesh(from->sharedMesh());
    to->bones = std::move(bones);
    to->SetSharedMaterials(from->sharedMaterials());
}

// The source may have any Renderer, but the target needs a MeshRenderer.
void AvatarTool::ChangeMesh(engine::Object& targetPart, engine::Object& part) {
    auto* fromFilter = part.GetComponent<engine::MeshFilter>();
    auto* fromRenderer = part.GetComponent<engine::Renderer>();
    auto* toFilter = targetPart.GetComponent<engine::MeshFilter>();
    auto* toRenderer = targetPart.GetComponent<engine::MeshRenderer>();
    if (!fromFilter || !fromRenderer || !toFilter || !toRenderer) {
        MLog::Error("AvatarTool: " + part.name() + " or " + targetPart.name() + " has no mesh");
        return;
    }
    toFilter->sharedMesh = fromFilter->sharedMesh;
    toRenderer->SetSharedMaterials(fromRenderer->sharedMaterials());
}
