#pragma once
// Pose playback: a copy of the character whose bones follow a dance track.
// UpdateModlePos is the clock and the filter: one track frame per physics step
// (the step is the track's frame period while it plays), 28 joint targets from
// the frame's landmarks, smoothed per joint and axis by a Kalman-type stage and an
// optional cascade of low-pass stages. VNectModel is the rig: it binds the joints
// to the model's bones, keeps their rest rotations, and each rendered frame turns
// every bone from its joint toward the next and moves the root within bounds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/dance/pos_manager.h"
#include "platform/engine/animation/humanoid.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/physics/physics_step.h"

class DanceData;
class DanceRoomManager;

enum class PositionIndex {
    RIGHT_SHOULDER,
    RIGHT_ELBOW,
    RIGHT_WRIST,
    RIGHT_THUMB,
    LEFT_SHOULDER,
    LEFT_ELBOW,
    LEFT_WRIST,
    LEFT_THUMB,
    LEFT_EAR,
    LEFT_EYE,
    RIGHT_EAR,
    RIGHT_EYE,
    NOSE,
    RIGHT_HIP,
    RIGHT_KNEE,
    RIGHT_ANKLE,
    RIGHT_FOOT_INDEX,
    LEFT_HIP,
    LEFT_KNEE,
    LEFT_ANKLE,
    LEFT_FOOT_INDEX,
    ABDOMENUPPER,
    HIPS,
    HEAD,
    NECK,
    SPINE,
    RIGHT_MIDDLE,
    LEFT_MIDDLE,
    Count,
    None
};
inline constexpr int kJointCount = static_cast<int>(PositionIndex::Count);

struct JointPoint {
    engine::Vector3 Pos3D{};
    engine::Vector3 Now3D{};
    std::array<engine::Vector3, 6> PrevPos3D{};
    engine::Handle<engine::Object> Transform;
    engine::Quaternion InitRotation{};
    engine::Quaternion Inverse{};
    engine::Quaternion InverseRotation{};
    JointPoint* Child = nullptr;
    JointPoint* Parent = nullptr;
    engine::Vector3 P{}, X{}, K{};
};
using JointPoints = std::shared_ptr<std::array<JointPoint, kJointCount>>;

class VNectModel : public engine::Component {
  public:
    struct Skeleton {
        engine::Handle<engine::Object> LineObject;
        std::array<engine::Vector3, 2> points{};
        JointPoint* start = nullptr;
        JointPoint* end = nullptr;
    };

    engine::Handle<PosManager> posManager;
    std::vector<Skeleton> Skeletons;
    bool ShowSkeleton = false;
    float SkeletonX = 0, SkeletonY = 0, SkeletonZ = 0, SkeletonScale = 1;
    engine::Vector3 initPosition{};
    engine::Handle<engine::Object> ModelObject;
    engine::Handle<engine::Object> NOSE;
    bool IsDancing = false;
    engine::Vector3 LastTargetPos{}, LastUsePos{}, StartPos{};

    /// Binds the joints to the model's bones and keeps their rest rotations.
    JointPoints Init();
    void ResetPos();
    /// Turns the bones to the filtered joints (each rendered frame while dancing).
    void PoseUpdate();
    static engine::Vector3 TriangleNormal(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    engine::Quaternion GetInverse(const JointPoint& p1, const JointPoint& p2,
                                  engine::Vector3 forward) const;
    void AddSkeleton(PositionIndex s, PositionIndex e);
    const JointPoints& jointPoints() const { return jointPoints_; }
    engine::Object* root() const { return root_.get(); }

  protected:
    void LateUpdate() override {
        if (IsDancing) PoseUpdate();
    }

  private:
    // The world rotations the pose turns the bones to, found from the joints' filtered
    // positions. The rig is posed every rendered frame but the joints move once a
    // physics step, so a frame whose joints sit exactly where they sat when these were
    // found uses them as they are (they are the same values).
    struct PoseTargets {
        std::array<engine::Vector3, kJointCount> at{};  // each joint's Pos3D when found
        engine::Quaternion root{};
        std::array<engine::Quaternion, kJointCount> bones{};  // of the joints with a child
        engine::Quaternion leftHand{}, rightHand{};
        bool found = false;
    };
    const PoseTargets& Targets();

    // The bones a pose turns, in order, with their world rotations.
    struct Turns {
        std::array<engine::Object*, kJointCount + 3> bone{};
        std::array<const engine::Quaternion*, kJointCount + 3> target{};
        size_t count = 0;
    };
    // How a pose turns the bones: the objects their world rotations are found through
    // (the root and everything between it and each turned bone, parents first, each
    // followed by all of its own below it) and the steps that find those rotations and
    // turn the bones, in order. A world rotation is kept for the frame until a bone
    // above it turns; which ones that leaves to find again depends only on the rig and
    // the turning order, so the steps are worked out once and checked each frame
    // against the rig.
    struct PosePlan {
        struct Node {
            engine::Object* object;
            int parent;  // its node, -1 for the root
            int end;     // one past the last node below it
        };
        struct Op {
            bool turn;  // true: turn node by turn `turnIndex`; false: find node's world
            int node;
            size_t turnIndex;
        };
        engine::Object* planRoot = nullptr;  // the root it was found for
        std::vector<Node> nodes;
        std::vector<engine::Object*> bones;  // the turned bones (null: missing)
        std::vector<Op> ops;
        std::vector<engine::Quaternion> world;  // this frame's, by node
        // False for a turned bone outside the root's tree, or no root: the bones are
        // then turned through their transforms.
        bool usable = false;

        bool Matches(engine::Object* root, const Turns& turns) const;
        void Build(engine::Object* root, const Turns& turns);
        // `top`: the root's parent's world rotation (null: the root has no parent).
        void Run(const Turns& turns, const engine::Quaternion* top);
    };
    JointPoint& J(PositionIndex i) { return (*jointPoints_)[static_cast<size_t>(i)]; }
    JointPoints jointPoints_;
    engine::Handle<engine::Object> root_;
    PoseTargets targets_;
    PosePlan plan_;
};

class UpdateModlePos : public engine::Component {
  public:
    engine::Handle<VNectModel> vNectModel;
    engine::Handle<PosManager> posManager;
    int CurrentFrame = 0;
    JointPoints jointPoints;
    bool UseLowPassFilter = true;
    float LowPassParam = 0.4f;
    float KalmanParamQ = 0.001f;
    float KalmanParamR = 0.0015f;
    float FootIndexDownFloat = 20.0f;
    bool isDancing = false;
    float bodyforward = 30.0f;
    engine::Handle<DanceRoomManager> danceRoomManager;
    int TotalFrame = 0;
    float belowvalue = 20.0f;
    float kneevalue = 20.0f;
    int facingSign = 1;

    /// Once, at the dance room's start: dancing off, the landmark names, the rig.
    void InitGroup();
    /// Makes a track the one that plays; false (nothing changed) for a track that
    /// cannot play: unparsed, without frames, or without a positive rate and length.
    bool FlushData(const DanceData& danceData);
    void ResetFrame() { CurrentFrame = 0; }
    void ShowDance();
    void ContinueDance() { ShowDance(); }
    void PauseDance();
    bool GetIsDancing() const { return isDancing; }

    /// One physics step of playback (public for tests that step it by hand).
    void Step();
    /// The targets of the current frame (Now3D of every joint).
    void ComputeTargets();
    /// The Kalman-type stage, then the low-pass cascade, on one joint.
    void Filter(JointPoint& joint) const;
    /// The low-pass weight for a frame rate: 0.4 at 30, within 0.25 to 0.55.
    static float LowPassFor(int frameRate);
    /// The step the track plays at while it plays (0 without a track).
    float trackStep() const { return trackStep_; }

  protected:
    void FixedUpdate() override { Step(); }
    void OnDisable() override { step_.Restore(); }
    // Shown again (back from the wallpaper or the mini-game) while a track plays: the
    // track's step again, as when it started.
    void OnEnable() override {
        if (isDancing && trackStep_ > 0) step_.Set(trackStep_);
    }
    void OnDestroy() override { step_.Restore(); }

  private:
    // An axis's Kalman gain and next error depend only on its error and the two
    // noises, and every axis of every joint that started together has the same error:
    // a step finds them once for each error it meets and hands them on.
    struct KalmanGain {
        uint32_t error = 0;  // the error's bits they were found for
        float K = 0, P = 0;
        bool known = false;
    };
    void Filter(JointPoint& joint, KalmanGain& gain) const;

    JointPoint& J(PositionIndex i) { return (*jointPoints)[static_cast<size_t>(i)]; }
    engine::PhysicsStepOverride step_;
    float trackStep_ = 0;
};
