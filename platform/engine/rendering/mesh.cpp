#include "platform/engine/rendering/mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (property == "_MainTex") mainTextureOffset = offset;
}

void Material::SetTexture(const std::string& property, const std::string& texture) {
    if (property == "_MainTex") mainTexture = texture;
}

std::string Material::GetTexture(const std::string& property) const {
    return property == "_MainTex" ? mainTexture : std::string();
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    bounds = {};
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
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.size = hi - lo;
}

void MeshRenderer::SetMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

void LineRenderer::SetPositionCount(int n) {
    positions_.resize(static_cast<size_t>(std::max(n, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                 : Vector3{};
}

void LineRenderer::SetPositions(std::vector<Vector3> points) {
    positions_ = std::move(points);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace engine
