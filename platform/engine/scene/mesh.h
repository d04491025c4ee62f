#pragma once
// Meshes, materials and renderers of the headless engine, kept as data: a mesh
// is a name with its blend shapes' names and, where it is built in code, its
// geometry; a material a name with named colour and texture properties and the
// main texture's tiling; a renderer records what it shows (mesh, bones, materials,
// blend-shape weights). The system and its tests read these records; the software
// renderer draws the geometry and the "_Color" of the first material.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 size{};
    Vector3 min() const { return center - size * 0.5f; }
    Vector3 max() const { return center + size * 0.5f; }
};

/// Up to four bones a vertex follows, by index of the renderer's bones, with weights that
/// add up to 1 (unused slots weigh 0).
struct BoneWeight {
    int bone[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};
};

/// Where a bone stood, in the mesh's own space, when the mesh was bound to it.
struct BindPose {
    Vector3 position{};
    Quaternion rotation = Quaternion::identity();
    Vector3 scale{1, 1, 1};
};

/// A mesh: its name, the names of its blend shapes in index order, and its geometry.
/// A skinned mesh's vertices follow its renderer's bones by `boneWeights`, from where the
/// bones stood at binding (`bindPoses`, one per bone); each blend shape moves vertices by
/// its deltas (`blendShapeDeltas`, by shape index, one delta per vertex, scaled by
/// weight / 100). A part without geometry draws nothing.
struct Mesh {
    std::string name;
    std::vector<std::string> blendShapes;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<BoneWeight> boneWeights;
    std::vector<BindPose> bindPoses;
    std::vector<std::vector<Vector3>> blendShapeDeltas;
    Bounds bounds;

    /// The index of a named shape, or -1.
    int GetBlendShapeIndex(const std::string& shape) const;
    /// Empties the geometry.
    void Clear();
    /// One normal per vertex: the mean of its triangles' face normals.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Indices that name a vertex that is not there are skipped when drawing.
    bool ValidTriangle(size_t first) const;
};
using MeshPtr = std::shared_ptr<Mesh>;

/// A box of `size` about `center`, with its faces' own normals (24 vertices).
MeshPtr MakeBoxMesh(Vector3 size, Vector3 center = {});

/// A material: named colours ("_Color") and texture assets ("_MainTex"), the main
/// texture's name, scale and offset, its shader's name and render queue.
struct Material {
    std::string name;
    std::map<std::string, Color> colors;
    std::map<std::string, AssetPtr> textures;
    std::string shaderName = "Standard";
    std::string mainTexture;  // the main texture's name; empty for none
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    int renderQueue = 2000;

    void SetColor(const std::string& property, Color c) { colors[property] = c; }
    /// The colour of a property; white when it was never set.
    Color GetColor(const std::string& property) const;
    /// The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    void SetTexture(const std::string& property, AssetPtr texture) {
        textures[property] = std::move(texture);
    }
    AssetPtr GetTexture(const std::string& property) const;
    /// The main texture by name ("_MainTex"; other properties are not kept by name).
    void SetTexture(const std::string& property, const std::string& texture);
    std::string GetTextureName(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset);
};
using MaterialPtr = std::shared_ptr<Material>;
using MaterialList = std::vector<MaterialPtr>;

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
    /// Shows `m` itself as the first material, shared and own alike.
    void SetMaterial(MaterialPtr m);
    /// The first material as drawn: the own one once made, else the shared one.
    const Material* drawnMaterial() const;

  private:
    MaterialList shared_;
    MaterialList own_;
    bool ownMade_ = false;
};

/// A plain mesh's holder: a shared mesh (a loaded asset), or a mesh of its own built in
/// code, which is drawn in its place.
class MeshFilter : public Component {
  public:
    std::shared_ptr<const Mesh> sharedMesh;
    MeshPtr mesh;
    const Mesh* drawnMesh() const { return mesh ? mesh.get() : sharedMesh.get(); }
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

/// Binds `mesh` to `renderer`'s bones where they stand now: one bind pose per bone, in the
/// space of the renderer's object (a bone that is gone binds where that object is).
void BindToBones(const SkinnedMeshRenderer& renderer, Mesh& mesh);

}  // namespace engine
