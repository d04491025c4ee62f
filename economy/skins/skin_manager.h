#pragma once
// The skin manager: the run-time catalogue, the main character's one skin record
// (her own record is this same object), and the single changes to it. Each change
// is written into the record, stored, and announced on the bus, which makes the
// character dress (or the background and pet change). It also holds the two
// screen-wide flags (the skin screen and the body editor are open) and the camera
// pose the body editor asks for.
#include <memory>

#include "character/model/role_skin_data.h"
#include "economy/catalogue/skin_types.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/per_runtime.h"

class SkinManager : public BaseInstance<SkinManager> {
  public:
    /// Template "SkinManager", before her manager in the base layer: she wears its record.
    static void RegisterTemplates();
    /// The skin screen shows a page.
    static inline engine::PerRuntime<bool> isUIShow = false;
    /// The body editor edits an entry.
    static inline engine::PerRuntime<bool> isEditor = false;

    /// The template of the catalogue (the shipped one unless set before first use).
    std::shared_ptr<const SkinData_SO> temp;
    /// The run-time copy of `temp`, made on the first use of `data()`.
    std::shared_ptr<SkinData_SO> catalogue;
    /// Camera local position and Euler rotation asked for by the editor's entry.
    engine::Vector3 editorPoint{};
    engine::Vector3 editorRotation{};
    /// The live skin record, read from the store when the manager starts.
    std::shared_ptr<RoleSkinData> roleSkin = std::make_shared<RoleSkinData>();

    /// The run-time catalogue: a copy of `temp` indexed once; the same object after.
    SkinData_SO& data();

    /// The catalogue item of `kind` with `id`, or nullptr. Without a manager the
    /// shipped catalogue is read (a tool or a test without the app).
    static std::shared_ptr<SkinDataItem> GetDataItem(SkinTypeEnum kind, int id);
    /// The current choice of a kind (0 for kinds without one).
    int GetCurUseSkinId(SkinTypeEnum kind) const;

    /// Changes one kind; the editor, food and action kinds do nothing.
    void UpdateSkin(SkinTypeEnum kind, int skinId);
    void UpdateHair(int skinId);
    void UpdateClothes(int skinId);
    void UpdateShoes(int skinId);
    void UpdateBackground(int skinId);
    void UpdateAccessory(int skinId);
    void UpdatePet(int skinId);
    void UpdateDance(int skinId);
    void OnClickDance(int skinId) { UpdateDance(skinId); }
    /// Gives her the stored selection again (drops what was shown but not stored).
    void ResetRoleSkin();
    /// Gives the player an item (bought or won) and puts it on her: the record
    /// unlocks and stores it, the kind's choice changes to it (a dance plays), and
    /// the bus hears SkinSelect with the kind's choice and BuyNewSkin with the kind.
    /// Without a record nothing is stored; without a manager nothing is worn, but
    /// BuyNewSkin is still sent.
    static void Grant(SkinTypeEnum kind, int skinId);

    // The body editor.
    void OnValueUpdate(SkinEditorType type, float value);
    void OnColorUpdate(SkinEditorType type, engine::Color color);
    void SaveEditorData();
    void ResetEditorData();
    float GetEditorValue(SkinEditorType type) const { return roleSkin->GetEditorValue(type); }
    engine::Color GetEditorColor(SkinEditorType type) const {
        return roleSkin->GetEditorColor(type);
    }

    /// A random item of a kind: never the first list entry of the kinds above the
    /// background; nullptr when the list has no item to give.
    std::shared_ptr<SkinDataItem> GetRandomItem(SkinTypeEnum kind);
    /// Loads nothing.
    void PreloadSkin(const SkinDataItem&) {}
    /// The handler the manager keeps on the bus for the mode change; it does nothing.
    void OnWallpaperStateChange(bool) {}

  protected:
    void OnInit() override;
    void OnDestroy() override;

  private:
    // Steps 2 and 3 of a change: store when unlocked, then send the kind's event.
    void StoreAndSend(SkinTypeEnum kind, int skinId);
};
