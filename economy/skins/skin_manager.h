#pragma once
// The skin manager as far as the character needs it. (Thin: the skins issue
// fills it in and moves it to economy/.) It owns the one live skin record and
// answers the two screen flags and catalogue look-ups.
#include <memory>

#include "character/model/role_skin_data.h"
#include "economy/catalogue/skin_types.h"
#include "framework/core/base_instance.h"

class SkinManager : public BaseInstance<SkinManager> {
  public:
    /// Adds this manager's templates to the registry (the composition root calls it).
    static void RegisterTemplates();
    /// The body editor is open.
    static inline bool isEditor = false;
    /// The skin screen is open.
    static inline bool isUIShow = false;

    /// The live skin record, read from the store when the manager starts.
    std::shared_ptr<RoleSkinData> roleSkin = std::make_shared<RoleSkinData>();

    /// The catalogue item of `kind` with `id`, or nullptr.
    static std::shared_ptr<SkinDataItem> GetDataItem(SkinTypeEnum kind, int id);
    /// Puts the body editor's working values back (nothing to reset until the editor exists).
    void ResetEditorData() {}
    /// Reads the saved skin again (dressing the model with it comes with the dressing issue).
    void ResetRoleSkin() { roleSkin->ReadData(); }

  protected:
    void OnInit() override;
};
