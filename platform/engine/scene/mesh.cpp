/*
 * Builds and maintains mesh geometry, and resolves which materials and blend-shape weights a
 * renderer shows. Lists tied by index must stay in step: bindPoses with bones, normals with
 * vertices, weights_ with the mesh's blendShapes. A Renderer keeps a shared list and an own list;
 * ownMade_ says whether the own one exists and so which is drawn, and replacing the shared list
 * discards the own one.
 */
#include "platform/engine/scene/mesh.h"

#include <algorithm>

namespace engine {

int Mesh::GetBlendShapeIndex(const std::string& shape) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i] == shape) return static_cast<int>(i);
    return -1;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    boneWeights.clear();
    bindPoses.clear();
    blendShapeDeltas.clear();
    bounds = {};
}

void BindToBones(const SkinnedMeshRenderer& renderer, Mesh& mesh) {
    const Transform& n = renderer.transform();
    const Vector3 ns = n.lossyScale();
    // Scales are stored relative to the renderer's object: 2 against 4 gives 0.5, and a zero
    // divisor gives 0 rather than infinity.
    auto div = [](float a, float c) { return c == 0 ? 0.0f : a / c; };
    mesh.bindPoses.clear();
    for (const auto& h : renderer.bones) {
        const Object* bone = h.get();
        if (!bone) {
            // A missing bone still takes a slot, since BoneWeight refers to bones by index and
            // skipping one would shift those after it.
            mesh.bindPoses.push_back({});
            continue;
        }
        const Transform& b = bone->transform();
        Vector3 bs = b.lossyScale();
        mesh.bindPoses.push_back({n.InverseTransformPoint(b.position()),
                                  n.rotation().Inverse() * b.rotation(),
                                  {div(bs.x, ns.x), div(bs.y, ns.y), div(bs.z, ns.z)}});
    }
}

MeshPtr MakeBoxMesh(Vector3 size, Vector3 center) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    Vector3 h = size * 0.5f;
    // Each face: its normal and two axes across it, wound counter-clockwise seen from outside.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        int base = static_cast<int>(m->vertices.size());
        for (int k = 0; k < 4; ++k) {
            // k runs round the face as (-1,-1), (1,-1), (1,1), (-1,1), so triangles 0,1,2 and
            // 0,2,3 share a diagonal and keep one winding. The second face starts at base 4 and
            // gets 4,5,6,4,6,7.
            float a = (k == 1 || k == 2) ? 1.f : -1.f, b = (k >= 2) ? 1.f : -1.f;
            Vector3 p = f[0] + f[1] * a + f[2] * b;
            m->vertices.push_back(center + Vector3{p.x * h.x, p.y * h.y, p.z * h.z});
            m->normals.push_back(f[0]);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) m->triangles.push_back(base + i);
    }
    m->RecalculateBounds();
    return m;
}

bool Mesh::ValidTriangle(size_t first) const {
    if (first + 2 >= triangles.size()) return false;
    for (size_t k = 0; k < 3; ++k) {
        int i = triangles[first + k];
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (!ValidTriangle(t)) continue;
        Vector3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]],
                c = vertices[triangles[t + 2]];
        // The cross product is left unnormalised, so its length is twice the triangle's area and
        // larger triangles pull a shared vertex further: a right angle with legs of 2 adds length
        // 4, one with legs of 1 adds 1.
        Vector3 n = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
    }
    for (auto& n : normals) n = n.Normalized();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.size = hi - lo;
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (property == "_MainTex") mainTextureOffset = offset;
}

// Sets the name alone; the assets in textures are a separate record, so GetTexture does not see
// this change and GetTextureName does not see one made through the other overload.
void Material::SetTexture(const std::string& property, const std::string& texture) {
    if (property == "_MainTex") mainTexture = texture;
}

std::string Material::GetTextureName(const std::string& property) const {
    return property == "_MainTex" ? mainTexture : std::string();
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::white() : it->second;
}

AssetPtr Material::GetTexture(const std::string& property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

void Renderer::SetSharedMaterials(MaterialList list) {
    shared_ = std::move(list);
    own_.clear();
    ownMade_ = false;
}

MaterialList& Renderer::materials() {
    if (!ownMade_) {
        own_.clear();
        // Null entries are kept so that own and shared lists match by index.
        for (auto& m : shared_) own_.push_back(m ? std::make_shared<Material>(*m) : nullptr);
        ownMade_ = true;
    }
    return own_;
}

Material* Renderer::material() {
    auto& list = materials();
    return list.empty() ? nullptr : list.front().get();
}

void Renderer::SetMaterial(MaterialPtr m) {
    if (shared_.empty())
        shared_.push_back(m);
    else
        shared_[0] = m;
    if (!ownMade_) {
        own_ = shared_;
        ownMade_ = true;
    } else if (own_.empty()) {
        // The own list is made but empty if materials() was called while no shared material was
        // set.
        own_.push_back(std::move(m));
    } else {
        own_[0] = std::move(m);
    }
}

const Material* Renderer::drawnMaterial() const {
    // Looking makes no copies, so edits to a shared material keep showing until an own list
    // exists.
    const MaterialList& list = ownMade_ ? own_ : shared_;
    return list.empty() ? nullptr : list.front().get();
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    weights_.assign(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
}

int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& shape) const {
    return mesh_ ? mesh_->GetBlendShapeIndex(shape) : -1;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return;
    weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return 0;
    return weights_[static_cast<size_t>(index)];
}

float SkinnedMeshRenderer::WeightOf(const std::string& shape) const {
    // An unknown shape comes through as -1, which the range check turns into 0.
    return GetBlendShapeWeight(GetBlendShapeIndex(shape));
}

std::vector<std::string> SkinnedMeshRenderer::BoneNames() const {
    std::vector<std::string> out;
    for (auto& b : bones) out.push_back(b ? b->name() : std::string());
    return out;
}

}  // namespace engine
