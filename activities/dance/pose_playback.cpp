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

constexpr std::pair<int, int> kSkeletonLines[] = {
    {0, 1},   {1, 2},   {2, 3},   {2, 26},  {4, 5},   {5, 6},   {6, 7},
    {6, 27},  {8, 12},  {10, 12}, {13, 14}, {14, 15}, {15, 16}, {17, 18},
    {18, 19}, {19, 20}, {25, 24}, {24, 23}, {23, 12}, {24, 0},  {24, 4},
    {13, 0},  {17, 4},  {0, 21},  {4, 21},  {13, 21}, {17, 21}, {17, 13}};

Vector3 BonePosition(const JointPoint& j) {
    engine::Object* o = j.Transform.get();
    return o ? o->transform().position() : Vector3{};
}

}  // namespace

// ---- VNectModel ----

Vector3 VNectModel::TriangleNormal(Vector3 a, Vector3 b, Vector3 c) {
    return Vector3::Cross(a - b, a - c).Normalized();
}

Quaternion VNectModel::GetInverse(const JointPoint& p1, const JointPoint& p2,
                                  Vector3 forward) const {
    return LookRotation(BonePosition(p1) - BonePosition(p2), forward).Inverse();
}

JointPoints VNectModel::Init() {
    jointPoints_ = std::make_shared<std::array<JointPoint, kJointCount>>();
    targets_.found = false;  // the rest rotations they were found with are found again
    engine::HumanoidRig* rig =
        ModelObject ? ModelObject->GetComponent<engine::HumanoidRig>() : nullptr;
    if (!rig) MLog::Error("VNectModel: the dance model has no humanoid rig");
    for (const BoneOf& b : kBones)
        if (rig)
            if (engine::Object* bone = rig->GetBoneTransform(b.bone))
                J(b.joint).Transform = bone->handle();
    J(PI::NOSE).Transform = NOSE;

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

    root_ = J(PI::HIPS).Transform;
    StartPos = root_ ? root_->transform().position() : Vector3{};

    if (ShowSkeleton)
        for (auto [s, e] : kSkeletonLines) AddSkeleton(static_cast<PI>(s), static_cast<PI>(e));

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
    hips.Inverse = LookRotation(forward).Inverse();
    hips.InverseRotation = hips.Inverse * hips.InitRotation;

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

void VNectModel::ResetPos() {
    LastTargetPos = LastUsePos = StartPos;
    if (root_) root_->transform().SetPosition(StartPos);
}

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

// World rotations of the rig's bones for one pose, each found once. A bone's world
// rotation is its parents' product down from the root; asking each bone for it as
// it is turned walks that chain again for every bone. Here each is its parent's
// (kept) times its own, the same products in the same order as the transform's, so
// the pose comes out the same to the bit. A bone is kept after the bones above it
// (finding it finds them first), so turning one drops it and everything kept after
// it, which holds every bone below it.
class WorldRotations {
  public:
    Quaternion Get(engine::Object* o) {
        if (const Kept* k = Find(o)) return k->rotation;
        engine::Object* p = o->parent();
        const Quaternion r =
            p ? Get(p) * o->transform().localRotation : o->transform().localRotation;
        Keep(o, r);
        return r;
    }
    // A world rotation found elsewhere by the same products (an object not yet kept).
    void Seed(engine::Object* o, Quaternion world) { Keep(o, world); }
    // As Transform::SetRotation.
    void Set(engine::Object* o, Quaternion world) {
        if (const Kept* k = Find(o)) count_ = static_cast<size_t>(k - kept_.data());
        engine::Object* p = o->parent();
        o->transform().localRotation = p ? Get(p).Inverse() * world : world;
    }

  private:
    struct Kept {
        engine::Object* object;
        Quaternion rotation;
    };
    // Where each kept bone is, by its address: a slot names a bone and its place,
    // and is out of date once that place was dropped or holds another bone.
    struct Slot {
        const engine::Object* object = nullptr;
        size_t index = 0;
    };
    static constexpr size_t kRoom = 64, kSlots = 2 * kRoom;  // a power of two

    static size_t Hash(const engine::Object* o) {
        return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(o) >> 4) *
                                   0x9E3779B97F4A7C15ull) &
               (kSlots - 1);
    }
    bool Live(const Slot& s) const {
        return s.object && s.index < count_ && kept_[s.index].object == s.object;
    }
    const Kept* Find(const engine::Object* o) const {
        if (overflow_) return nullptr;
        size_t at = Hash(o);
        for (size_t n = 0; n < kSlots && slots_[at].object; ++n, at = (at + 1) & (kSlots - 1))
            if (slots_[at].object == o && Live(slots_[at])) return &kept_[slots_[at].index];
        return nullptr;
    }
    void Keep(engine::Object* o, Quaternion r) {
        // A rig with more bones than the room here is posed without keeping any.
        if (count_ == kRoom) overflow_ = true;
        if (overflow_) return;
        kept_[count_] = {o, r};
        // At most kRoom slots are live, so the walk meets a free or dropped one.
        size_t at = Hash(o);
        while (Live(slots_[at])) at = (at + 1) & (kSlots - 1);
        slots_[at] = {o, count_++};
    }

    std::array<Kept, kRoom> kept_;
    std::array<Slot, kSlots> slots_{};
    size_t count_ = 0;
    bool overflow_ = false;
};

// The root's world position read and set through its parent's world, found once:
// the parent stays put while the rig is posed, and its world's own point transforms
// are the operations the root's position and SetPosition would do after finding it.
class RootPlace {
  public:
    explicit RootPlace(engine::Object* root)
        : root_(root), parent_(root ? root->parent() : nullptr) {
        if (parent_) world_ = parent_->transform().world();
    }
    Vector3 position() const {
        const Vector3 local = root_->transform().localPosition;
        return parent_ ? world_.TransformPoint(local) : local;
    }
    void SetPosition(Vector3 world) {
        root_->transform().localPosition = parent_ ? world_.InverseTransformPoint(world) : world;
    }
    // The parent's world rotation is the one the bones' rotations start from.
    void Seed(WorldRotations& rotations) const {
        if (parent_) rotations.Seed(parent_, world_.rotation);
    }

  private:
    engine::Object* root_;
    engine::Object* parent_;
    engine::Transform::World world_{};
};

}  // namespace

const VNectModel::PoseTargets& VNectModel::Targets() {
    PoseTargets& t = targets_;
    bool same = t.found;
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
        if (!j.Child) continue;
        const Vector3 up = j.Parent ? j.Parent->Pos3D - j.Pos3D : forward;
        t.bones[i] = LookRotation(j.Pos3D - j.Child->Pos3D, up) * j.InverseRotation;
    }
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
        const Vector3 moved = hips.Pos3D * 0.005f + initPosition;
        place.SetPosition({moved.x, moved.y, p.z});
    }
    const PoseTargets& targets = Targets();
    WorldRotations world;
    if (root) {
        place.Seed(world);
        world.Set(root, targets.root);
    }
    for (size_t i = 0; i < jointPoints_->size(); ++i) {
        JointPoint& j = (*jointPoints_)[i];
        if (!j.Child) continue;
        if (engine::Object* bone = j.Transform.get()) world.Set(bone, targets.bones[i]);
    }
    if (engine::Object* w = J(PI::LEFT_WRIST).Transform.get()) world.Set(w, targets.leftHand);
    if (engine::Object* w = J(PI::RIGHT_WRIST).Transform.get()) world.Set(w, targets.rightHand);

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
        const float dx = engine::Clamp(p.x - LastTargetPos.x, -0.015f, 0.015f);
        const float dy = engine::Clamp(p.y - LastTargetPos.y, -0.015f, 0.015f);
        LastTargetPos = p;
        Vector3 use{LastUsePos.x + dx, LastUsePos.y + dy, 0};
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
    if (!jointPoints) jointPoints = std::make_shared<std::array<JointPoint, kJointCount>>();
}

float UpdateModlePos::LowPassFor(int frameRate) {
    return engine::Clamp(static_cast<float>(30 - frameRate) * 0.0134f + 0.4f, 0.25f, 0.55f);
}

bool UpdateModlePos::FlushData(const DanceData& danceData) {
    if (!danceData.Playable()) {
        MLog::Error("dance track " + std::to_string(danceData.index) + " cannot play" +
                    (danceData.errors.empty() ? std::string() : ": " + danceData.errors.front()));
        return false;
    }
    trackStep_ = 1.0f / static_cast<float>(danceData.frameRate);
    if (isDancing) step_.Set(trackStep_);
    LowPassParam = LowPassFor(danceData.frameRate);
    TotalFrame = danceData.totalFrame;
    if (posManager) posManager->FlushData(danceData.posDatas);
    if (vNectModel) vNectModel->ResetPos();
    CurrentFrame = 0;
    return true;
}

void UpdateModlePos::ShowDance() {
    isDancing = true;
    if (vNectModel) vNectModel->IsDancing = true;
    if (trackStep_ > 0) step_.Set(trackStep_);
}

void UpdateModlePos::PauseDance() {
    isDancing = false;
    if (vNectModel) vNectModel->IsDancing = false;
    step_.Restore();
}

void UpdateModlePos::Step() {
    if (!isDancing || !jointPoints) return;
    if (CurrentFrame == 0) {
        if (danceRoomManager) danceRoomManager->PlayMusic();
        if (vNectModel) vNectModel->ResetPos();
    }
    if (CurrentFrame < TotalFrame) {
        ComputeTargets();
        for (JointPoint& j : *jointPoints) Filter(j);
        ++CurrentFrame;
    } else {
        CurrentFrame = 0;
    }
}

void UpdateModlePos::ComputeTargets() {
    // Each joint's landmark id, found by name once.
    static const std::array<int, kJointCount> kLandmarkOf = [] {
        std::array<int, kJointCount> ids{};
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
    facingSign = leftToe.z > leftAnkle.z ? 1 : -1;
    const float s = static_cast<float>(facingSign);
    const Vector3 midHip = (J(PI::LEFT_HIP).Now3D + J(PI::RIGHT_HIP).Now3D) / 2;
    const Vector3 midShoulder = (J(PI::LEFT_SHOULDER).Now3D + J(PI::RIGHT_SHOULDER).Now3D) / 2;
    set(PI::ABDOMENUPPER,
        ((midHip + midShoulder) / 2 + midHip) / 2 + Vector3{0, 0, s * bodyforward});
    set(PI::LEFT_EAR, lm(PI::LEFT_EAR));
    set(PI::RIGHT_EAR, lm(PI::RIGHT_EAR));
    const Vector3 arm{0, 0, s * belowvalue};
    for (PI joint : {PI::RIGHT_ELBOW, PI::RIGHT_WRIST, PI::RIGHT_THUMB, PI::LEFT_ELBOW,
                     PI::LEFT_WRIST, PI::LEFT_THUMB})
        set(joint, lm(joint) + arm);
    set(PI::RIGHT_MIDDLE, (J(PI::RIGHT_THUMB).Now3D + frame.Position(kRightPinky) + arm) / 2);
    set(PI::LEFT_MIDDLE, (J(PI::LEFT_THUMB).Now3D + frame.Position(kLeftPinky) + arm) / 2);
    set(PI::LEFT_EYE, lm(PI::LEFT_EYE));
    set(PI::RIGHT_EYE, lm(PI::RIGHT_EYE));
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
    const Vector3 towardEars =
        ((J(PI::LEFT_EAR).Now3D + J(PI::RIGHT_EAR).Now3D) / 2 - neck).Normalized();
    set(PI::HEAD, neck + towardEars * Vector3::Dot(J(PI::NOSE).Now3D - neck, towardEars));
    set(PI::SPINE, J(PI::ABDOMENUPPER).Now3D);
}

void UpdateModlePos::Filter(JointPoint& j) const {
    const float Q = KalmanParamQ, R = KalmanParamR;
    auto axis = [Q, R](float& P, float& X, float& K, float measured) {
        const float denominator = P + Q + R;
        // With no noise at all the measurement is taken as it is.
        K = denominator != 0 ? (P + Q) / denominator : 1.0f;
        P = denominator != 0 ? R * (P + Q) / denominator : 0.0f;
        X = X + (measured - X) * K;
    };
    axis(j.P.x, j.X.x, j.K.x, j.Now3D.x);
    axis(j.P.y, j.X.y, j.K.y, j.Now3D.y);
    axis(j.P.z, j.X.z, j.K.z, j.Now3D.z);
    j.Pos3D = j.X;
    if (!UseLowPassFilter) return;
    const float a = LowPassParam;
    j.PrevPos3D[0] = j.Pos3D;
    for (size_t k = 1; k < j.PrevPos3D.size(); ++k)
        j.PrevPos3D[k] = j.PrevPos3D[k] * a + j.PrevPos3D[k - 1] * (1 - a);
    j.Pos3D = j.PrevPos3D[5];
}
