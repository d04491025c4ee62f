#pragma once
// Dresses the model: grafts the chosen hair, clothes (dress, skirt, two-piece) and
// shoes onto the skeleton, hangs the accessory under its attach point, drives the
// body editor's blend shapes and tints, and relays the model's clip events to the
// character. Parts load asynchronously; a load that completes after the choice
// moved on is dropped and never replaces the newer part.
#include <memory>
#include <string>

#include "character/role_dresser.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"

namespace engine {
class SkinnedMeshRenderer;
}

class SkinController : public engine::Component, public IRoleDresser {
  public:
    /// Builds her model (the built-in model "Models/Veyla") under `root` and puts the
    /// controller on it, its fields bound to the model's nodes.
    static SkinController* AddToModel(engine::Object& root);
    static constexpr const char* kModelPath = "Models/Veyla";

    // The model's parts and points (set from the model).
    engine::Handle<engine::Object> hair, clothes, shoes, pants, bikiniA, bikiniB, body;
    engine::Handle<engine::Object> accessory;  // the attach point
    engine::Handle<engine::Object> rootPoint, headPoint, clothesPoint, hipPoint, footPoint,
        dancePoint;
    engine::Handle<engine::SkinnedMeshRenderer> skin_face, skin_eyebase;
    engine::Handle<engine::SkinnedMeshRenderer> hairRenderer, bodyRenderer, clothesRenderer,
        pantsRenderer, bikiniARenderer, bikiniBRenderer;
    bool renderersCached = false;
    std::shared_ptr<RoleSkinData> roleSkin;

    void InitSkin(Role* role, std::shared_ptr<RoleSkinData> skinData) override;
    void SetSkin(std::shared_ptr<RoleSkinData> skinData) override;
    void SetHair(int id) override;
    void SetClothes(int id) override;
    void SetShoes(int id) override;
    void SetAccessory(int id) override;
    void SetEditorValue(SkinEditorType type, float value) override;
    void SetEditorColor(SkinEditorType type, engine::Color color) override;
    engine::Object* ReferencePoint(const std::string& name) const override;

    void UpdateHair(const std::string& path);
    void UpdateClothes(const std::string& clothesPath, const std::string& pantsPath,
                       const std::string& bikiniAPath, const std::string& bikiniBPath);
    void UpdateShoes(const std::string& path);
    void UpdateAccessory(const std::string& path);

    void UpdateFaceValue(float value);
    void UpdateNoseValue(float value);
    void UpdateEarsValue(float value);
    void UpdateChestValue(float value);
    void UpdateWaistValue(float value);
    void UpdateButtValue(float value);
    void UpdateHairColor(engine::Color color);
    void UpdateBodyColor(engine::Color color);
    void UpdateEyeColor(engine::Color color);

    /// Sets a named shape's weight; a name the mesh lacks changes nothing.
    static void SetBlendShapeWeight(engine::SkinnedMeshRenderer* renderer, const std::string& shape,
                                    float weight);
    /// Every node below `node` (children first, depth first), then `node`.
    static void ChangeLayer(engine::Object& node, int layer);

    // The model's clip events (their function names in the clips).
    void OnAnimationStart();
    void OnAnimationComplete();
    void ShowFreeCoin() {}

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    enum class Slot { Hair, Clothes, Pants, BikiniA, BikiniB, Shoes };
    // Loads a part model and grafts its skin object onto the slot's part if the
    // current choice still wants that path.
    void LoadPart(Slot slot, const std::string& path);
    void OnPartLoaded(Slot slot, const std::string& path, engine::AssetPtr asset);
    // The path the current choice gives the slot; nullopt-like "" plus false when
    // the chosen id is not in the catalogue.
    bool CurrentPath(Slot slot, std::string* path) const;
    engine::Object* PartOf(Slot slot) const;
    void CacheRenderers();
    void ClearAttachPoint();

    engine::Handle<Role> role_;
    int startReceiver_ = 0, endReceiver_ = 0;
};
