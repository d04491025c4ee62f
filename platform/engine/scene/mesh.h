#pragma once
// Meshes, materials and renderers of the headless engine, kept as data: a mesh
// is a name with its blend shapes' names, a material a name with named colour and
// texture properties, and a renderer records what it shows (mesh, bones,
// materials, blend-shape weights). Nothing is drawn; the system and its tests
// read these records.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"

namespace engine {

/// A mesh: its name and the names of its blend shapes, in index order.
struct Mesh {
    std::string name;
    std::vector<std::string> blendShapes;
    /// The index of a named shape, or -1.
    int GetBlendShapeIndex(const std::string& shape) const;
};

/// A material: named colours ("_Color") and textures ("_MainTex").
struct Material {
    std::string name;
    std::map<std::string, Color> colors;
    std::map<std::string, AssetPtr> textures;

    void SetColor(const std::string& property, Color c) { colors[property] = c; }
    /// The colour of a property; white when it was never set.
    Color GetColor(const std::string& property) const;
    void SetTexture(const std::string& property, AssetPtr texture) {
        textures[property] = std::move(texture);
    }
    AssetPtr GetTexture(const std::string& property) const;
};

using MaterialList = std::vector<std::shared_ptr<Material>>;

/// What a renderer shows: shared materials, and the renderer's own copies made
/// the first time `materials()` is asked for after the shared list changed.
class Renderer : public Component {
  public:
    const MaterialList& sharedMaterials() const { return shared_; }
    void SetSharedMaterials(MaterialList list);
    /// The renderer's own material instances (copies of the shared ones).
    MaterialList& materials();
    /// The first own material (made like `materials()`), or nullptr without materials.
    Material* material();

  private:
    MaterialList shared_;
    MaterialList own_;
    bool ownMade_ = false;
};

/// A plain mesh's holder.
class MeshFilter : public Component {
  public:
    std::shared_ptr<const Mesh> sharedMesh;
};

/// Draws a MeshFilter's mesh.
class MeshRenderer : public Renderer {};

/// A mesh bound to a skeleton: its bones are scene nodes, its blend shapes have
/// weights (0..100) kept by the renderer, by index of the mesh's shapes.
class SkinnedMeshRenderer : public Renderer {
  public:
    std::shared_ptr<const Mesh> sharedMesh() const { return mesh_; }
    /// A new mesh starts with every weight at 0.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    std::vector<Handle<Object>> bones;
    Handle<Object> rootBone;

    /// -1 when the mesh has no such shape (or there is no mesh).
    int GetBlendShapeIndex(const std::string& shape) const;
    /// Out-of-range indices change nothing.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    /// Weight of a named shape; 0 when there is none.
    float WeightOf(const std::string& shape) const;
    /// The names of the bones (an empty name for a bone that is gone).
    std::vector<std::string> BoneNames() const;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::vector<float> weights_;
};

}  // namespace engine
