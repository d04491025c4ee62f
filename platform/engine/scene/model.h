#pragma once
// Models: small JSON descriptions of an object tree with skinned meshes (named
// bones, blend shapes, materials), plain meshes and animators, the stand-in for
// the engine's model and part assets. A bundle holds them as "model" assets,
// which load as templates that build the tree (docs/bundle-format.md).
//
// {"name": "Hair1", "skin": "Hair1_Mesh",
//  "nodes": [{"name": "Head_M", "position": [0, 1.5, 0], "children": [...]},
//            {"name": "Hair1_Mesh",
//             "skinnedMesh": {"mesh": "Hair1", "bones": ["Head_M"], "rootBone": "Head_M",
//                             "blendShapes": ["..."],
//                             "materials": [{"name": "Hair1", "color": [1, 1, 1, 1]}],
//                             "vertices": [x, y, z, ...], "normals": [x, y, z, ...],
//                             "triangles": [i, j, k, ...],
//                             "boneWeights": [[bone, weight, ...], ...],
//                             "blendShapeDeltas": [[vertex, dx, dy, dz, ...], ...]}},
//            {"name": "Bow", "mesh": {"mesh": "Bow", "materials": [{"name": "Bow"}]}},
//            {"name": "Body", "animator": {<an animator controller>}}]}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"

namespace engine {

class AnimatorController;
struct Mesh;

struct ModelMaterial {
    std::string name;
    std::optional<Color> color;
};

struct ModelMesh {
    std::string mesh;
    std::vector<std::string> blendShapes;
    std::vector<std::string> bones;  // skinned only: names of nodes of the same model
    std::string rootBone;            // skinned only; "" for none
    std::vector<ModelMaterial> materials;
    /// The geometry (vertices in the mesh node's space, triangles, per-vertex bone weights
    /// by index of `bones`, blend-shape deltas by index of `blendShapes`); null for none.
    std::shared_ptr<const Mesh> geometry;
};

struct ModelNode {
    std::string name;
    Vector3 position{};
    Vector3 rotation{};  // Euler degrees
    Vector3 scale{1, 1, 1};
    std::optional<ModelMesh> skinnedMesh;
    std::optional<ModelMesh> mesh;
    std::shared_ptr<const AnimatorController> animator;
    std::vector<ModelNode> children;
};

/// A parsed model.
struct ModelDescriptor {
    std::string name;
    std::string skin;  // the node the part's mesh is taken from ("" for none)
    std::vector<ModelNode> nodes;

    /// Parses a description; nullptr when it is no JSON object, a node has no name,
    /// a bone or root bone names no node of the model, `skin` names no node, or a mesh's
    /// geometry does not hold together (a triangle naming no vertex, a vertex without
    /// weights or following a bone the mesh does not name, a weight below 0 or no weight
    /// at all, a blend-shape delta of no vertex or no shape).
    /// `error` gets every problem, one per line as "<source>: <path>: <what>".
    static std::shared_ptr<const ModelDescriptor> Parse(const std::string& json, std::string* error,
                                                        const std::string& source = "");
    /// Builds the nodes under `root` (named after the model when it has a name) and
    /// puts a ModelRoot on it; a skinned mesh is bound to its bones where they stand.
    void Build(Object& root) const;
    /// A template that builds this model.
    Template AsTemplate(const std::string& name) const;
};

/// On the root of a built model: the node its part mesh comes from.
class ModelRoot : public Component {
  public:
    Handle<Object> skin;
};

/// The number of a render layer by name ("Default" 0, "TransparentFX" 1,
/// "Ignore Raycast" 2, "Water" 4, "UI" 5); -1 for another name.
int NameToLayer(const std::string& name);

/// The first node named `name` in depth-first order, starting with `root` itself.
Object* FindDeep(Object& root, const std::string& name);
/// Every node under `root` (not `root` itself), depth first, parents before children.
std::vector<Object*> DescendantsDepthFirst(Object& root);

}  // namespace engine
