#pragma once
// Dressing her model: the one component on the model that grafts the chosen
// parts, applies the body editor's values and relays the model's clip events to
// her. The skins feature provides it (and adds it to her template); the
// character only forwards her skin record and the single changes to it.
#include <memory>
#include <string>

#include "character/model/role_skin_data.h"
#include "economy/catalogue/skin_types.h"
#include "platform/engine/core/math.h"

class Role;
namespace engine {
class Object;
}

class IRoleDresser {
  public:
    virtual ~IRoleDresser() = default;
    /// Remembers the character; the model's clip events reach her from then on.
    virtual void InitSkin(Role* role, std::shared_ptr<RoleSkinData> skinData) = 0;
    virtual void SetSkin(std::shared_ptr<RoleSkinData> skinData) = 0;
    virtual void SetHair(int id) = 0;
    virtual void SetClothes(int id) = 0;
    virtual void SetShoes(int id) = 0;
    virtual void SetAccessory(int id) = 0;
    virtual void SetEditorValue(SkinEditorType type, float value) = 0;
    virtual void SetEditorColor(SkinEditorType type, engine::Color color) = 0;
    /// A reference point of her model by its name ("rootPoint", "clothesPoint",
    /// "dancePoint", ...), or nullptr.
    virtual engine::Object* ReferencePoint(const std::string& /*name*/) const { return nullptr; }
};
