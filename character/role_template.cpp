// The character's object template "Role": the model with its animator, face,
// props, effects, pet holder, shadow and named body colliders. Her animator
// controller, face clips and dance clips are shipped content under
// "character/" in the content root.
#include "character/role_template.h"

#include "character/face_controller.h"
#include "character/pet/pet_controller.h"
#include "character/role.h"
#include "character/role_dresser.h"
#include "character/role_helpers.h"
#include "framework/core/mlog.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/raycast.h"

namespace {
// Kept at file level because BuildRole receives only the root object. It is read each time a role
// is built, and when empty the role gets no dresser.
RoleDresserFactory g_addDresser;

// The separator is added here, so rel starts without a slash: "face_clips.json" becomes the
// content root plus "/character/face_clips.json".
std::string ContentPath(engine::Runtime& rt, const std::string& rel) {
    return rt.contentRoot() + "/character/" + rel;
}

// The name becomes the name of the bone object. The bones get no position of their own in
// BuildRole, so center alone places the box. Left and right entries mirror each other in x, such
// as 0.3 and -0.3 for the elbows, and should be changed in pairs.
struct ColliderSpec {
    const char* name;
    engine::Vector3 center;
    engine::Vector3 size;
};
// Body colliders, in the model's space (she stands at the origin, 1.6 units tall,
// facing the camera on -z; her left is +x).
constexpr ColliderSpec kColliders[] = {
    {"Head_M", {0, 1.48f, 0}, {0.24f, 0.26f, 0.24f}},
    {"Chest_M", {0, 1.18f, 0}, {0.34f, 0.28f, 0.2f}},
    {"Hip_L", {0.1f, 0.88f, 0}, {0.17f, 0.2f, 0.2f}},
    {"Hip_R", {-0.1f, 0.88f, 0}, {0.17f, 0.2f, 0.2f}},
    {"Knee_L", {0.1f, 0.48f, 0}, {0.13f, 0.16f, 0.13f}},
    {"Knee_R", {-0.1f, 0.48f, 0}, {0.13f, 0.16f, 0.13f}},
    {"Shoulder_L", {0.22f, 1.33f, 0}, {0.12f, 0.12f, 0.12f}},
    {"Elbow_L", {0.3f, 1.08f, 0}, {0.1f, 0.16f, 0.1f}},
    {"Shoulder_R", {-0.22f, 1.33f, 0}, {0.12f, 0.12f, 0.12f}},
    {"Elbow_R", {-0.3f, 1.08f, 0}, {0.1f, 0.16f, 0.1f}},
};

// Both sit above the head box, which is centred at 1.48; the upper anchor is 0.24 over the lower
// one.
constexpr ColliderSpec kSpeechColliders[] = {
    {"AlertCollider", {0, 1.66f, 0}, {0.2f, 0.1f, 0.2f}},
    {"AlertUpCollider", {0, 1.9f, 0}, {0.2f, 0.1f, 0.2f}},
};

constexpr const char* kFaceShapes[] = {"mouth_open",  "mouth_smile", "mouth_frown", "brow_angry",
                                       "eye_squeeze", "blush",       "eye_close"};

// Made inactive, so a new role shows no prop or effect until something switches it on.
engine::Object* Prop(engine::Runtime& rt, engine::Object& parent, const char* name) {
    engine::Object* o = rt.CreateObject(name, &parent);
    o->SetActive(false);
    return o;
}

// One error line per problem a content file had; `what` names the file's use.
void LogProblems(const char* what, bool unreadable, const std::string& problems) {
    // An empty text logs nothing, so callers pass the result of every load without testing it
    // first. A file that loaded but had problems is logged too, without the word "unreadable". Two
    // problems split by a newline give two error lines, each with the file's use in front.
    if (problems.empty()) return;
    for (const auto& line : engine::Split(problems, '\n'))
        MLog::Error(std::string("Role: ") + what + (unreadable ? " unreadable: " : ": ") + line);
}

// The dance clips are loaded by path like any built-in resource.
void RegisterDanceClips(engine::Runtime& rt) {
    std::string error;
    auto set = engine::AnimatorController::LoadFile(ContentPath(rt, "dance_clips.json"), &error);
    LogProblems("dance clips", !set, error);
    // An unreadable file only costs the dance clips; BuildRole goes on and builds the rest of her.
    if (!set) return;
    for (auto& [name, clip] : set->clips) {
        auto asset = std::make_shared<engine::AnimationClipAsset>();
        // The asset takes the name the clip has in the file, so renaming a clip there changes the
        // name it is registered under.
        asset->name = name;
        asset->clip = clip;
        rt.resources().AddAsset(asset);
    }
}

void BuildRole(engine::Object& root) {
    engine::Runtime& rt = root.runtime();
    // Done before any component is added, so the clips are already registered when the role's
    // parts come to life. It runs again for each role built.
    RegisterDanceClips(rt);
    std::string error;

    auto* role = root.AddComponent<Role>();
    auto* animator = root.AddComponent<engine::Animator>();
    const std::string controllerPath = ContentPath(rt, "role_animator.json");
    auto ctrl = engine::AnimatorController::LoadFile(controllerPath, &error);
    LogProblems("animator controller", !ctrl, error);
    // Without states she would stand without any animation and no clip event
    // would ever end a state.
    if (ctrl && ctrl->states.empty())
        MLog::Error("Role: animator controller " + controllerPath + " has no states");
    // A controller that failed to load leaves the animator without one, yet the role is still
    // built. One that loaded without states is set all the same, after the error above.
    if (ctrl) animator->SetController(ctrl);
    role->animator = engine::MakeHandle(animator);
    // The factory adds its component to the root and returns it; the role keeps only a handle.
    // Without a factory, skinController stays as Role left it.
    if (g_addDresser) role->skinController = engine::MakeHandle(g_addDresser(root));
    root.AddComponent<ShakePhoneUtil>();
    root.AddComponent<WomanTransController>();
    root.AddComponent<RoleController>();

    engine::Object* faceObj = rt.CreateObject("Face", &root);
    auto* player = faceObj->AddComponent<engine::ClipPlayer>();
    auto clips = engine::FaceClipSet::LoadFile(ContentPath(rt, "face_clips.json"), &error);
    LogProblems("face clips", !clips, error);
    // The player is created even when the clips could not be loaded, so the face controller below
    // still gets a valid handle to it.
    if (clips) player->AddClips(*clips);
    auto* mesh = faceObj->AddComponent<engine::BlendShapeMesh>();
    for (const char* s : kFaceShapes) mesh->AddBlendShape(s);
    auto* face = faceObj->AddComponent<FaceController>();
    face->faceAnimation = engine::MakeHandle(player);
    role->face = engine::MakeHandle(face);
    auto* eyes = faceObj->AddComponent<EyeToolUtil>();
    // The eye helper works on the same mesh that was given the shapes above, so the shapes and
    // both face components share one object.
    eyes->Face = engine::MakeHandle(mesh);

    engine::Object* hands = rt.CreateObject("Props", &root);
    // Role holds a handle to each prop, and the states switch them through it: EatingActionState
    // shows bread, apple or cola at its clip's start and hides it at the end.
    role->Bread = engine::MakeHandle(Prop(rt, *hands, "Bread"));
    role->Apple = engine::MakeHandle(Prop(rt, *hands, "Apple"));
    role->Cola = engine::MakeHandle(Prop(rt, *hands, "Cola"));
    role->food = engine::MakeHandle(Prop(rt, *hands, "Food"));
    role->phone = engine::MakeHandle(Prop(rt, *hands, "Phone"));
    role->phoneRight = engine::MakeHandle(Prop(rt, *hands, "PhoneRight"));
    role->pinPong = engine::MakeHandle(Prop(rt, *hands, "PinPong"));
    role->pinPongBall = engine::MakeHandle(Prop(rt, *hands, "PinPongBall"));
    role->book = engine::MakeHandle(Prop(rt, *hands, "Book"));

    engine::Object* effects = rt.CreateObject("Effects", &root);
    // The dance effects are kept as a list, so another one needs only a further push_back here.
    role->danceEffects.push_back(engine::MakeHandle(Prop(rt, *effects, "DanceEffect_Stars")));
    role->danceEffects.push_back(engine::MakeHandle(Prop(rt, *effects, "DanceEffect_Notes")));
    engine::Object* random = Prop(rt, *effects, "RandomEffect");
    random->AddComponent<engine::ClipPlayer>()->AddClip({"RandomEffect", 1.5f, false, {}});
    // Picks the clip by name, so it has to follow AddClip and use the same string.
    random->GetComponent<engine::ClipPlayer>()->SetClip("RandomEffect");
    role->randomEffect = engine::MakeHandle(random);

    engine::Object* petHolder = rt.CreateObject("PetHolder", &root);
    // Puts the pet 0.45 to her left and 0.1 towards the camera, outside her left elbow box, which
    // is centred at 0.3.
    petHolder->transform().localPosition = {0.45f, 0, -0.1f};
    role->pet = engine::MakeHandle(petHolder->AddComponent<PetController>());

    engine::Object* shadow = rt.CreateObject("Shadow", &root);
    auto* follow = shadow->AddComponent<ShadowFollowUtil>();
    // The shadow is a child of the root and also has the root as its follow target.
    follow->target = engine::MakeHandle(&root);

    engine::Object* skeleton = rt.CreateObject("Skeleton", &root);
    for (auto& c : kColliders) {
        // The bones are all direct children of Skeleton, not chained to each other, so moving the
        // knee's object does not follow from moving the hip's.
        engine::Object* bone = rt.CreateObject(c.name, skeleton);
        auto* box = bone->AddComponent<engine::BoxCollider>();
        box->center = c.center;
        box->size = c.size;
    }
    // The speech bubble's anchors: it hangs from the lower one and stands on the
    // upper one. Touch rays pass through them.
    for (auto& c : kSpeechColliders) {
        engine::Object* anchor = rt.CreateObject(c.name, skeleton);
        anchor->layer = engine::Physics::kIgnoreRaycastLayer;
        auto* box = anchor->AddComponent<engine::BoxCollider>();
        box->center = c.center;
        box->size = c.size;
    }
}

}  // namespace

// Call this before a role is built from the template, since the factory is looked up at build
// time. A second call replaces the factory for roles built afterwards and leaves existing ones as
// they are.
void RegisterRoleTemplate(RoleDresserFactory addDresser) {
    g_addDresser = std::move(addDresser);
    // BuildRole is only handed over here, not run, so no content file is read at registration.
    engine::TemplateRegistry::Register({"Role", BuildRole});
}
