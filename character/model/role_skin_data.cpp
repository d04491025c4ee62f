#include "character/model/role_skin_data.h"

#include "framework/core/const_value.h"
#include "framework/data/data_util.h"

void RoleSkinData::ReadData() {
    hair = DataUtil::GetInt(kHair, 0);
    clothes = DataUtil::GetInt(kClothes, 0);
    shoes = DataUtil::GetInt(kShoes, 0);
    accessory = DataUtil::GetInt(kAccessory, 0);
    danceAnim = DataUtil::GetInt(kDanceAnim, 0);
    pet = DataUtil::GetInt(kPet, 0);
    background = DataUtil::GetInt(kBackground, 0);
    ReadEditorData();
}

void RoleSkinData::ReadEditorData() {
    hairColor = GetColor(kHairColor, kDefaultHairColor);
    bodyColor = GetColor(kBodyColor, kDefaultBodyColor);
    eyeColor = GetColor(kEyeColor, kDefaultEyeColor);
    editor_face = DataUtil::GetFloat(kFace, ConstValue::FaceValue);
    editor_nose = DataUtil::GetFloat(kNose, ConstValue::NoseValue);
    editor_ears = DataUtil::GetFloat(kEars, ConstValue::EarsValue);
    editor_chest = DataUtil::GetFloat(kChest, ConstValue::ChestValue);
    editor_waist = DataUtil::GetFloat(kWaist, ConstValue::WaistValue);
    editor_butt = DataUtil::GetFloat(kButt, ConstValue::ButtValue);
}

engine::Color RoleSkinData::GetColor(const std::string& key, engine::Vector3 defaultValue) {
    engine::Vector3 v = DataUtil::GetVector3(key, defaultValue);
    return {v.x, v.y, v.z, 1};
}

void RoleSkinData::SaveEditorData() const {
    SetColor(kHairColor, hairColor);
    SetColor(kBodyColor, bodyColor);
    SetColor(kEyeColor, eyeColor);
    DataUtil::SetFloat(kFace, editor_face);
    DataUtil::SetFloat(kNose, editor_nose);
    DataUtil::SetFloat(kEars, editor_ears);
    DataUtil::SetFloat(kChest, editor_chest);
    DataUtil::SetFloat(kWaist, editor_waist);
    DataUtil::SetFloat(kButt, editor_butt);
}

void RoleSkinData::SetColor(const std::string& key, engine::Color color) {
    DataUtil::SetVector3(key, {color.r, color.g, color.b});
}

void RoleSkinData::SaveHair() const {
    DataUtil::SetInt(kHair, hair);
}
void RoleSkinData::SaveClothes() const {
    DataUtil::SetInt(kClothes, clothes);
}
void RoleSkinData::SaveShoes() const {
    DataUtil::SetInt(kShoes, shoes);
}
void RoleSkinData::SaveAccessory() const {
    DataUtil::SetInt(kAccessory, accessory);
}
void RoleSkinData::SaveDanceAnim() const {
    DataUtil::SetInt(kDanceAnim, danceAnim);
}
void RoleSkinData::SavePet() const {
    DataUtil::SetInt(kPet, pet);
}
void RoleSkinData::SaveBackground() const {
    DataUtil::SetInt(kBackground, background);
}

int RoleSkinData::GetSkinId(SkinTypeEnum type) const {
    switch (type) {
        case SkinTypeEnum::Hair:
            return hair;
        case SkinTypeEnum::Clothes:
            return clothes;
        case SkinTypeEnum::Shoes:
            return shoes;
        case SkinTypeEnum::BackgroundNew:
            return background;
        case SkinTypeEnum::Accessory:
            return accessory;
        case SkinTypeEnum::Pet:
            return pet;
        case SkinTypeEnum::DanceAnim:
            return danceAnim;
        default:
            return 0;
    }
}

float RoleSkinData::GetEditorValue(SkinEditorType type) const {
    switch (type) {
        case SkinEditorType::Face:
            return editor_face;
        case SkinEditorType::Nose:
            return editor_nose;
        case SkinEditorType::Ears:
            return editor_ears;
        case SkinEditorType::Chest:
            return editor_chest;
        case SkinEditorType::Waist:
            return editor_waist;
        case SkinEditorType::Butt:
            return editor_butt;
        default:
            return 0;
    }
}

engine::Color RoleSkinData::GetEditorColor(SkinEditorType type) const {
    switch (type) {
        case SkinEditorType::HairColor:
            return hairColor;
        case SkinEditorType::BodyColor:
            return bodyColor;
        case SkinEditorType::EyeColor:
            return eyeColor;
        default:
            return ConstValue::DefaultColor;
    }
}

void RoleSkinData::SetEditorValue(SkinEditorType type, float value) {
    switch (type) {
        case SkinEditorType::Face:
            editor_face = value;
            break;
        case SkinEditorType::Nose:
            editor_nose = value;
            break;
        case SkinEditorType::Ears:
            editor_ears = value;
            break;
        case SkinEditorType::Chest:
            editor_chest = value;
            break;
        case SkinEditorType::Waist:
            editor_waist = value;
            break;
        case SkinEditorType::Butt:
            editor_butt = value;
            break;
        default:
            break;
    }
}

void RoleSkinData::SetEdtorColor(SkinEditorType type, engine::Color color) {
    switch (type) {
        case SkinEditorType::HairColor:
            hairColor = color;
            break;
        case SkinEditorType::BodyColor:
            bodyColor = color;
            break;
        case SkinEditorType::EyeColor:
            eyeColor = color;
            break;
        default:
            break;
    }
}
