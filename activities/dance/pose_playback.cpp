/*
 * Plays a pose track on a humanoid model. InitGroup has VNectModel::Init build the joint array
 * that both classes then share, and FlushData takes in a track and goes back to its start. Each
 * Step writes the frame's raw joint positions to Now3D and filters them into Pos3D; PoseUpdate
 * reads Pos3D, turns the bones toward it and moves the root. The bones' rest rotations are
 * measured in Init, so it has to run before PoseUpdate can do anything, and while the model still
 * stands in its rest pose.
 */
#include "activities/dance/pose_playback.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "activities/dance/dance_data.h"
#include "activities/dance/dance_room_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/enum_name.h"

using engine::HumanBodyBones;
using engine::LookRotation;
using engine::Quaternion;
using engine::Vector3;
using PI = PositionIndex;

namespace {

// Joints may share a bone: both ears and HEAD name the head, ABDOMENUPPER and SPINE the spine.
// Only the root, the wrists and joints given a Child in Init are turned, so of these just SPINE
// turns its bone.
struct BoneOf {
    PI joint;
    HumanBodyBones bone;
};
// The bone each joint drives (the nose drives the model's NOSE object instead).
constexpr BoneOf kBones[] = {
    {PI::RIGHT_SHOULDER, HumanBodyBones::RightUpperArm},
    {PI::RIGHT_ELBOW, HumanBodyBones::RightLowerArm},
    {PI::RIGHT_WRIST, HumanBodyBones::RightHand},
    {PI::RIGHT_THUMB, HumanBodyBones::RightThumbIntermediate},
    {PI::LEFT_SHOULDER, HumanBodyBones::LeftUpperArm},
    {PI::LEFT_ELBOW, HumanBodyBones::LeftLowerArm},
    {PI::LEFT_WRIST, HumanBodyBones::LeftHand},
    {PI::LEFT_THUMB, HumanBodyBones::LeftThumbIntermediate},
    {PI::LEFT_EAR, HumanBodyBones::Head},
    {PI::LEFT_EYE, HumanBodyBones::LeftEye},
    {PI::RIGHT_EAR, HumanBodyBones::Head},
    {PI::RIGHT_EYE, HumanBodyBones::RightEye},
    {PI::RIGHT_HIP, HumanBodyBones::RightUpperLeg},
    {PI::RIGHT_KNEE, HumanBodyBones::RightLowerLeg},
    {PI::RIGHT_ANKLE, HumanBodyBones::RightFoot},
    {PI::RIGHT_FOOT_INDEX, HumanBodyBones::RightToes},
    {PI::LEFT_HIP, HumanBodyBones::LeftUpperLeg},
    {PI::LEFT_KNEE, HumanBodyBones::LeftLowerLeg},
    {PI::LEFT_ANKLE, HumanBodyBones::LeftFoot},
    {PI::LEFT_FOOT_INDEX, HumanBodyBones::LeftToes},
    {PI::ABDOMENUPPER, HumanBodyBones::Spine},
    {PI::HIPS, HumanBodyBones::Hips},
    {PI::HEAD, HumanBodyBones::Head},
    {PI::NECK, HumanBodyBones::Neck},
    {PI::SPINE, HumanBodyBones::Spine},
    {PI::RIGHT_MIDDLE, HumanBodyBones::RightMiddleProximal},
    {PI::LEFT_MIDDLE, HumanBodyBones::LeftMiddleProximal},
};

// The pairs are PositionIndex values written as numbers, so reordering that enum changes which
// joints the lines connect.
constexpr std::pair<int, int> kSkeletonLines[] = {
    {0, 1},   {1, 2},   {2, 3},   {2, 26},  {4, 5},   {5, 6},   {6, 7},
    {6, 27},  {8, 12},  {10, 12}, {13, 14}, {14, 15}, {15, 16}, {17, 18},
    {18, 19}, {19, 20}, {25, 24}, {24, 23}, {23, 12}, {24, 0},  {24, 4},
    {13, 0},  {17, 4},  {0, 21},  {4, 21},  {13, 21}, {17, 21}, {17, 13}};

// A joint without a bone counts as standing at the origin.
Vector3 BonePosition(const JointPoint& j) {
    engine::Object* o = j.Transform.get();
    return o ? o->transform().position() : Vector3{};
}

}  // namespace

// ---- VNectModel ----

Vector3 VNectModel::TriangleNormal(Vector3 a, Vector3 b, Vector3 c) {
    // The order of the corners decides the side the normal points to: swapping b and c reverses
    // it. With a at the origin, b = (-1, 0, 0) and c = (0, -1, 0) it is (0, 0, 1).
    return Vector3::Cross(a - b, a - c).Normalized();
}

// The rest half of a bone's turn. Targets multiplies the current look rotation by this inverse and
// the rest rotation, so a look rotation equal to the rest one gives back InitRotation. Both sides
// must therefore take the direction the same way, from child to joint.
Quaternion VNectModel::GetInverse(const JointPoint& p1, const JointPoint& p2,
                                  Vector3 forward) const {
    return LookRotation(BonePosition(p1) - BonePosition(p2), forward).Inverse();
}

JointPoints VNectModel::Init() {
    jointPoints_ = std::make_shared<std::array<JointPoint, kJointCount>>();
    targets_.found = false;  // the rest rotations they were found with are found again
    engine::HumanoidRig* rig =
        ModelObject ? ModelObject->GetComponent<engine::HumanoidRig>() : nullptr;
    // Setup goes on without a rig: the joints then have no bones, and PoseUpdate passes over the
    // missing ones.
    if (!rig) MLog::Error("VNectModel: the dance model has no humanoid rig");
    for (const BoneOf& b : kBones)
        if (rig)
            if (engine::Object* bone = rig->GetBoneTransform(b.bone))
                J(b.joint).Transform = bone->handle();
    J(PI::NOSE).Transform = NOSE;

    // Child marks a joint as one that turns its bone, and gives the direction. Parent, set just
    // for elbows and ankles, gives the up direction in Targets. Both point into the joint array,
    // whose elements never move while it lives.
    auto link = [this](PI joint, PI child) { J(joint).Child = &J(child); };
    link(PI::RIGHT_SHOULDER, PI::RIGHT_ELBOW);
    link(PI::RIGHT_ELBOW, PI::RIGHT_WRIST);
    J(PI::RIGHT_ELBOW).Parent = &J(PI::RIGHT_SHOULDER);
    link(PI::LEFT_SHOULDER, PI::LEFT_ELBOW);
    link(PI::LEFT_ELBOW, PI::LEFT_WRIST);
    J(PI::LEFT_ELBOW).Parent = &J(PI::LEFT_SHOULDER);
    link(PI::RIGHT_HIP, PI::RIGHT_KNEE);
    link(PI::RIGHT_KNEE, PI::RIGHT_ANKLE);
    link(PI::RIGHT_ANKLE, PI::RIGHT_FOOT_INDEX);
    J(PI::RIGHT_ANKLE).Parent = &J(PI::RIGHT_KNEE);
    link(PI::LEFT_HIP, PI::LEFT_KNEE);
    link(PI::LEFT_KNEE, PI::LEFT_ANKLE);
    link(PI::LEFT_ANKLE, PI::LEFT_FOOT_INDEX);
    J(PI::LEFT_ANKLE).Parent = &J(PI::LEFT_KNEE);
    link(PI::SPINE, PI::NECK);
    link(PI::NECK, PI::HEAD);

    // The hips bone is the root that PoseUpdate moves; its position now is the start that ResetPos
    // returns to and the centre of the box the model may move in.
    root_ = J(PI::HIPS).Transform;
    StartPos = root_ ? root_->transform().position() : Vector3{};

    if (ShowSkeleton)
        for (auto [s, e] : kSkeletonLines) AddSkeleton(static_cast<PI>(s), static_cast<PI>(e));

    // The corners come in the same order as in Targets; another order in one of the two would
    // reverse forward there and turn the whole body around.
    const Vector3 forward = TriangleNormal(BonePosition(J(PI::HIPS)), BonePosition(J(PI::LEFT_HIP)),
                                           BonePosition(J(PI::RIGHT_HIP)));
    for (JointPoint& j : *jointPoints_) {
        if (j.Transform) j.InitRotation = j.Transform->transform().rotation();
        if (j.Child) {
            j.Inverse = GetInverse(j, *j.Child, forward);
            j.InverseRotation = j.Inverse * j.InitRotation;
        }
    }
    initPosition = StartPos;
    JointPoint& hips = J(PI::HIPS);
    // The hips have no Child, so the loop above leaves them out and their rest direction is the
    // body's forward itself.
    hips.Inverse = LookRotation(forward).Inverse();
    hips.InverseRotation = hips.Inverse * hips.InitRotation;

    // A wrist has no Child either: its direction runs across the hand, from the middle finger to
    // the thumb, as it does in Targets.
    auto hand = [this](PI wrist, PI a, PI b, PI thumb, PI middle) {
        JointPoint& w = J(wrist);
        const Vector3 up = TriangleNormal(w.Pos3D, J(a).Pos3D, J(b).Pos3D);
        if (w.Transform) w.InitRotation = w.Transform->transform().rotation();
        w.Inverse = LookRotation(BonePosition(J(thumb)) - BonePosition(J(middle)), up).Inverse();
        w.InverseRotation = w.Inverse * w.InitRotation;
    };
    hand(PI::LEFT_WRIST, PI::LEFT_MIDDLE, PI::LEFT_THUMB, PI::LEFT_THUMB, PI::LEFT_MIDDLE);
    hand(PI::RIGHT_WRIST, PI::RIGHT_THUMB, PI::RIGHT_MIDDLE, PI::RIGHT_THUMB, PI::RIGHT_MIDDLE);
    return jointPoints_;
}

// Both remembered positions go back with the root, so the next PoseUpdate measures its movement
// from the start and not from where the last pass ended.
void VNectModel::ResetPos() {
    LastTargetPos = LastUsePos = StartPos;
    if (root_) root_->transform().SetPosition(StartPos);
}

// The line keeps pointers to its two joints, so it follows their filtered positions without a
// lookup; the joint array has to exist first.
void VNectModel::AddSkeleton(PI s, PI e) {
    if (!jointPoints_) return;
    Skeleton line;
    line.LineObject = runtime()
                          .CreateObject(std::string(engine::EnumName(s)) + "->" +
                                        std::string(engine::EnumName(e)))
                          ->handle();
    line.LineObject->SetParent(&gameObject(), false);
    line.start = &J(s);
    line.end = &J(e);
    Skeletons.push_back(line);
}

namespace {

// The root's world position read and set through its parent's world, found once:
// the parent stays put while the rig is posed, and the point transforms against that
// world are the operations the root's position and SetPosition do after finding it.
class RootPlace {
  public:
    // Made anew in each PoseUpdate, since the parent may have moved between two calls. The root
    // may be null here, but position and SetPosition need one.
    explicit RootPlace(engine::Object* root)
        : root_(root), parent_(root ? root->parent() : nullptr) {
        if (parent_) world_ = parent_->transform().world();
    }
    Vector3 position() const {
        const Vector3 local = root_->transform().localPosition;
        return parent_ ? engine::Transform::TransformPoint(world_, local) : local;
    }
    void SetPosition(Vector3 world) {
        root_->transform().localPosition =
            parent_ ? engine::Transform::InverseTransformPoint(world_, world) : world;
    }
    // The parent's world rotation, which the bones' rotations start from (none: the
    // root is at the top of the scene).
    const Quaternion* parentRotation() const { return parent_ ? &world_.rotation : nullptr; }

  private:
    engine::Object* root_;
    engine::Object* parent_;
    // Holds a value just when there is a parent. parentRotation hands out a pointer into it, so
    // this object must outlive the use of that pointer.
    engine::Transform::World world_{};
};

}  // namespace

// Tells whether the plan still fits: the same root, the same bones in the same order, and each
// planned object still under the parent it had when the plan was built.
bool VNectModel::PosePlan::Matches(engine::Object* root, const Turns& turns) const {
    if (root != planRoot || bones.size() != turns.count) return false;
    for (size_t i = 0; i < turns.count; ++i)
        if (bones[i] != turns.bone[i]) return false;
    // A plan that could not be built is kept as long as root and bones stay the same, which saves
    // trying again on every frame.
    if (!usable) return true;
    // From the last node back: each one is a live bone or the parent of a later node
    // already found in place, so asking it for its parent is safe.
    for (size_t i = nodes.size(); i-- > 1;)
        if (nodes[i].object->parent() != nodes[static_cast<size_t>(nodes[i].parent)].object)
            return false;
    return true;
}

// Works out once the order of rotation steps that Run repeats on each frame. It gathers the
// objects between root and bones, numbers them parents first, then writes the steps.
void VNectModel::PosePlan::Build(engine::Object* root, const Turns& turns) {
    nodes.clear();
    ops.clear();
    planRoot = root;
    bones.assign(turns.bone.begin(), turns.bone.begin() + static_cast<long>(turns.count));
    // Set to true only at the end, so each early return leaves a plan that PoseUpdate will not
    // run, with root and bones already noted for Matches.
    usable = false;
    if (!root) return;
    // The objects from the root down to each turned bone.
    std::vector<engine::Object*> members{root};
    for (engine::Object* bone : bones) {
        if (!bone) continue;  // a missing bone is not turned
        std::vector<engine::Object*> chain;
        engine::Object* o = bone;
        // The climb stops at the first object already gathered. After an upper arm, a lower arm
        // adds just itself and what lies between the two.
        while (o && o != root && std::find(members.begin(), members.end(), o) == members.end()) {
            chain.push_back(o);
            o = o->parent();
        }
        // Running out of parents means that the climb never met the root.
        if (!o) return;  // a bone outside the root's tree: posed through its transform
        members.insert(members.end(), chain.begin(), chain.end());
    }
    // Parents first, each followed by everything below it.
    auto visit = [&](auto& self, engine::Object* o, int parent) -> void {
        const int at = static_cast<int>(nodes.size());
        nodes.push_back({o, parent, 0});
        for (engine::Object* c : o->children())
            if (std::find(members.begin(), members.end(), c) != members.end()) self(self, c, at);
        // One past the last node below this one, so a node and all its descendants are the range
        // from its index up to end. If node 1 has the single child 2, its end is 3. It is set
        // through the index because the recursion can reallocate nodes.
        nodes[static_cast<size_t>(at)].end = static_cast<int>(nodes.size());
    };
    visit(visit, root, -1);
    // Each turn finds its bone's parent's world rotation (and the ones above it not
    // known since a turn above them), then turns the bone and forgets what is below it.
    std::vector<unsigned char> known(nodes.size(), 0);
    // A known node has known nodes all the way up, because a turn forgets its whole range at once;
    // the search can therefore stop at the first known one.
    auto find = [&](auto& self, int i) -> void {
        const Node& n = nodes[static_cast<size_t>(i)];
        if (known[static_cast<size_t>(i)]) return;
        if (n.parent >= 0) self(self, n.parent);
        ops.push_back({false, i, 0});
        known[static_cast<size_t>(i)] = 1;
    };
    for (size_t t = 0; t < bones.size(); ++t) {
        if (!bones[t]) continue;
        int at = -1;
        for (size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].object == bones[t]) at = static_cast<int>(n);
        const Node& n = nodes[static_cast<size_t>(at)];
        if (n.parent >= 0) find(find, n.parent);
        ops.push_back({true, at, t});
        // The turn changes the world rotation of this bone and of all below it. For a chain of
        // nodes 0, 1, 2 turned in that order the steps are: turn 0, find 0, turn 1, find 1, turn
        // 2. Node 0 is not found again for the last turn, as turning 1 leaves it as it was.
        std::fill(known.begin() + at, known.begin() + n.end, 0);
    }
    // Room for Run's intermediate results; the order of the steps has each entry written before it
    // is read.
    world.resize(nodes.size());
    usable = true;
}

// The turns must be those the plan was built for or matched against, since the steps refer to them
// by index. `top` is the rotation of the root's parent, null at the top of the scene.
void VNectModel::PosePlan::Run(const Turns& turns, const Quaternion* top) {
    // The same products in the same order as the transform's own rotation and
    // SetRotation: the pose comes out as turning each bone by its transform would, to
    // the bit.
    for (const Op& op : ops) {
        const Node& n = nodes[static_cast<size_t>(op.node)];
        Quaternion& local = n.object->transform().localRotation;
        // A bone's world rotation is its parent's times its local one, so a turn solves for the
        // local: the parent's inverse times the target. The other kind of step multiplies forward
        // and stores the world rotation for the nodes below.
        if (op.turn) {
            const Quaternion& target = *turns.target[op.turnIndex];
            local = n.parent >= 0 ? world[static_cast<size_t>(n.parent)].Inverse() * target
                    : top         ? top->Inverse() * target
                                  : target;
        } else {
            world[static_cast<size_t>(op.node)] = n.parent >= 0
                                                      ? world[static_cast<size_t>(n.parent)] * local
                                                  : top ? *top * local
                                                        : local;
        }
    }
}

// Finds the world rotation each bone should have for the current Pos3D. The result is kept and
// returned again while no joint has moved, as during a pause. The joint array must exist.
const VNectModel::PoseTargets& VNectModel::Targets() {
    PoseTargets& t = targets_;
    bool same = t.found;
    // Compared byte by byte, so the kept result is used only for exactly the same input.
    for (size_t i = 0; same && i < t.at.size(); ++i)
        same = std::memcmp(&t.at[i], &(*jointPoints_)[i].Pos3D, sizeof(Vector3)) == 0;
    if (same) return t;
    for (size_t i = 0; i < t.at.size(); ++i) t.at[i] = (*jointPoints_)[i].Pos3D;
    JointPoint& hips = J(PI::HIPS);
    const Vector3 forward =
        TriangleNormal(hips.Pos3D, J(PI::LEFT_HIP).Pos3D, J(PI::RIGHT_HIP).Pos3D);
    t.root = LookRotation(forward) * hips.InverseRotation;
    for (size_t i = 0; i < t.bones.size(); ++i) {
        const JointPoint& j = (*jointPoints_)[i];
        // Entries of joints without a child are left alone; PoseUpdate does not read them.
        if (!j.Child) continue;
        // Elbows and ankles take the direction to the joint above them as up, so the bend of the
        // limb settles the roll of the bone; the others use the body's forward.
        const Vector3 up = j.Parent ? j.Parent->Pos3D - j.Pos3D : forward;
        t.bones[i] = LookRotation(j.Pos3D - j.Child->Pos3D, up) * j.InverseRotation;
    }
    // The corners come as middle, thumb for the left hand and thumb, middle for the right: the
    // hands mirror each other, and the swap makes up for the reversed normal.
    auto hand = [this](PI wrist, PI a, PI b, PI thumb, PI middle) {
        const JointPoint& w = J(wrist);
        const Vector3 up = TriangleNormal(w.Pos3D, J(a).Pos3D, J(b).Pos3D);
        return LookRotation(J(thumb).Pos3D - J(middle).Pos3D, up) * w.InverseRotation;
    };
    t.leftHand =
        hand(PI::LEFT_WRIST, PI::LEFT_MIDDLE, PI::LEFT_THUMB, PI::LEFT_THUMB, PI::LEFT_MIDDLE);
    t.rightHand =
        hand(PI::RIGHT_WRIST, PI::RIGHT_THUMB, PI::RIGHT_MIDDLE, PI::RIGHT_THUMB, PI::RIGHT_MIDDLE);
    t.found = true;
    return t;
}

void VNectModel::PoseUpdate() {
    if (!jointPoints_) return;
    JointPoint& hips = J(PI::HIPS);
    engine::Object* root = root_.get();
    RootPlace place(root);
    if (root) {
        const Vector3 p = place.position();
        // A hip position of -40 units puts the root 0.2 to the left of its start on x, as 40 *
        // 0.005 = 0.2.
        const Vector3 moved = hips.Pos3D * 0.005f + initPosition;
        place.SetPosition({moved.x, moved.y, p.z});
    }
    const PoseTargets& targets = Targets();
    // The bones in turning order: the root, each joint with a child, the wrists.
    Turns turns;
    // Keeps the address of the target, which lies in targets_ and stays in place until the turns
    // are done.
    auto add = [&turns](engine::Object* bone, const Quaternion& target) {
        turns.bone[turns.count] = bone;
        turns.target[turns.count++] = &target;
    };
    // The order counts: a turn carries everything below the bone along, so the same targets in
    // another order can end in another pose.
    add(root, targets.root);
    for (size_t i = 0; i < jointPoints_->size(); ++i) {
        JointPoint& j = (*jointPoints_)[i];
        if (j.Child) add(j.Transform.get(), targets.bones[i]);
    }
    add(J(PI::LEFT_WRIST).Transform.get(), targets.leftHand);
    add(J(PI::RIGHT_WRIST).Transform.get(), targets.rightHand);
    if (!plan_.Matches(root, turns)) plan_.Build(root, turns);
    // Without a plan, because the root is missing or a bone lies outside its tree, each bone is
    // turned through its own transform, which finds its parents' rotations every time.
    if (plan_.usable) {
        plan_.Run(turns, place.parentRotation());
    } else {
        for (size_t i = 0; i < turns.count; ++i)
            if (turns.bone[i]) turns.bone[i]->transform().SetRotation(*turns.target[i]);
    }

    if (ShowSkeleton) {
        const Vector3 offset{SkeletonX, SkeletonY, SkeletonZ};
        for (Skeleton& s : Skeletons) {
            s.points[0] = s.start->Pos3D * SkeletonScale + offset;
            s.points[1] = s.end->Pos3D * SkeletonScale + offset;
        }
    }

    if (root) {
        // The model follows the dancer's hips by at most 0.015 a frame on each axis,
        // inside a box around its start, and never moves in depth.
        const Vector3 p = place.position();
        // Hips that move 10 units shift the target by 0.05, of which the model takes 0.015. The
        // rest is dropped and not caught up later, because the next difference is measured from
        // the full target.
        const float dx = engine::Clamp(p.x - LastTargetPos.x, -0.015f, 0.015f);
        const float dy = engine::Clamp(p.y - LastTargetPos.y, -0.015f, 0.015f);
        LastTargetPos = p;
        Vector3 use{LastUsePos.x + dx, LastUsePos.y + dy, 0};
        // Stored before the box is applied, so the sum may run past the edge. With the start at 0
        // and a sum of 0.225, a step of -0.015 gives 0.21 and the model still stands at 0.2; the
        // next step brings it to 0.195.
        LastUsePos = use;
        use.x = engine::Clamp(use.x, StartPos.x - 0.2f, StartPos.x + 0.2f);
        use.y = engine::Clamp(use.y, StartPos.y - 1.0f, StartPos.y + 1.0f);
        use.z = 0;
        place.SetPosition(use);
    }
}

// ---- UpdateModlePos ----

void UpdateModlePos::InitGroup() {
    isDancing = false;
    PosManager::InitIntTo_P();
    if (vNectModel) jointPoints = vNectModel->Init();
    // Without a model, or with one that gives no joints, the steps still have an array to write
    // to.
    if (!jointPoints) jointPoints = std::make_shared<std::array<JointPoint, kJointCount>>();
}

// The share of the old value each smoothing stage keeps, larger for slow tracks: 30 frames a
// second give 0.4 and 24 give 0.4804, while 15 would give 0.601 and is held at 0.55, and 60 falls
// to the lower limit of 0.25.
float UpdateModlePos::LowPassFor(int frameRate) {
    return engine::Clamp(static_cast<float>(30 - frameRate) * 0.0134f + 0.4f, 0.25f, 0.55f);
}

// A track that cannot play is reported and changes nothing, so the one before it stays in use.
bool UpdateModlePos::FlushData(const DanceData& danceData) {
    if (!danceData.Playable()) {
        MLog::Error("dance track " + std::to_string(danceData.index) + " cannot play" +
                    (danceData.errors.empty() ? std::string() : ": " + danceData.errors.front()));
        return false;
    }
    trackStep_ = 1.0f / static_cast<float>(danceData.frameRate);
    // While paused the step length is only remembered; ShowDance applies it.
    if (isDancing) step_.Set(trackStep_);
    LowPassParam = LowPassFor(danceData.frameRate);
    TotalFrame = danceData.totalFrame;
    if (posManager) posManager->FlushData(danceData.posDatas);
    if (vNectModel) vNectModel->ResetPos();
    // Makes the next Step start the music again. The filter state in the joints is kept, so the
    // first poses blend over from the last ones.
    CurrentFrame = 0;
    return true;
}

void UpdateModlePos::ShowDance() {
    isDancing = true;
    if (vNectModel) vNectModel->IsDancing = true;
    if (trackStep_ > 0) step_.Set(trackStep_);
}

// CurrentFrame is left alone, so ShowDance goes on from the same frame.
void UpdateModlePos::PauseDance() {
    isDancing = false;
    if (vNectModel) vNectModel->IsDancing = false;
    step_.Restore();
}

// One call handles one frame. With a TotalFrame of 3, three calls handle frames 0 to 2, the fourth
// only returns to 0 and keeps the pose, and the fifth starts the music and the track over.
void UpdateModlePos::Step() {
    if (!isDancing || !jointPoints) return;
    if (CurrentFrame == 0) {
        if (danceRoomManager) danceRoomManager->PlayMusic();
        if (vNectModel) vNectModel->ResetPos();
    }
    if (CurrentFrame < TotalFrame) {
        ComputeTargets();
        // Shared by all joints of this step, since axes with the same error have the same gain.
        KalmanGain gain;
        for (JointPoint& j : *jointPoints) Filter(j, gain);
        ++CurrentFrame;
    } else {
        CurrentFrame = 0;
    }
}

// Fills Now3D for the current frame. The order matters, as later joints are built from earlier
// ones: hips and shoulders before the abdomen, thumbs before the middle fingers, abdomen before
// HIPS and SPINE, ears and neck before HEAD.
void UpdateModlePos::ComputeTargets() {
    // Each joint's landmark id, found by name once.
    static const std::array<int, kJointCount> kLandmarkOf = [] {
        std::array<int, kJointCount> ids{};
        // Joints that are no landmark, such as HIPS, get -1, for which Position returns zero; they
        // are computed below instead.
        for (int i = 0; i < kJointCount; ++i)
            ids[static_cast<size_t>(i)] = LandmarkId(engine::EnumName(static_cast<PI>(i)));
        return ids;
    }();
    static const int kRightPinky = LandmarkId("RIGHT_PINKY"), kLeftPinky = LandmarkId("LEFT_PINKY");
    // The frame and its torso depth once for all its landmarks (none without a manager).
    const PosManager* pm = posManager.get();
    const PosManager::Frame frame = pm ? pm->FrameOf(CurrentFrame) : PosManager::Frame{};
    auto lm = [&frame](PI joint) {
        return frame.Position(kLandmarkOf[static_cast<size_t>(joint)]);
    };
    auto set = [this](PI joint, Vector3 v) { J(joint).Now3D = v; };
    set(PI::NOSE, lm(PI::NOSE));
    set(PI::LEFT_SHOULDER, lm(PI::LEFT_SHOULDER));
    set(PI::RIGHT_SHOULDER, lm(PI::RIGHT_SHOULDER));
    set(PI::LEFT_HIP, lm(PI::LEFT_HIP));
    set(PI::RIGHT_HIP, lm(PI::RIGHT_HIP));
    const Vector3 leftToe = lm(PI::LEFT_FOOT_INDEX), leftAnkle = lm(PI::LEFT_ANKLE);
    // The depth offsets below change direction with this sign. Equal depths, as when both
    // landmarks are missing, give -1.
    facingSign = leftToe.z > leftAnkle.z ? 1 : -1;
    const float s = static_cast<float>(facingSign);
    // The abdomen lies a quarter of the way from hips to shoulders, and HIPS half of that: with
    // the hips at height 0 and the shoulders at 40 they come to 10 and 5.
    const Vector3 midHip = (J(PI::LEFT_HIP).Now3D + J(PI::RIGHT_HIP).Now3D) / 2;
    const Vector3 midShoulder = (J(PI::LEFT_SHOULDER).Now3D + J(PI::RIGHT_SHOULDER).Now3D) / 2;
    set(PI::ABDOMENUPPER,
        ((midHip + midShoulder) / 2 + midHip) / 2 + Vector3{0, 0, s * bodyforward});
    set(PI::LEFT_EAR, lm(PI::LEFT_EAR));
    set(PI::RIGHT_EAR, lm(PI::RIGHT_EAR));
    // The thumb already includes this offset when the middle finger is made from it, so it is
    // added to the little finger too; the average of the two then carries it in full.
    const Vector3 arm{0, 0, s * belowvalue};
    for (PI joint : {PI::RIGHT_ELBOW, PI::RIGHT_WRIST, PI::RIGHT_THUMB, PI::LEFT_ELBOW,
                     PI::LEFT_WRIST, PI::LEFT_THUMB})
        set(joint, lm(joint) + arm);
    set(PI::RIGHT_MIDDLE, (J(PI::RIGHT_THUMB).Now3D + frame.Position(kRightPinky) + arm) / 2);
    set(PI::LEFT_MIDDLE, (J(PI::LEFT_THUMB).Now3D + frame.Position(kLeftPinky) + arm) / 2);
    set(PI::LEFT_EYE, lm(PI::LEFT_EYE));
    set(PI::RIGHT_EYE, lm(PI::RIGHT_EYE));
    // Knees are shifted in depth against the direction of the facing sign, while the toes are
    // lowered by the same amount whichever way the dancer faces.
    const Vector3 knee{0, 0, -s * kneevalue};
    const Vector3 toe{0, -FootIndexDownFloat, 0};
    set(PI::RIGHT_KNEE, lm(PI::RIGHT_KNEE) + knee);
    set(PI::RIGHT_ANKLE, lm(PI::RIGHT_ANKLE));
    set(PI::RIGHT_FOOT_INDEX, lm(PI::RIGHT_FOOT_INDEX) + toe);
    set(PI::LEFT_KNEE, lm(PI::LEFT_KNEE) + knee);
    set(PI::LEFT_ANKLE, leftAnkle);
    set(PI::LEFT_FOOT_INDEX, leftToe + toe);
    set(PI::HIPS, (midHip + J(PI::ABDOMENUPPER).Now3D) / 2);
    set(PI::NECK, midShoulder);
    // The nose projected onto the line from the neck toward the middle of the ears.
    const Vector3 neck = J(PI::NECK).Now3D;
    // With the neck at the origin, the ears' middle at (0, 10, 0) and the nose at (2, 8, 5), the
    // head comes to (0, 8, 0): the nose gives the distance, the ears the direction.
    const Vector3 towardEars =
        ((J(PI::LEFT_EAR).Now3D + J(PI::RIGHT_EAR).Now3D) / 2 - neck).Normalized();
    set(PI::HEAD, neck + towardEars * Vector3::Dot(J(PI::NOSE).Now3D - neck, towardEars));
    set(PI::SPINE, J(PI::ABDOMENUPPER).Now3D);
}

void UpdateModlePos::Filter(JointPoint& j) const {
    KalmanGain gain;
    Filter(j, gain);
}

// Smooths one joint's Now3D into Pos3D, each axis on its own: first a Kalman filter, then, if
// switched on, a chain of low-pass stages. `gain` is remembered by the error alone, so it must not
// be kept across a change of KalmanParamQ or KalmanParamR.
void UpdateModlePos::Filter(JointPoint& j, KalmanGain& gain) const {
    const float Q = KalmanParamQ, R = KalmanParamR;
    auto axis = [Q, R, &gain](float& P, float& X, float& K, float measured) {
        uint32_t error;
        std::memcpy(&error, &P, sizeof error);
        // The gain depends on the error but not on the measurement, so equal bits allow the last
        // result to be used again exactly.
        if (!gain.known || gain.error != error) {
            const float denominator = P + Q + R;
            // With no noise at all the measurement is taken as it is.
            gain.K = denominator != 0 ? (P + Q) / denominator : 1.0f;
            gain.P = denominator != 0 ? R * (P + Q) / denominator : 0.0f;
            gain.error = error;
            gain.known = true;
        }
        K = gain.K;
        P = gain.P;
        // Moves the estimate by the share K toward the measurement. With Q = R = 1, starting from
        // an error and estimate of 0 and measuring 10 twice, K is 0.5 and then 0.6, and the
        // estimate goes to 5 and then 8.
        X = X + (measured - X) * K;
    };
    axis(j.P.x, j.X.x, j.K.x, j.Now3D.x);
    axis(j.P.y, j.X.y, j.K.y, j.Now3D.y);
    axis(j.P.z, j.X.z, j.K.z, j.Now3D.z);
    j.Pos3D = j.X;
    if (!UseLowPassFilter) return;
    const float a = LowPassParam;
    j.PrevPos3D[0] = j.Pos3D;
    // Runs upward because each stage blends in the value the stage before it has just received.
    for (size_t k = 1; k < j.PrevPos3D.size(); ++k)
        j.PrevPos3D[k] = j.PrevPos3D[k] * a + j.PrevPos3D[k - 1] * (1 - a);
    // The fifth blend is the result. With a = 0.4, a jump from 0 to 1 shows after one step as 0.6
    // to the fifth power, about 0.078, and grows nearer to 1 with each further step.
    j.Pos3D = j.PrevPos3D[5];
}
