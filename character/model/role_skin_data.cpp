/*
 * Loads and stores the chosen skins and the body editor's values, using tables that tie each kind
 * to a data member and a storage key. Reading and saving the editor values walk whole tables,
 * while the single getters, setters and skin saves look up one row through Find. The setters
 * change memory only, so SaveEditorData must follow for a change to persist.
 */
#include "character/model/role_skin_data.h"

#include "framework/core/const_value.h"
#include "framework/data/data_util.h"

namespace {
using R = RoleSkinData;

// The stored selections, in the order they are read.
struct Slot {
    SkinTypeEnum kind;
    // Pointer to the member holding the selected id, applied to an object with ->* or .*.
    int R::*id;
    const char* key;
};
constexpr Slot kSlots[] = {
    {SkinTypeEnum::Hair, &R::hair, R::kHair},
    {SkinTypeEnum::Clothes, &R::clothes, R::kClothes},
    {SkinTypeEnum::Shoes, &R::shoes, R::kShoes},
    {SkinTypeEnum::Accessory, &R::accessory, R::kAccessory},
    {SkinTypeEnum::DanceAnim, &R::danceAnim, R::kDanceAnim},
    {SkinTypeEnum::Pet, &R::pet, R::kPet},
    {SkinTypeEnum::BackgroundNew, &R::background, R::kBackground},
};

// The body editor's tints and sliders, in the order they are read and stored.
struct Tint {
    SkinEditorType type;
    engine::Color R::*color;
    const char* key;
    // The colour's red, green and blue as x, y and z.
    engine::Vector3 fallback;
};
constexpr Tint kTints[] = {
    {SkinEditorType::HairColor, &R::hairColor, R::kHairColor, R::kDefaultHairColor},
    {SkinEditorType::BodyColor, &R::bodyColor, R::kBodyColor, R::kDefaultBodyColor},
    {SkinEditorType::EyeColor, &R::eyeColor, R::kEyeColor, R::kDefaultEyeColor},
};
struct Slider {
    SkinEditorType type;
    float R::*value;
    const char* key;
    float fallback;
};
// Tints and sliders share the SkinEditorType enum but sit in separate tables, so a type is found
// in just one of them.
constexpr Slider kSliders[] = {
    {SkinEditorType::Face, &R::editor_face, R::kFace, ConstValue::FaceValue},
    {SkinEditorType::Nose, &R::editor_nose, R::kNose, ConstValue::NoseValue},
    {SkinEditorType::Ears, &R::editor_ears, R::kEars, ConstValue::EarsValue},
    {SkinEditorType::Chest, &R::editor_chest, R::kChest, ConstValue::ChestValue},
    {SkinEditorType::Waist, &R::editor_waist, R::kWaist, ConstValue::WaistValue},
    {SkinEditorType::Butt, &R::editor_butt, R::kButt, ConstValue::ButtValue},
};

// Returns the first row whose given field equals the key, or null, which callers must check. The
// pointer leads into the table itself, so the table must outlive it.
template <class Table, class Key, class Field>
auto Find(const Table& table, Key key, Field field) -> decltype(&table[0]) {
    for (const auto& row : table)
        if (row.*field == key) return &row;
    return nullptr;
}

void SaveSlot(const RoleSkinData& data, SkinTypeEnum kind) {
    // A kind without a row writes nothing.
    if (const Slot* slot = Find(kSlots, kind, &Slot::kind))
        DataUtil::SetInt(slot->key, data.*slot->id);
}
}  // namespace

void RoleSkinData::ReadData() {
    // Member selection binds tighter than ->*, so this reads as this->*(slot.id). The fallback id
    // is 0.
    for (const Slot& slot : kSlots) this->*slot.id = DataUtil::GetInt(slot.key, 0);
    ReadEditorData();
}

void RoleSkinData::ReadEditorData() {
    for (const Tint& t : kTints) this->*t.color = GetColor(t.key, t.fallback);
    for (const Slider& s : kSliders) this->*s.value = DataUtil::GetFloat(s.key, s.fallback);
}

engine::Color RoleSkinData::GetColor(const std::string& key, engine::Vector3 defaultValue) {
    engine::Vector3 v = DataUtil::GetVector3(key, defaultValue);
    // Alpha is not stored and comes back as 1: a colour saved with alpha 0.5 is opaque after the
    // next read.
    return {v.x, v.y, v.z, 1};
}

// Writes every tint and slider, not just the one last edited.
void RoleSkinData::SaveEditorData() const {
    for (const Tint& t : kTints) SetColor(t.key, this->*t.color);
    for (const Slider& s : kSliders) DataUtil::SetFloat(s.key, this->*s.value);
}

void RoleSkinData::SetColor(const std::string& key, engine::Color color) {
    DataUtil::SetVector3(key, {color.r, color.g, color.b});
}

void RoleSkinData::SaveHair() const {
    SaveSlot(*this, SkinTypeEnum::Hair);
}
void RoleSkinData::SaveClothes() const {
    SaveSlot(*this, SkinTypeEnum::Clothes);
}
void RoleSkinData::SaveShoes() const {
    SaveSlot(*this, SkinTypeEnum::Shoes);
}
void RoleSkinData::SaveAccessory() const {
    SaveSlot(*this, SkinTypeEnum::Accessory);
}
void RoleSkinData::SaveDanceAnim() const {
    SaveSlot(*this, SkinTypeEnum::DanceAnim);
}
void RoleSkinData::SavePet() const {
    SaveSlot(*this, SkinTypeEnum::Pet);
}
void RoleSkinData::SaveBackground() const {
    SaveSlot(*this, SkinTypeEnum::BackgroundNew);
}

int RoleSkinData::GetSkinId(SkinTypeEnum type) const {
    const Slot* slot = Find(kSlots, type, &Slot::kind);
    // A kind without a row gives 0, the same as the fallback for a selection never stored, so
    // callers can't tell the two apart.
    return slot ? this->*slot->id : 0;
}

float RoleSkinData::GetEditorValue(SkinEditorType type) const {
    const Slider* s = Find(kSliders, type, &Slider::type);
    // A tint type such as HairColor has no slider row and gives 0.
    return s ? this->*s->value : 0;
}

engine::Color RoleSkinData::GetEditorColor(SkinEditorType type) const {
    const Tint* t = Find(kTints, type, &Tint::type);
    // A slider type such as Waist has no tint row and gives the default colour.
    return t ? this->*t->color : ConstValue::DefaultColor;
}

void RoleSkinData::SetEditorValue(SkinEditorType type, float value) {
    // The value is stored as given, with no range check; a type that is not a slider is ignored.
    if (const Slider* s = Find(kSliders, type, &Slider::type)) this->*s->value = value;
}

void RoleSkinData::SetEdtorColor(SkinEditorType type, engine::Color color) {
    // Alpha is kept in memory here, though saving drops it.
    if (const Tint* t = Find(kTints, type, &Tint::type)) this->*t->color = color;
}
