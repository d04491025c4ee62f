#include "platform/engine/scene/mesh.h"

namespace engine {

int Mesh::GetBlendShapeIndex(const std::string& shape) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i] == shape) return static_cast<int>(i);
    return -1;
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
        for (auto& m : shared_) own_.push_back(m ? std::make_shared<Material>(*m) : nullptr);
        ownMade_ = true;
    }
    return own_;
}

Material* Renderer::material() {
    auto& list = materials();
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
    return GetBlendShapeWeight(GetBlendShapeIndex(shape));
}

std::vector<std::string> SkinnedMeshRenderer::BoneNames() const {
    std::vector<std::string> out;
    for (auto& b : bones) out.push_back(b ? b->name() : std::string());
    return out;
}

}  // namespace engine
