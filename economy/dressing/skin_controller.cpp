/*
 * Builds the character model and turns a RoleSkinData record into meshes, blend shape weights and
 * tints on it. AddToModel binds the nodes, InitSkin caches their renderers and SetSkin applies the
 * whole record, while the other setters change one part of it. A catalogue choice is written to
 * roleSkin first, then its path is looked up and loaded asynchronously, and the callback checks
 * that path against roleSkin again before it touches the model. A graft brings new mesh and
 * materials, so OnPartLoaded replays the hair tint or the body shapes from the record. Clip events
 * go the other way, from the animator to the Role.
 */
#include "economy/dressing/skin_controller.h"

#include "character/role.h"
#include "character/role_helpers.h"
#include "economy/dressing/avatar_tool.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/scene/model.h"

namespace {

// How an editor value becomes a shape weight. Big and Small are the two halves of one slider and
// Value passes through. The bikini waist shapes have just a Big row, so a waist value of 50 or
// less leaves them at weight 0.
enum class Weight { Big, Small, Value };
enum class Target { Face, Body, Clothes, Pants, BikiniA, BikiniB };

// One blend shape driven by one editor value. An editor value may own several rows on several
// renderers, and a new garment shape needs just a new row here, since ApplyShapes scans the whole
// table.
struct ShapeRow {
    SkinEditorType value;
    Target renderer;
    const char* shape;
    Weight weight;
};

// The shapes each editor value drives, set in this order.
constexpr ShapeRow kShapes[] = {
    {SkinEditorType::Face, Target::Face, "blendShape2.Face_Big", Weight::Big},
    {SkinEditorType::Face, Target::Face, "blendShape2.Face_Small", Weight::Small},
    {SkinEditorType::Nose, Target::Face, "blendShape2.Face_Nose", Weight::Value},
    {SkinEditorType::Ears, Target::Face, "blendShape2.Face_Ear_big", Weight::Value},
    {SkinEditorType::Chest, Target::Body, "blendShape9.Veyla_Chest_big", Weight::Big},
    {SkinEditorType::Chest, Target::Body, "blendShape9.Veyla_Chest_small", Weight::Small},
    {SkinEditorType::Chest, Target::Clothes, "blendShape12.Veyla_dress_Chest_big", Weight::Big},
    {SkinEditorType::Chest, Target::Clothes, "blendShape12.Veyla_dress_Chest_small", Weight::Small},
    {SkinEditorType::Chest, Target::BikiniA, "blendShape10.BikiniAF1_big", Weight::Big},
    {SkinEditorType::Chest, Target::BikiniA, "blendShape10.BikiniAF1_small", Weight::Small},
    {SkinEditorType::Waist, Target::Body, "blendShape9.Veyla_Waist_big", Weight::Big},
    {SkinEditorType::Waist, Target::Body, "blendShape9.Veyla_Waist_small", Weight::Small},
    {SkinEditorType::Waist, Target::Clothes, "blendShape12.Veyla_dress_Waist_big", Weight::Big},
    {SkinEditorType::Waist, Target::Clothes, "blendShape12.Veyla_dress_Waist_small", Weight::Small},
    {SkinEditorType::Waist, Target::Pants, "blendShape14.Veyla_skirt_Waist_big", Weight::Big},
    {SkinEditorType::Waist, Target::Pants, "blendShape14.Veyla_skirt_Waist_small", Weight::Small},
    {SkinEditorType::Waist, Target::BikiniB, "blendShape13.BikiniB1_Waist_big", Weight::Big},
    {SkinEditorType::Waist, Target::BikiniA, "blendShape10.BikiniAF1_Waist_big", Weight::Big},
    {SkinEditorType::Butt, Target::Body, "blendShape9.Veyla_Butt_big", Weight::Big},
    {SkinEditorType::Butt, Target::Body, "blendShape9.Veyla_Butt_small", Weight::Small},
    {SkinEditorType::Butt, Target::Clothes, "blendShape12.Veyla_dress_Butt_big", Weight::Big},
    {SkinEditorType::Butt, Target::Clothes, "blendShape12.Veyla_dress_Butt_small", Weight::Small},
    {SkinEditorType::Butt, Target::Pants, "blendShape14.Veyla_skirt_Butt_big", Weight::Big},
    {SkinEditorType::Butt, Target::Pants, "blendShape14.Veyla_skirt_Butt_small", Weight::Small},
    {SkinEditorType::Butt, Target::BikiniB, "blendShape13.BikiniB1_big", Weight::Big},
    {SkinEditorType::Butt, Target::BikiniB, "blendShape13.BikiniB1_small", Weight::Small},
};

// 50 leaves a two-sided value unchanged; above it grows the big shape, below the small.
float WeightFor(Weight w, float value) {
    // With 80, Big gives (80 - 50) * 2 = 60 and Small gives 0; with 20, Big gives 0 and Small
    // gives 60. Both halves are written on each change, so crossing 50 also resets the opposite
    // shape. Nothing is clamped: inputs from 0 to 100 give weights from 0 to 100, and larger ones
    // go beyond.
    switch (w) {
        case Weight::Big:
            return value > 50 ? (value - 50) * 2 : 0;
        case Weight::Small:
            return value <= 50 ? (50 - value) * 2 : 0;
        case Weight::Value:
            return value;
    }
    return 0;
}

// Sets one colour on all the renderer's materials. A null renderer or an empty material slot is
// skipped, so callers can pass a part the model lacks.
void Tint(engine::SkinnedMeshRenderer* r, engine::Color c) {
    if (!r) return;
    for (auto& m : r->materials())
        if (m) m->SetColor("_Color", c);
}

// Gives null both for an empty handle and for a node without a skinned mesh renderer; the code
// that uses these results checks for null.
engine::SkinnedMeshRenderer* RendererOf(const engine::Handle<engine::Object>& h) {
    auto* o = h.get();
    return o ? o->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

// The node a loaded part model gives its mesh from.
engine::Object* SkinObjectOf(engine::Object& root) {
    // An AvatarDataController with its skin set wins over the ModelRoot's skin. If neither names
    // one, the null makes OnPartLoaded log an error and leave the part as it was.
    if (auto* a = root.GetComponent<AvatarDataController>(); a && a->skin) return a->skin.get();
    if (auto* m = root.GetComponent<engine::ModelRoot>(); m && m->skin) return m->skin.get();
    return nullptr;
}

}  // namespace

// Returns a controller even when the model can't be loaded; its node handles then stay unbound.
// The model is instantiated before the component is added because Awake searches the children for
// an animator.
SkinController* SkinController::AddToModel(engine::Object& root) {
    engine::Runtime& rt = root.runtime();
    auto asset = rt.resources().Load(kModelPath);
    auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
    engine::Object* model = nullptr;
    if (tpl)
        model = rt.Instantiate(tpl->tpl, &root);
    else
        MLog::Error(std::string("SkinController: no model at \"") + kModelPath + "\"");
    auto* c = root.AddComponent<SkinController>();
    if (!model) return c;
    // Looks names up below the new model, not below root, so a node of the same name elsewhere
    // under root can't be picked.
    auto node = [&](const char* name) {
        return engine::MakeHandle(engine::FindDeep(*model, name));
    };
    c->hair = node("hair");
    c->clothes = node("clothes");
    c->shoes = node("shoes");
    c->pants = node("pants");
    c->bikiniA = node("bikiniA");
    c->bikiniB = node("bikiniB");
    c->body = node("body");
    c->accessory = node("AccessoryPoint");
    c->rootPoint = node("rootPoint");
    c->headPoint = node("headPoint");
    c->clothesPoint = node("clothesPoint");
    c->hipPoint = node("hipPoint");
    c->footPoint = node("footPoint");
    c->dancePoint = node("dancePoint");
    // These two renderers are bound here rather than in CacheRenderers, because face and eye base
    // are never grafted and have no Slot.
    c->skin_face = engine::MakeHandle(RendererOf(node("skin_face")));
    c->skin_eyebase = engine::MakeHandle(RendererOf(node("skin_eyebase")));
    return c;
}

// The relay is in place from the model's first frame, before the character starts.
void SkinController::Awake() {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    // The callbacks capture this, so the returned ids are kept for OnDestroy to unregister them;
    // otherwise the animator could call into a destroyed controller.
    startReceiver_ = animator->AddEventReceiver("OnAnimationStart", [this] { OnAnimationStart(); });
    endReceiver_ =
        animator->AddEventReceiver("OnAnimationComplete", [this] { OnAnimationComplete(); });
}

void SkinController::OnDestroy() {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) {
        animator->RemoveEventReceiver(startReceiver_);
        animator->RemoveEventReceiver(endReceiver_);
    }
}

// Runs its lookups once. The cached handles outlast later grafts because a graft changes the mesh
// and materials of the target, not which node is the target.
void SkinController::CacheRenderers() {
    if (renderersCached) return;
    hairRenderer = engine::MakeHandle(RendererOf(hair));
    bodyRenderer = engine::MakeHandle(RendererOf(body));
    clothesRenderer = engine::MakeHandle(RendererOf(clothes));
    pantsRenderer = engine::MakeHandle(RendererOf(pants));
    bikiniARenderer = engine::MakeHandle(RendererOf(bikiniA));
    bikiniBRenderer = engine::MakeHandle(RendererOf(bikiniB));
    renderersCached = true;
}

// Renderers have to be cached before SetSkin, whose shapes and tints go through those handles. The
// role is kept as a handle so that the clip relay can tell when it is gone.
void SkinController::InitSkin(Role* role, std::shared_ptr<RoleSkinData> skinData) {
    role_ = engine::Handle<Role>(role);
    CacheRenderers();
    SetSkin(std::move(skinData));
}

void SkinController::SetSkin(std::shared_ptr<RoleSkinData> skinData) {
    if (!skinData) {
        MLog::Error("SkinController.SetSkin: no skin record");
        return;
    }
    // The record is shared with the caller, not copied, so later edits made through this
    // controller are written into the caller's object. It must be set before the calls below,
    // because SetHair and its siblings return at once without a record.
    roleSkin = std::move(skinData);
    UpdateFaceValue(roleSkin->editor_face);
    UpdateNoseValue(roleSkin->editor_nose);
    UpdateEarsValue(roleSkin->editor_ears);
    UpdateEyeColor(roleSkin->eyeColor);
    UpdateBodyColor(roleSkin->bodyColor);
    // Hair colour is not applied in this method: the tint belongs on the materials of the loaded
    // hair, so OnPartLoaded sets it after the graft.
    SetHair(roleSkin->hair);
    SetClothes(roleSkin->clothes);
    SetShoes(roleSkin->shoes);
    SetAccessory(roleSkin->accessory);
    // On the meshes present now; each clothes part that arrives applies them again.
    UpdateChestValue(roleSkin->editor_chest);
    UpdateWaistValue(roleSkin->editor_waist);
    UpdateButtValue(roleSkin->editor_butt);
}

// ---- single changes -------------------------------------------------------------

void SkinController::SetHair(int id) {
    if (!roleSkin) return;
    // The id is stored before the lookup because CurrentPath reads it when the load completes. An
    // id missing from the catalogue is still stored: the present hair stays on, and a hair load
    // still under way is dropped on arrival.
    roleSkin->hair = id;
    if (auto item = SkinManager::GetDataItem(SkinTypeEnum::Hair, id)) UpdateHair(item->skinPath);
}

void SkinController::SetClothes(int id) {
    if (!roleSkin) return;
    // One clothes id decides four slots: dress, pants and both bikini parts take their paths from
    // the same catalogue item.
    roleSkin->clothes = id;
    if (auto item = SkinManager::GetDataItem(SkinTypeEnum::Clothes, id))
        UpdateClothes(item->skinPath, item->pantPath, item->bikiniAPath, item->bikiniBPath);
}

void SkinController::SetShoes(int id) {
    if (!roleSkin) return;
    roleSkin->shoes = id;
    if (auto item = SkinManager::GetDataItem(SkinTypeEnum::Shoes, id)) UpdateShoes(item->skinPath);
}

void SkinController::SetAccessory(int id) {
    if (!roleSkin) return;
    // As with the other choices, the record changes first, since the load callback in
    // UpdateAccessory compares its path with the accessory stored here.
    roleSkin->accessory = id;
    if (auto item = SkinManager::GetDataItem(SkinTypeEnum::Accessory, id))
        UpdateAccessory(item->skinPath);
}

// Routes an editor slider to its update method. The colour types fall to the default and change
// nothing; they belong to SetEditorColor.
void SkinController::SetEditorValue(SkinEditorType type, float value) {
    switch (type) {
        case SkinEditorType::Face:
            return UpdateFaceValue(value);
        case SkinEditorType::Nose:
            return UpdateNoseValue(value);
        case SkinEditorType::Ears:
            return UpdateEarsValue(value);
        case SkinEditorType::Chest:
            return UpdateChestValue(value);
        case SkinEditorType::Waist:
            return UpdateWaistValue(value);
        case SkinEditorType::Butt:
            return UpdateButtValue(value);
        default:
            return;
    }
}

// The counterpart for colours; a slider type such as Chest is ignored here.
void SkinController::SetEditorColor(SkinEditorType type, engine::Color color) {
    switch (type) {
        case SkinEditorType::HairColor:
            return UpdateHairColor(color);
        case SkinEditorType::BodyColor:
            return UpdateBodyColor(color);
        case SkinEditorType::EyeColor:
            return UpdateEyeColor(color);
        default:
            return;
    }
}

engine::Object* SkinController::ReferencePoint(const std::string& name) const {
    // The table holds pointers to the handles, so the node is resolved at the time of the call.
    // Note that "AccessoryPoint" leads to the field named accessory. An unknown name gives null.
    const std::pair<const char*, const engine::Handle<engine::Object>*> points[] = {
        {"rootPoint", &rootPoint},      {"headPoint", &headPoint}, {"clothesPoint", &clothesPoint},
        {"hipPoint", &hipPoint},        {"footPoint", &footPoint}, {"dancePoint", &dancePoint},
        {"AccessoryPoint", &accessory},
    };
    for (auto& [n, h] : points)
        if (name == n) return h->get();
    return nullptr;
}

// ---- loading and grafting -------------------------------------------------------

engine::Object* SkinController::PartOf(Slot slot) const {
    // The result may be null when the model had no node of that name, so callers check it before
    // use.
    switch (slot) {
        case Slot::Hair:
            return hair.get();
        case Slot::Clothes:
            return clothes.get();
        case Slot::Pants:
            return pants.get();
        case Slot::BikiniA:
            return bikiniA.get();
        case Slot::BikiniB:
            return bikiniB.get();
        case Slot::Shoes:
            return shoes.get();
    }
    return nullptr;
}

// Works in two steps: the slot picks the catalogue item, then the field of that item. Clothes,
// Pants, BikiniA and BikiniB share the clothes item and differ in the second step. *path is
// written only when the result is true, and it may then be empty, which means the choice has
// nothing for that slot.
bool SkinController::CurrentPath(Slot slot, std::string* path) const {
    if (!roleSkin) return false;
    std::shared_ptr<SkinDataItem> item;
    switch (slot) {
        case Slot::Hair:
            item = SkinManager::GetDataItem(SkinTypeEnum::Hair, roleSkin->hair);
            break;
        case Slot::Shoes:
            item = SkinManager::GetDataItem(SkinTypeEnum::Shoes, roleSkin->shoes);
            break;
        default:
            item = SkinManager::GetDataItem(SkinTypeEnum::Clothes, roleSkin->clothes);
            break;
    }
    if (!item) return false;
    switch (slot) {
        case Slot::Pants:
            *path = item->pantPath;
            break;
        case Slot::BikiniA:
            *path = item->bikiniAPath;
            break;
        case Slot::BikiniB:
            *path = item->bikiniBPath;
            break;
        default:
            *path = item->skinPath;
            break;
    }
    return true;
}

void SkinController::LoadPart(Slot slot, const std::string& path) {
    // The callback holds a handle instead of this, because the controller may be destroyed while
    // the load runs. The path is captured by value, since the caller's string need not live that
    // long.
    engine::Handle<SkinController> self(this);
    runtime().resources().LoadAsync(path, [self, slot, path](engine::AssetPtr asset) {
        if (SkinController* c = self.get()) c->OnPartLoaded(slot, path, std::move(asset));
    });
}

void SkinController::OnPartLoaded(Slot slot, const std::string& path, engine::AssetPtr asset) {
    auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
    if (!tpl) {
        MLog::Error("SkinController: no part model at \"" + path + "\"");
        return;
    }
    // A part whose choice moved on (or whose choice left the catalogue) is dropped.
    std::string current;
    // If hair 1 is chosen and then hair 2 before 1 arrives, roleSkin->hair is 2, the paths differ
    // and the first load ends here. The match is by path, not by request, so going back to 1 lets
    // the earlier load count. A true result also proves that roleSkin is set, which the code below
    // relies on.
    if (!CurrentPath(slot, &current) || current != path) return;
    engine::Object* target = PartOf(slot);
    if (!target) return;
    // The part's skin object is read from a copy built without waking it.
    engine::Template inert = tpl->tpl;
    // The flag is changed on a local copy of the template, so the loaded asset keeps its own
    // setting for other users.
    inert.active = false;
    engine::Object* copy = runtime().Instantiate(inert);
    if (engine::Object* skin = SkinObjectOf(*copy))
        AvatarTool::ChangeAvatar(gameObject(), *target, *skin);
    else
        MLog::Error("SkinController: the part model at \"" + path + "\" names no skin object");
    // The copy has to live until ChangeAvatar has read its mesh, materials and bones; after that
    // it has no further use and is removed at once.
    runtime().DestroyImmediate(copy);
    // The graft replaced what the old settings were applied to, so they are set again from the
    // record. Hair needs its tint; the four clothes slots need the chest, waist and butt shapes.
    // Shoes have no row in kShapes, and face, nose and ears drive the face mesh, which no graft
    // touches.
    if (slot == Slot::Hair) {
        UpdateHairColor(roleSkin->hairColor);
    } else if (slot != Slot::Shoes) {
        UpdateChestValue(roleSkin->editor_chest);
        UpdateWaistValue(roleSkin->editor_waist);
        UpdateButtValue(roleSkin->editor_butt);
    }
}

void SkinController::UpdateHair(const std::string& path) {
    // An empty path loads nothing, so nothing would change.
    if (path.empty()) return;
    // The old hair stays visible until the new model is grafted.
    LoadPart(Slot::Hair, path);
}

void SkinController::UpdateClothes(const std::string& clothesPath, const std::string& pantsPath,
                                   const std::string& bikiniAPath, const std::string& bikiniBPath) {
    const std::pair<Slot, const std::string*> parts[] = {{Slot::Clothes, &clothesPath},
                                                         {Slot::Pants, &pantsPath},
                                                         {Slot::BikiniA, &bikiniAPath},
                                                         {Slot::BikiniB, &bikiniBPath}};
    for (auto& [slot, path] : parts) {
        engine::Object* part = PartOf(slot);
        // An empty path means the outfit has no such part, so its node is hidden. A load for that
        // slot still under way can't bring the part back, because CurrentPath now gives an empty
        // path that doesn't match.
        if (path->empty()) {
            if (part) part->SetActive(false);
            continue;
        }
        // The node may have been hidden by the previous outfit. It is shown before the graft, so
        // until then it has the mesh it had before.
        if (part) part->SetActive(true);
        LoadPart(slot, *path);
    }
}

void SkinController::UpdateShoes(const std::string& path) {
    // No path means bare feet: the node is hidden rather than cleared, and the next pair shows it
    // again.
    if (path.empty()) {
        SetActive(shoes, false);
        return;
    }
    SetActive(shoes, true);
    LoadPart(Slot::Shoes, path);
}

// Takes off whatever hangs under the accessory point, the last child first. The point itself
// stays, since the next accessory is attached to it.
void SkinController::ClearAttachPoint() {
    engine::Object* point = accessory.get();
    if (!point) return;
    auto children = point->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) runtime().Destroy(*it);
}

void SkinController::UpdateAccessory(const std::string& path) {
    // An empty path is a valid choice of no accessory and takes effect at once, without a load.
    if (path.empty()) {
        ClearAttachPoint();
        return;
    }
    engine::Handle<SkinController> self(this);
    runtime().resources().LoadAsync(path, [self, path](engine::AssetPtr asset) {
        SkinController* c = self.get();
        if (!c) return;
        auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
        if (!tpl) {
            MLog::Error("SkinController: no accessory model at \"" + path + "\"");
            return;
        }
        // Only the current choice may touch the attach point: an older load that
        // arrives late must not take the newer accessory off.
        auto item = c->roleSkin
                        ? SkinManager::GetDataItem(SkinTypeEnum::Accessory, c->roleSkin->accessory)
                        : nullptr;
        // A missing record, an id that left the catalogue and a changed choice all end here, with
        // the accessory being worn left in place.
        if (!item || item->skinPath != path) return;
        engine::Object* point = c->accessory.get();
        if (!point) return;
        // Clearing has to come before the new copy is parented, or the copy would be removed along
        // with the old accessory.
        c->ClearAttachPoint();
        engine::Object* copy = c->runtime().Instantiate(tpl->tpl);
        ChangeLayer(*copy, engine::NameToLayer("Default"));
        // The local position, rotation and scale are reset after parenting, so the accessory sits
        // exactly on the attach point whatever transform its template carried.
        copy->SetParent(point, false);
        copy->transform().localPosition = engine::Vector3::zero();
        copy->transform().localRotation = engine::Quaternion::identity();
        copy->transform().localScale = engine::Vector3::one();
    });
}

void SkinController::ChangeLayer(engine::Object& node, int layer) {
    // Recurses first, so the whole subtree gets the layer; setting it on the top node alone would
    // leave the children on their old one.
    for (engine::Object* c : node.children()) ChangeLayer(*c, layer);
    node.layer = layer;
}

// ---- blend shapes and tints -----------------------------------------------------

void SkinController::SetBlendShapeWeight(engine::SkinnedMeshRenderer* renderer,
                                         const std::string& shape, float weight) {
    if (!renderer) return;
    // The same table of names is applied to whichever mesh is grafted at the moment, and a garment
    // need not have all the shapes, so a negative index is a normal case and not an error.
    int index = renderer->GetBlendShapeIndex(shape);
    if (index >= 0) renderer->SetBlendShapeWeight(index, weight);
}

namespace {
// A short-lived set of raw renderer pointers for one ApplyShapes call. It is rebuilt from the
// handles each time and must not be stored, since a renderer may be destroyed between calls.
struct ShapeTargets {
    engine::SkinnedMeshRenderer *face, *body, *clothes, *pants, *bikiniA, *bikiniB;
    engine::SkinnedMeshRenderer* Of(Target t) const {
        switch (t) {
            case Target::Face:
                return face;
            case Target::Body:
                return body;
            case Target::Clothes:
                return clothes;
            case Target::Pants:
                return pants;
            case Target::BikiniA:
                return bikiniA;
            case Target::BikiniB:
                return bikiniB;
        }
        return nullptr;
    }
};

ShapeTargets TargetsOf(const SkinController& c) {
    // The values fill the struct by position, so this order must match the declaration: face,
    // body, clothes, pants, bikiniA, bikiniB. All are the same type, and a swap would compile and
    // drive the wrong mesh.
    return {c.skin_face.get(),     c.bodyRenderer.get(),    c.clothesRenderer.get(),
            c.pantsRenderer.get(), c.bikiniARenderer.get(), c.bikiniBRenderer.get()};
}

void ApplyShapes(const ShapeTargets& targets, SkinEditorType type, float value) {
    // For Nose one row matches; for Chest six match, a Big and a Small row each for body, clothes
    // and bikiniA. Rows whose renderer is null are skipped inside SetBlendShapeWeight.
    for (const ShapeRow& row : kShapes)
        if (row.value == type)
            SkinController::SetBlendShapeWeight(targets.Of(row.renderer), row.shape,
                                                WeightFor(row.weight, value));
}
}  // namespace

// Like the other value setters, it saves the value before applying it, so the record and the model
// agree. Without a record the shapes still change, but nothing is remembered.
void SkinController::UpdateFaceValue(float value) {
    if (roleSkin) roleSkin->editor_face = value;
    ApplyShapes(TargetsOf(*this), SkinEditorType::Face, value);
}
void SkinController::UpdateNoseValue(float value) {
    if (roleSkin) roleSkin->editor_nose = value;
    ApplyShapes(TargetsOf(*this), SkinEditorType::Nose, value);
}
void SkinController::UpdateEarsValue(float value) {
    if (roleSkin) roleSkin->editor_ears = value;
    ApplyShapes(TargetsOf(*this), SkinEditorType::Ears, value);
}
// Also called by OnPartLoaded with the stored value, which rewrites the same number and sets the
// shapes on the newly grafted mesh.
void SkinController::UpdateChestValue(float value) {
    if (roleSkin) roleSkin->editor_chest = value;
    ApplyShapes(TargetsOf(*this), SkinEditorType::Chest, value);
}
void SkinController::UpdateWaistValue(float value) {
    if (roleSkin) roleSkin->editor_waist = value;
    ApplyShapes(TargetsOf(*this), SkinEditorType::Waist, value);
}
void SkinController::UpdateButtValue(float value) {
    if (roleSkin) roleSkin->editor_butt = value;
    ApplyShapes(TargetsOf(*this), SkinEditorType::Butt, value);
}

// The colour is stored even if the hair is still loading; OnPartLoaded reads it from the record
// once the new materials are on.
void SkinController::UpdateHairColor(engine::Color color) {
    if (roleSkin) roleSkin->hairColor = color;
    Tint(hairRenderer.get(), color);
}
void SkinController::UpdateBodyColor(engine::Color color) {
    if (roleSkin) roleSkin->bodyColor = color;
    // Body and face are separate meshes, so both get the colour; tinting one alone would leave a
    // visible difference in skin tone.
    Tint(bodyRenderer.get(), color);
    Tint(skin_face.get(), color);
}
void SkinController::UpdateEyeColor(engine::Color color) {
    if (roleSkin) roleSkin->eyeColor = color;
    Tint(skin_eyebase.get(), color);
}

void SkinController::OnAnimationStart() {
    // The role is known from InitSkin on; clip events that come earlier, or after the role is
    // gone, are dropped.
    if (Role* r = role_.get()) r->OnAnimationStart.Invoke();
}

void SkinController::OnAnimationComplete() {
    if (Role* r = role_.get()) r->OnAnimationComplete.Invoke();
}
