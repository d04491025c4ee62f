// The dance room's scene: the room (hidden while closed) with a stage, the dance
// model and its humanoid rig, the playback, and the page strip on a canvas.
#include <algorithm>
#include <iterator>

#include "activities/dance/dance_room_manager.h"
#include "platform/engine/animation/humanoid.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/ui/layout.h"

namespace {

using engine::HumanBodyBones;
using engine::Object;
using engine::Vector3;

// One joint of the rig table. A row's index is also the bone's number in the skin weights, because
// BuildDanceRoom creates the bones in table order.
struct BonePlace {
    HumanBodyBones bone;
    const char* name;
    int parent;  // index in kRig, -1 for the model
    // Not relative to the parent: LeftHand stands at x -0.7 while its parent, LeftLowerArm, stands
    // at -0.45.
    Vector3 position;
};
// A standing model of 1.6 units, feet at y = 0 and z = 0, facing the camera.
constexpr BonePlace kRig[] = {
    {HumanBodyBones::Hips, "Hips", -1, {0, 0.9f, 0}},
    {HumanBodyBones::Spine, "Spine", 0, {0, 1.1f, 0}},
    {HumanBodyBones::Neck, "Neck", 1, {0, 1.4f, 0}},
    {HumanBodyBones::Head, "Head", 2, {0, 1.5f, 0}},
    {HumanBodyBones::LeftEye, "LeftEye", 3, {-0.03f, 1.55f, -0.08f}},
    {HumanBodyBones::RightEye, "RightEye", 3, {0.03f, 1.55f, -0.08f}},
    {HumanBodyBones::LeftUpperArm, "LeftUpperArm", 1, {-0.18f, 1.38f, 0}},
    {HumanBodyBones::LeftLowerArm, "LeftLowerArm", 6, {-0.45f, 1.38f, 0}},
    {HumanBodyBones::LeftHand, "LeftHand", 7, {-0.7f, 1.38f, 0}},
    {HumanBodyBones::LeftThumbIntermediate, "LeftThumbIntermediate", 8, {-0.75f, 1.36f, -0.03f}},
    {HumanBodyBones::LeftMiddleProximal, "LeftMiddleProximal", 8, {-0.78f, 1.38f, 0}},
    {HumanBodyBones::RightUpperArm, "RightUpperArm", 1, {0.18f, 1.38f, 0}},
    {HumanBodyBones::RightLowerArm, "RightLowerArm", 11, {0.45f, 1.38f, 0}},
    {HumanBodyBones::RightHand, "RightHand", 12, {0.7f, 1.38f, 0}},
    {HumanBodyBones::RightThumbIntermediate, "RightThumbIntermediate", 13, {0.75f, 1.36f, -0.03f}},
    {HumanBodyBones::RightMiddleProximal, "RightMiddleProximal", 13, {0.78f, 1.38f, 0}},
    {HumanBodyBones::LeftUpperLeg, "LeftUpperLeg", 0, {-0.1f, 0.88f, 0}},
    {HumanBodyBones::LeftLowerLeg, "LeftLowerLeg", 16, {-0.1f, 0.48f, 0}},
    {HumanBodyBones::LeftFoot, "LeftFoot", 17, {-0.1f, 0.08f, 0}},
    {HumanBodyBones::LeftToes, "LeftToes", 18, {-0.1f, 0.02f, -0.12f}},
    {HumanBodyBones::RightUpperLeg, "RightUpperLeg", 0, {0.1f, 0.88f, 0}},
    {HumanBodyBones::RightLowerLeg, "RightLowerLeg", 20, {0.1f, 0.48f, 0}},
    {HumanBodyBones::RightFoot, "RightFoot", 21, {0.1f, 0.08f, 0}},
    {HumanBodyBones::RightToes, "RightToes", 22, {0.1f, 0.02f, -0.12f}},
};

// The dance model's body: a box along each bone from its parent, following the parent, and
// a head, bound to the rig's bones where they stand, so the playback's turns move it.
void AddDanceBody(Object& model, const std::vector<Object*>& bones) {
    // All boxes go into one mesh, so a single skinned renderer draws the whole body.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "DanceBody";
    auto add = [&](Vector3 lo, Vector3 hi, int bone) {
        auto box = engine::MakeBoxMesh(hi - lo, (lo + hi) * 0.5f);
        // Taken before the box's vertices are added. A box numbers its own vertices from 0, so its
        // triangles must be shifted by the count already in the mesh.
        int base = static_cast<int>(mesh->vertices.size());
        for (size_t i = 0; i < box->vertices.size(); ++i) {
            mesh->vertices.push_back(box->vertices[i]);
            mesh->normals.push_back(box->normals[i]);
            engine::BoneWeight w;
            // One bone at full weight keeps the box rigid: it turns with that bone and does not
            // bend at the joints.
            w.bone[0] = bone;
            w.weight[0] = 1;
            mesh->boneWeights.push_back(w);
        }
        for (int t : box->triangles) mesh->triangles.push_back(base + t);
    };
    for (size_t i = 0; i < std::size(kRig); ++i) {
        const BonePlace& b = kRig[i];
        // The hips have no parent in the table, so there is no segment to draw for them.
        if (b.parent < 0) continue;
        const Vector3 from = kRig[static_cast<size_t>(b.parent)].position, to = b.position;
        const bool trunk = b.bone == HumanBodyBones::Spine || b.bone == HumanBodyBones::Neck;
        const float t = trunk ? 0.13f : 0.045f;
        // The box spans both joints plus a margin, a little thinner in depth. For LeftLowerArm, x
        // runs from -0.45 to -0.18, so with t = 0.045 the box reaches from -0.495 to -0.135, and
        // in z from -0.0315 to 0.0315.
        Vector3 lo{std::min(from.x, to.x) - t, std::min(from.y, to.y) - t,
                   std::min(from.z, to.z) - t * 0.7f};
        Vector3 hi{std::max(from.x, to.x) + t, std::max(from.y, to.y) + t,
                   std::max(from.z, to.z) + t * 0.7f};
        // Bound to the parent, since turning a joint swings the segment that leads to its child:
        // the box ending at LeftLowerArm follows LeftUpperArm.
        add(lo, hi, b.parent);
    }
    add({-0.09f, 1.45f, -0.09f}, {0.09f, 1.7f, 0.09f}, 3);  // the head
    mesh->RecalculateBounds();
    Object* body = model.runtime().CreateObject("DanceBody", &model);
    auto* smr = body->AddComponent<engine::SkinnedMeshRenderer>();
    // Must keep the order of kRig, because the weights above name bones by their index in it.
    for (Object* bone : bones) smr->bones.push_back(bone->handle());
    smr->rootBone = bones[0]->handle();
    auto skin = std::make_shared<engine::Material>();
    skin->name = "DanceBody";
    skin->SetColor({0.95f, 0.78f, 0.7f, 1});
    smr->SetSharedMaterials({skin});
    // The renderer's bone list must be filled and the bones must stand in their rest places by
    // now. It also has to come before the move below, which leaves mesh null.
    engine::BindToBones(*smr, *mesh);
    smr->SetSharedMesh(std::move(mesh));
}

// Builds the object tree and wires its parts together through handles. The manager sits on the
// root and all else under the room object, so switching the room off hides stage, model, camera
// and pages while the manager itself stays active.
void BuildDanceRoom(Object& root) {
    engine::Runtime& rt = root.runtime();
    auto* manager = root.AddComponent<DanceRoomManager>();
    Object* room = rt.CreateObject("DanceRoom", &root);
    manager->gameoRoot = room->handle();
    rt.CreateObject("Stage", room);

    Object* model = rt.CreateObject("DanceModel", room);
    auto* rig = model->AddComponent<engine::HumanoidRig>();
    std::vector<Object*> bones;
    for (const BonePlace& b : kRig) {
        // A parent is looked up among the bones already made, so a row in kRig must come after its
        // parent's row.
        Object* parent = b.parent < 0 ? model : bones[static_cast<size_t>(b.parent)];
        Object* bone = rt.CreateObject(b.name, parent);
        bone->transform().SetPosition(b.position);
        rig->SetBone(b.bone, bone);
        bones.push_back(bone);
    }
    // Index 3 is the Head row, so the nose marker turns with the head. A row inserted before it
    // would shift this index and the one used for the head box.
    Object* nose = rt.CreateObject("NOSE", bones[3]);
    nose->transform().SetPosition({0, 1.52f, -0.1f});
    manager->danceModel = model->handle();
    AddDanceBody(*model, bones);

    // The room's own camera, in front of the stage (the wallpaper's cameras are off here).
    Object* camera = rt.CreateObject("DanceCamera", room);
    // The model's eyes and toes point towards negative z, so a camera at z -3.4 sees it from the
    // front, at about waist height.
    camera->transform().localPosition = {0, 1.0f, -3.4f};
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->backgroundColor = {0.16f, 0.12f, 0.24f, 1};
    cam->depth = 1;  // over the wallpaper's cameras while the room is open

    Object* playback = rt.CreateObject("Playback", room);
    auto* pos = playback->AddComponent<PosManager>();
    auto* vnect = playback->AddComponent<VNectModel>();
    auto* update = playback->AddComponent<UpdateModlePos>();
    // The model and the playback share one PosManager: both handles must name the same component.
    vnect->posManager = engine::Handle<PosManager>(pos);
    vnect->ModelObject = model->handle();
    vnect->NOSE = nose->handle();
    update->vNectModel = engine::Handle<VNectModel>(vnect);
    update->posManager = engine::Handle<PosManager>(pos);
    update->danceRoomManager = engine::Handle<DanceRoomManager>(manager);
    manager->updateModlePos = engine::Handle<UpdateModlePos>(update);

    Object* ui = rt.CreateObject("DanceUI", room);
    ui->AddComponent<engine::Canvas>();
    auto* strip = ui->AddComponent<DanceUIManager>();
    strip->danceRoomManager = engine::Handle<DanceRoomManager>(manager);
    Object& slider = engine::ui::Node(*ui, "Slider", {40, 600});
    strip->slider = engine::Handle<engine::Slider>(slider.AddComponent<engine::Slider>());
    // The pages get a node of their own, beside the slider, so moving that node scrolls all pages
    // together while the slider stays in place.
    Object& pages = engine::ui::Node(*ui, "UIs",
                                     {static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height())});
    strip->UIsTransform = pages.handle();
    manager->danceUIManager = engine::Handle<DanceUIManager>(strip);

    // The order sets the track keys: OnInit makes the first asset track 0.
    for (const char* asset : DanceRoomManager::kBuiltInTrackAssets)
        manager->initDanceDatas.push_back(asset);
}

}  // namespace

void DanceRoomManager::RegisterTemplates() {
    // Only the name and the builder function are handed over; nothing is built at this point.
    engine::TemplateRegistry::Register({"DanceRoomManager", BuildDanceRoom});
}
