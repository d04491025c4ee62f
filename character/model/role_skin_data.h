#pragma once
// What the character wears and how her body is shaped: one selected catalogue id
// per kind, three tints and six body-editor sliders, each under its own
// preference key. One live instance exists (the skin manager's); the character
// holds the same object, so changes are made in place, never on a copy.
#include <string>

#include "economy/catalogue/skin_types.h"
#include "platform/engine/core/math.h"

class RoleSkinData {
  public:
    int hair = 0;
    int clothes = 0;
    int shoes = 0;
    int accessory = 0;
    int danceAnim = 0;
    int pet = 0;
    int background = 0;
    engine::Color hairColor{0, 0, 0, 0};
    engine::Color bodyColor{0, 0, 0, 0};
    engine::Color eyeColor{0, 0, 0, 0};
    float editor_face = 0;
    float editor_nose = 0;
    float editor_ears = 0;
    float editor_chest = 0;
    float editor_waist = 0;
    float editor_butt = 0;

    /// The seven ids, then the editor values.
    void ReadData();
    /// The three tints and six sliders, with their defaults when missing.
    void ReadEditorData();
    /// The tint stored under `key` (r, g, b) with alpha 1.
    static engine::Color GetColor(const std::string& key, engine::Vector3 defaultValue);
    void SaveEditorData() const;
    /// Stores r, g, b of `color` under `key` (alpha is not kept).
    static void SetColor(const std::string& key, engine::Color color);
    void SaveHair() const;
    void SaveClothes() const;
    void SaveShoes() const;
    void SaveAccessory() const;
    void SaveDanceAnim() const;
    void SavePet() const;
    void SaveBackground() const;

    /// The selected id of a kind; 0 for kinds without a selection.
    int GetSkinId(SkinTypeEnum type) const;
    /// A slider (Face..Butt); 0 for other values.
    float GetEditorValue(SkinEditorType type) const;
    /// A tint (HairColor, BodyColor, EyeColor); ConstValue::DefaultColor otherwise.
    engine::Color GetEditorColor(SkinEditorType type) const;
    void SetEditorValue(SkinEditorType type, float value);
    void SetEdtorColor(SkinEditorType type, engine::Color color);

    // Preference keys.
    static constexpr const char* kHair = "role_skin_hair";
    static constexpr const char* kClothes = "role_skin_clothes";
    static constexpr const char* kShoes = "role_skin_shoes";
    static constexpr const char* kAccessory = "role_skin_accessory";
    static constexpr const char* kDanceAnim = "role_skin_danceAnim";
    static constexpr const char* kPet = "role_skin_pet";
    static constexpr const char* kBackground = "role_skin_background";
    static constexpr const char* kHairColor = "role_skin_editor_hairColor";
    static constexpr const char* kBodyColor = "role_skin_editor_bodyColor";
    static constexpr const char* kEyeColor = "role_skin_editor_eyeColor";
    static constexpr const char* kFace = "role_skin_editor_face";
    static constexpr const char* kNose = "role_skin_editor_nose";
    static constexpr const char* kEars = "role_skin_editor_ears";
    static constexpr const char* kChest = "role_skin_editor_chest";
    static constexpr const char* kWaist = "role_skin_editor_waist";
    static constexpr const char* kButt = "role_skin_editor_butt";

    static constexpr engine::Vector3 kDefaultHairColor{1, 1, 1};
    static constexpr engine::Vector3 kDefaultBodyColor{1, 0.91f, 0.91f};
    static constexpr engine::Vector3 kDefaultEyeColor{141.0f / 255.0f, 232.0f / 255.0f,
                                                      219.0f / 255.0f};
};

/// What the event trace prints of a skin: the seven selected ids.
inline std::string EventText(const RoleSkinData& d) {
    return "skin{hair " + std::to_string(d.hair) + ", clothes " + std::to_string(d.clothes) +
           ", shoes " + std::to_string(d.shoes) + ", accessory " + std::to_string(d.accessory) +
           ", dance " + std::to_string(d.danceAnim) + ", pet " + std::to_string(d.pet) +
           ", background " + std::to_string(d.background) + "}";
}
