#pragma once
// The character's record: her id, whether she is the main character, and the
// skin record she wears (shared with the skin manager, never copied).
#include <memory>

#include "character/model/role_skin_data.h"
#include "framework/core/pool.h"

class RoleData : public Pool<RoleData> {
  public:
    int id = 0;
    bool isMan = false;
    bool isMainRole = false;
    std::shared_ptr<RoleSkinData> skinData;

    void Reset() override {
        id = 0;
        skinData.reset();
        isMan = false;
        isMainRole = false;
    }
    void SetData(int newId, bool man, bool mainRole) {
        id = newId;
        isMan = man;
        isMainRole = mainRole;
    }
};
