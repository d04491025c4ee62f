/*
 * Holds the player's current look in one shared skin record and turns each choice into three
 * steps: set the field of that record, save it if the item is unlocked, and send an event so that
 * listeners can follow. The per-kind update methods all end in StoreAndSend, which both the plain
 * selection path and the grant path rely on. Editor values and colours go into the same record but
 * are saved by a separate call. Catalogue lookups load their data on first use and also work
 * without a running manager.
 */
#include "economy/skins/skin_manager.h"

#include "economy/skins/skin_links.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/core/service.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"

namespace {
// A manager of the base layer, listed before the character's manager: her record
// is this manager's skin record, so the choices made here are the ones she wears.
const engine::Template kTemplate{"SkinManager",
                                 [](engine::Object& root) { root.AddComponent<SkinManager>(); }};

bool Unlocked(SkinTypeEnum kind, int id) {
    // Without the record nothing is known to be unlocked, so nothing is stored.
    return LocalDataManager::IsInit() && LocalDataManager::Instance()->IsUnlock(kind, id);
}

// Subscribing and unsubscribing both build their callback here, so the two always name the same
// object and method.
auto WallpaperCallback(SkinManager* self) {
    return EventCallBack<bool>::Of<&SkinManager::OnWallpaperStateChange>(self);
}

// The catalogue read once per process run of a tool or test without the manager.
std::shared_ptr<SkinData_SO>& Standalone() {
    static engine::PerRuntime<std::shared_ptr<SkinData_SO>> so;
    return so;
}
}  // namespace

void SkinManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

// The record is read before the background is asked for, because the background shown is that of
// the current selection.
void SkinManager::OnInit() {
    roleSkin->ReadData();
    Service<ISkinBackgrounds>::Get().SetBackground();
    EventManager::On(AppEvent::WallpaperStateChange, WallpaperCallback(this));
}

void SkinManager::OnDestroy() {
    try {
        EventManager::Off(AppEvent::WallpaperStateChange, WallpaperCallback(this));
    } catch (const EventException&) {
        // A fresh bus (a new runtime) has no chain to leave.
    }
}

// Built on first use and then kept. A catalogue already set in temp wins over the built-in one,
// and InitData runs on the copy, not on temp itself.
SkinData_SO& SkinManager::data() {
    if (!catalogue) {
        if (!temp) temp = SkinData_SO::BuiltIn();
        catalogue = temp->Copy();
        catalogue->InitData();
    }
    return *catalogue;
}

// Static lookup: with a manager its own catalogue answers, otherwise a separate copy that is
// filled on the first call.
std::shared_ptr<SkinDataItem> SkinManager::GetDataItem(SkinTypeEnum kind, int id) {
    if (SkinManager* m = Instance()) return m->data().GetDataItem(kind, id);
    auto& so = Standalone();
    if (!so) {
        so = SkinData_SO::BuiltIn()->Copy();
        so->InitData();
    }
    return so->GetDataItem(kind, id);
}

int SkinManager::GetCurUseSkinId(SkinTypeEnum kind) const {
    return roleSkin->GetSkinId(kind);
}

// Kinds without an equipped id in this switch fall to the last group, where the record stays as it
// is and no event goes out.
void SkinManager::UpdateSkin(SkinTypeEnum kind, int skinId) {
    switch (kind) {
        case SkinTypeEnum::Hair:
            return UpdateHair(skinId);
        case SkinTypeEnum::Clothes:
            return UpdateClothes(skinId);
        case SkinTypeEnum::Shoes:
            return UpdateShoes(skinId);
        case SkinTypeEnum::BackgroundNew:
            return UpdateBackground(skinId);
        case SkinTypeEnum::Accessory:
            return UpdateAccessory(skinId);
        case SkinTypeEnum::Pet:
            return UpdatePet(skinId);
        case SkinTypeEnum::DanceAnim:
            return UpdateDance(skinId);
        case SkinTypeEnum::HeadEditor:
        case SkinTypeEnum::BodyEditor:
        case SkinTypeEnum::Food:
        case SkinTypeEnum::Animation:
            return;
    }
}

// The caller must have set the record's field first, since the save calls take no id and the
// background event carries none. The event goes out whether or not the item is unlocked: a locked
// hair 7 is worn for preview but SaveHair is skipped, so a later ReadData can bring the stored
// choice back.
void SkinManager::StoreAndSend(SkinTypeEnum kind, int skinId) {
    const int role = ConstValue::MainRoleId;
    switch (kind) {
        case SkinTypeEnum::Hair:
            if (Unlocked(kind, skinId)) roleSkin->SaveHair();
            return EventManager::Send<int, int>(RoleEvent::SetHair, role, skinId);
        case SkinTypeEnum::Clothes:
            if (Unlocked(kind, skinId)) roleSkin->SaveClothes();
            return EventManager::Send<int, int>(RoleEvent::SetClothes, role, skinId);
        case SkinTypeEnum::Shoes:
            if (Unlocked(kind, skinId)) roleSkin->SaveShoes();
            return EventManager::Send<int, int>(RoleEvent::SetShoes, role, skinId);
        case SkinTypeEnum::BackgroundNew:
            if (Unlocked(kind, skinId)) roleSkin->SaveBackground();
            // The background manager reads the id from the record.
            return EventManager::Send(RoleEvent::SetBackground);
        case SkinTypeEnum::Accessory:
            if (Unlocked(kind, skinId)) roleSkin->SaveAccessory();
            return EventManager::Send<int, int>(RoleEvent::SetAccessory, role, skinId);
        case SkinTypeEnum::Pet:
            if (Unlocked(kind, skinId)) roleSkin->SavePet();
            return EventManager::Send<int, int>(RoleEvent::SetPet, role, skinId);
        case SkinTypeEnum::DanceAnim:
            if (Unlocked(kind, skinId)) roleSkin->SaveDanceAnim();
            return EventManager::Send<int, int>(RoleEvent::SetDanceAnim, role, skinId);
        default:
            return;
    }
}

void SkinManager::UpdateHair(int skinId) {
    roleSkin->hair = skinId;
    StoreAndSend(SkinTypeEnum::Hair, skinId);
}
void SkinManager::UpdateClothes(int skinId) {
    roleSkin->clothes = skinId;
    StoreAndSend(SkinTypeEnum::Clothes, skinId);
}
void SkinManager::UpdateShoes(int skinId) {
    roleSkin->shoes = skinId;
    StoreAndSend(SkinTypeEnum::Shoes, skinId);
}
void SkinManager::UpdateBackground(int skinId) {
    roleSkin->background = skinId;
    StoreAndSend(SkinTypeEnum::BackgroundNew, skinId);
}
void SkinManager::UpdateAccessory(int skinId) {
    roleSkin->accessory = skinId;
    StoreAndSend(SkinTypeEnum::Accessory, skinId);
}
void SkinManager::UpdatePet(int skinId) {
    roleSkin->pet = skinId;
    StoreAndSend(SkinTypeEnum::Pet, skinId);
}
void SkinManager::UpdateDance(int skinId) {
    roleSkin->danceAnim = skinId;
    StoreAndSend(SkinTypeEnum::DanceAnim, skinId);
}

// Drops unsaved choices. ReadData has to come first, or the pet and background calls would send
// the previewed ids again. Those two go out through their own events, and the whole record follows
// with SetSkin.
void SkinManager::ResetRoleSkin() {
    roleSkin->ReadData();
    UpdatePet(roleSkin->pet);
    UpdateBackground(roleSkin->background);
    EventManager::Send<int, std::shared_ptr<RoleSkinData>>(RoleEvent::SetSkin,
                                                           ConstValue::MainRoleId, roleSkin);
}

// Unlocking comes before equipping, because StoreAndSend saves only unlocked items. Granting hair
// 5 unlocks it, sets hair to 5, saves, sends SetHair, then SkinSelect with 5 and finally
// BuyNewSkin. Without a manager only the unlock and BuyNewSkin remain.
void SkinManager::Grant(SkinTypeEnum kind, int skinId) {
    if (LocalDataManager::IsInit()) LocalDataManager::Instance()->Unlock(kind, skinId);
    if (SkinManager* skins = Instance()) {
        if (kind == SkinTypeEnum::DanceAnim)
            skins->OnClickDance(skinId);
        else
            skins->UpdateSkin(kind, skinId);
        // Sends the id the record now holds, not the granted one: for a kind UpdateSkin ignores,
        // such as Food, the two can differ.
        EventManager::Send<SkinTypeEnum, int>(ListenerType::SkinSelect, kind,
                                              skins->GetCurUseSkinId(kind));
    }
    EventManager::Send<SkinTypeEnum>(RoleEvent::BuyNewSkin, kind);
}

// Changes the shared record and tells listeners about this one value; no save is requested here,
// that is left to SaveEditorData.
void SkinManager::OnValueUpdate(SkinEditorType type, float value) {
    roleSkin->SetEditorValue(type, value);
    EventManager::Send<int, SkinEditorType, float>(RoleEvent::SetEditorValue,
                                                   ConstValue::MainRoleId, type, value);
}

void SkinManager::OnColorUpdate(SkinEditorType type, engine::Color color) {
    roleSkin->SetEdtorColor(type, color);
    EventManager::Send<int, SkinEditorType, engine::Color>(RoleEvent::SetEditorColor,
                                                           ConstValue::MainRoleId, type, color);
}

void SkinManager::SaveEditorData() {
    roleSkin->SaveEditorData();
    EventManager::Send<int, std::shared_ptr<RoleSkinData>>(RoleEvent::SetSkin,
                                                           ConstValue::MainRoleId, roleSkin);
}

// Counterpart of SaveEditorData: rereads only the editor part, then sends the whole record so that
// the model is dressed from it again.
void SkinManager::ResetEditorData() {
    roleSkin->ReadEditorData();
    EventManager::Send<int, std::shared_ptr<RoleSkinData>>(RoleEvent::SetSkin,
                                                           ConstValue::MainRoleId, roleSkin);
}

// Picks from the runtime's random stream and preloads the pick; null when the kind has no list or
// too few entries.
std::shared_ptr<SkinDataItem> SkinManager::GetRandomItem(SkinTypeEnum kind) {
    const SkinData_SO::List* list = data().getDatasByType(kind);
    if (!list) return nullptr;
    const int count = static_cast<int>(list->size());
    // Kinds after BackgroundNew in the enum never yield entry 0, so this depends on the
    // enumerators' order. With 5 entries such a kind draws from 1 to 4, an earlier one from 0 to
    // 4; with a single entry the later kind gets null.
    const int first =
        static_cast<int>(kind) > static_cast<int>(SkinTypeEnum::BackgroundNew) ? 1 : 0;
    // A list too short for its range has nothing to give (the range would be empty).
    if (count <= first) return nullptr;
    auto item = (*list)[static_cast<size_t>(runtime().random().Range(first, count))];
    if (item) PreloadSkin(*item);
    return item;
}
