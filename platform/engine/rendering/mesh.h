#pragma once
// What the renderer draws besides box colliders: meshes with their materials, and
// lines through points.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class Texture2D;

/// A material: a colour, a main texture with its scale and offset, a render queue.
struct Material {
    std::string name;
    std::string shaderName = "Standard";
    Color color = Color::white();
    std::string mainTexture;  // the texture's name; empty for none
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    int renderQueue = 2000;

    /// Texture offset and texture by property name ("_MainTex" is the main texture).
    void SetTextureOffset(const std::string& property, Vector2 offset);
    void SetTexture(const std::string& property, const std::string& texture);
    std::string GetTexture(const std::string& property) const;
};
using MaterialPtr = std::shared_ptr<Material>;

struct Bounds {
    Vector3 center{};
    Vector3 size{};
    Vector3 min() const { return center - size * 0.5f; }
    Vector3 max() const { return center + size * 0.5f; }
};

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    Bounds bounds;

    void Clear();
    /// One normal per vertex: the mean of its triangles' face normals.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Indices that name a vertex that is not there are skipped when drawing.
    bool ValidTriangle(size_t first) const;
};
using MeshPtr = std::shared_ptr<Mesh>;

class MeshFilter : public Component {
  public:
    MeshPtr mesh;
};

class MeshRenderer : public Component {
  public:
    std::vector<MaterialPtr> materials;
    /// The first material, or nullptr.
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    void SetMaterial(MaterialPtr m);
};

/// A line through points, drawn `startWidth` to `endWidth` wide.
class LineRenderer : public Component {
  public:
    bool useWorldSpace = true;
    float startWidth = 0.01f;
    float endWidth = 0.01f;
    Color color = Color::white();
    MaterialPtr material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points);
    /// In world space (local ones moved by the object's transform).
    std::vector<Vector3> WorldPositions() const;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
