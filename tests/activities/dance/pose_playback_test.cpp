// Pose playback: one track frame per physics step at the track's rate, the joint
// targets of the table, the filter, the loop with its music cue, the rig's root
// kept in its box, and the physics step put back when playback ends.
#include "activities/dance/pose_playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/dance/dance_data.h"
#include "activities/dance/dance_room_manager.h"
#include "framework/core/base_instance.h"
#include "framework/core/mlog.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/animation/humanoid.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/physics_step.h"

namespace {

using engine::Vector3;
using PI = PositionIndex;

struct Mark {
    int p;
    float x, y, z;
};

/// A track of `frames` frames, each with the same landmarks (or none).
DanceData Track(int frames, int frameRate, const std::vector<Mark>& marks) {
    std::string text = "{\"datas\":[";
    for (int f = 1; f <= frames; ++f) {
        text += (f > 1 ? ",{\"f\":" : "{\"f\":") + std::to_string(f) + ",\"d\":[";
        for (size_t i = 0; i < marks.size(); ++i)
            text += (i ? "," : "") + std::string("{\"p\":") + std::to_string(marks[i].p) +
                    ",\"x\":" + std::to_string(marks[i].x) +
                    ",\"y\":" + std::to_string(marks[i].y) +
                    ",\"z\":" + std::to_string(marks[i].z) + "}";
        text += "]}";
    }
    text += "]}";
    DanceData d(5);
    d.totalFrame = frames;
    d.frameRate = frameRate;
    d.data = text;
    d.DecodeData();
    return d;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class PlaybackTest : public ::testing::Test {
  protected:
    PlaybackTest() {
        engine::Object* room = rt.Instantiate("DanceRoomManager");
        manager = room->GetComponent<DanceRoomManager>();
        play = manager->updateModlePos.get();
        model = play->vNectModel.get();
        play->InitGroup();
        play->UseLowPassFilter = false;
        play->KalmanParamQ = play->KalmanParamR = 1;
        step0 = engine::PhysicsStep::Get();
    }
    JointPoint& J(PI i) { return (*play->jointPoints)[static_cast<size_t>(i)]; }
    engine::Runtime rt;
    DanceRoomManager* manager = nullptr;
    UpdateModlePos* play = nullptr;
    VNectModel* model = nullptr;
    float step0 = 0;
};

TEST_F(PlaybackTest, TheTrackSetsItsRateAsThePhysicsStepWhilePlayingAndPutsTheOldOneBack) {
    struct Case {
        int fps;
        float lowPass;
    };
    for (Case c : std::vector<Case>{{30, 0.4f}, {60, 0.25f}, {10, 0.55f}, {24, 0.4804f}}) {
        SCOPED_TRACE(c.fps);
        DanceData track = Track(3, c.fps, {});
        ASSERT_TRUE(play->FlushData(track));
        EXPECT_NEAR(play->LowPassParam, c.lowPass, 1e-4);
        EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), step0);  // not until it dances
        play->ShowDance();
        EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), 1.0f / static_cast<float>(c.fps));
        play->PauseDance();
        EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), step0);
    }
    // Closing the room (its objects hidden) also puts the step back.
    DanceData track = Track(3, 30, {});
    play->FlushData(track);
    play->ShowDance();
    manager->gameoRoot->SetActive(false);
    EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), step0);
}

TEST_F(PlaybackTest, ATrackThatCannotPlayChangesNothing) {
    DanceData good = Track(4, 30, {{0, 1, 1, 1}});
    ASSERT_TRUE(play->FlushData(good));
    play->ShowDance();
    for (int rate : {0, -5}) {
        DanceData bad = Track(4, rate, {{0, 1, 1, 1}});
        EXPECT_FALSE(play->FlushData(bad));
    }
    DanceData empty(6);
    EXPECT_FALSE(play->FlushData(empty));
    EXPECT_EQ(play->TotalFrame, 4);
    EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), 1.0f / 30);
}

TEST_F(PlaybackTest, OneFramePerPhysicsStepAndTheLoopResetsOnceBeforeFrameZeroAgain) {
    MLog::SetLogger(true, true, true);
    rt.Instantiate("LocalDataManager")->GetComponent<IBaseInstance>()->OnCreate();
    engine::LogCapture log;
    DanceData track = Track(3, 10, {{0, 1, 1, 1}});
    manager->currentDanceIndex = 5;
    ASSERT_TRUE(play->FlushData(track));
    play->ShowDance();
    std::vector<int> frames;
    std::vector<int> cues;
    for (int i = 0; i < 9; ++i) {
        rt.Step(0.1f);  // one step of 1/10 s per frame
        frames.push_back(play->CurrentFrame);
        cues.push_back(log.Count("准备播放音效 1"));
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(cues, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    // With sound off the room's cue stays quiet.
    LocalDataManager::Instance()->SetMusicEnable(false);
    for (int i = 0; i < 4; ++i) rt.Step(0.1f);
    EXPECT_EQ(log.Count("准备播放音效 1"), 3);
}

TEST_F(PlaybackTest, TheKalmanStageWithEqualNoisesFirstGivesHalfTheTarget) {
    DanceData track = Track(2, 30, {{0, 10, 20, 0}});
    play->FlushData(track);
    play->isDancing = true;
    play->Step();
    EXPECT_EQ(J(PI::NOSE).Now3D, Vector3(-10, -20, 0));
    EXPECT_EQ(J(PI::NOSE).Pos3D, Vector3(-5, -10, 0));
    // The cascade of low-pass stages then holds back further.
    JointPoint j;
    j.Now3D = {8, 0, 0};
    play->UseLowPassFilter = true;
    play->LowPassParam = 0.5f;
    play->Filter(j);
    // Kalman: 4; stages: 4 -> 2 -> 1 -> 0.5 -> 0.25 -> 0.125.
    EXPECT_FLOAT_EQ(j.Pos3D.x, 0.125f);
}

TEST_F(PlaybackTest, JointTargetsFollowTheTable) {
    play->belowvalue = 20;
    play->kneevalue = 10;
    play->bodyforward = 30;
    play->FootIndexDownFloat = 5;
    // Landmarks of one frame (image units); depths 0 except the feet, so that
    // lm(LEFT_FOOT_INDEX).z > lm(LEFT_ANKLE).z: the dancer faces the camera (s = +1).
    DanceData track = Track(1, 30,
                            {{0, 100, 50, 0},      // NOSE
                             {7, 120, 60, 0},      // LEFT_EAR
                             {8, 80, 60, 0},       // RIGHT_EAR
                             {11, 140, 100, 0},    // LEFT_SHOULDER
                             {12, 60, 100, 0},     // RIGHT_SHOULDER
                             {13, 160, 150, 0},    // LEFT_ELBOW
                             {16, 40, 200, 0},     // RIGHT_WRIST
                             {18, 30, 210, 0},     // RIGHT_PINKY
                             {22, 35, 205, 0},     // RIGHT_THUMB
                             {23, 120, 200, 0},    // LEFT_HIP
                             {24, 80, 200, 0},     // RIGHT_HIP
                             {25, 120, 300, 0},    // LEFT_KNEE
                             {27, 120, 400, -5},   // LEFT_ANKLE  (z -5 -> model z 2)
                             {31, 120, 420, -10}}  // LEFT_FOOT_INDEX (model z 4)
    );
    play->FlushData(track);
    play->isDancing = true;
    play->Step();
    EXPECT_EQ(play->facingSign, 1);
    const Vector3 midHip{-100, -200, 0}, midShoulder{-100, -100, 0};
    const Vector3 abdomen = ((midHip + midShoulder) / 2 + midHip) / 2 + Vector3{0, 0, 30};
    struct Row {
        PI joint;
        Vector3 target;
    };
    const std::vector<Row> rows = {
        {PI::NOSE, {-100, -50, 0}},
        {PI::LEFT_SHOULDER, {-140, -100, 0}},
        {PI::LEFT_ELBOW, {-160, -150, 20}},
        {PI::RIGHT_WRIST, {-40, -200, 20}},
        {PI::RIGHT_THUMB, {-35, -205, 20}},
        {PI::RIGHT_MIDDLE,
         (Vector3{-35, -205, 20} + Vector3{-30, -210, 0} + Vector3{0, 0, 20}) / 2},
        {PI::LEFT_MIDDLE, {0, 0, 20}},  // thumb and pinky missing: (thumb offset + arm offset) / 2
        {PI::LEFT_KNEE, {-120, -300, -10}},
        {PI::RIGHT_KNEE, {0, 0, -10}},
        {PI::LEFT_ANKLE, {-120, -400, 2}},
        {PI::LEFT_FOOT_INDEX, {-120, -425, 4}},
        {PI::RIGHT_FOOT_INDEX, {0, -5, 0}},
        {PI::ABDOMENUPPER, abdomen},
        {PI::SPINE, abdomen},
        {PI::HIPS, (midHip + abdomen) / 2},
        {PI::NECK, midShoulder},
        // The nose projected on the line from the neck to the ears' middle (-100, -60).
        {PI::HEAD, {-100, -50, 0}},
        {PI::LEFT_EYE, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(engine::EnumName(r.joint));
        const Vector3 got = J(r.joint).Now3D;
        EXPECT_NEAR(got.x, r.target.x, 1e-3);
        EXPECT_NEAR(got.y, r.target.y, 1e-3);
        EXPECT_NEAR(got.z, r.target.z, 1e-3);
    }
}

TEST_F(PlaybackTest, AFrameWithoutLandmarksGivesOnlyTheOffsetsAndNoNaNReachesTheBones) {
    play->belowvalue = 20;
    play->kneevalue = 10;
    play->bodyforward = 30;
    play->FootIndexDownFloat = 5;
    DanceData track = Track(2, 30, {});
    ASSERT_TRUE(play->FlushData(track));
    play->ShowDance();
    for (int i = 0; i < 5; ++i) rt.Step(1.0f / 30);
    EXPECT_EQ(play->facingSign, -1);  // equal depths: not greater
    EXPECT_EQ(J(PI::RIGHT_ELBOW).Now3D, Vector3(0, 0, -20));
    EXPECT_EQ(J(PI::LEFT_KNEE).Now3D, Vector3(0, 0, 10));
    EXPECT_EQ(J(PI::NOSE).Now3D, Vector3());
    for (const JointPoint& j : *play->jointPoints) {
        EXPECT_TRUE(Finite(j.Pos3D));
        if (j.Transform) {
            EXPECT_TRUE(Finite(j.Transform->transform().rotation()));
            EXPECT_TRUE(Finite(j.Transform->transform().position()));
        }
    }
}

TEST_F(PlaybackTest, TheRootFollowsTheHipsSlowlyInsideItsBoxAndNeverInDepth) {
    // Hips far to one side and high: the model may only creep toward them.
    DanceData track = Track(200, 60, {{23, -30000, -30000, 400}, {24, -30000, -30000, 400}});
    ASSERT_TRUE(play->FlushData(track));
    play->UseLowPassFilter = true;
    play->ShowDance();
    engine::Object* root = model->root();
    ASSERT_NE(root, nullptr);
    const Vector3 start = model->StartPos;
    Vector3 last = root->transform().position();
    for (int i = 0; i < 150; ++i) {
        rt.Step(1.0f / 60);
        const Vector3 p = root->transform().position();
        EXPECT_LE(std::fabs(p.x - last.x), 0.015f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - last.y), 0.015f + 1e-5f);
        EXPECT_LE(std::fabs(p.x - start.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - start.y), 1.0f + 1e-5f);
        EXPECT_EQ(p.z, 0);
        last = p;
    }
    EXPECT_NEAR(last.x, start.x + 0.2f, 1e-4);  // it got to the edge of its box
}

// The rig is posed by steps worked out once for it; a rig that changes while a track
// plays (a bone moved to another parent, a bone taken away) is posed as one that had
// been that way from the start: a few frames on, every bone is turned the same to the
// bit as in a twin room changed before its first frame.
TEST_F(PlaybackTest, ARigChangedWhileDancingIsPosedAsIfItHadAlwaysBeenSo) {
    struct Case {
        const char* name;
        void (*change)(engine::Runtime&, engine::HumanoidRig&);
    };
    using engine::HumanBodyBones;
    const Case cases[] = {
        {"a lower leg hung from the hips",
         [](engine::Runtime&, engine::HumanoidRig& rig) {
             rig.GetBoneTransform(HumanBodyBones::LeftLowerLeg)
                 ->SetParent(rig.GetBoneTransform(HumanBodyBones::Hips));
         }},
        {"a lower arm and its hand taken away",
         [](engine::Runtime& rt, engine::HumanoidRig& rig) {
             rt.DestroyImmediate(rig.GetBoneTransform(HumanBodyBones::RightLowerArm));
         }},
    };
    DanceData track = Track(60, 30,
                            {{11, 140, 100, 1},
                             {12, 60, 100, -1},
                             {13, 160, 150, 2},
                             {14, 40, 150, 0},
                             {15, 170, 200, 3},
                             {16, 30, 200, 1},
                             {23, 120, 200, 0},
                             {24, 80, 200, 2},
                             {25, 125, 300, -2},
                             {26, 75, 300, 1},
                             {27, 120, 400, -5},
                             {28, 80, 400, -3}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime run;
        struct Room {
            UpdateModlePos* play;
            engine::HumanoidRig* rig;
        };
        auto open = [&run, &track] {
            auto* m = run.Instantiate("DanceRoomManager")->GetComponent<DanceRoomManager>();
            UpdateModlePos* p = m->updateModlePos.get();
            p->InitGroup();
            EXPECT_TRUE(p->FlushData(track));
            p->ShowDance();
            return Room{p, p->vNectModel->ModelObject->GetComponent<engine::HumanoidRig>()};
        };
        Room early = open(), late = open();
        c.change(run, *early.rig);
        for (int i = 0; i < 10; ++i) run.Step(1.0f / 60);
        c.change(run, *late.rig);
        for (int i = 0; i < 10; ++i) run.Step(1.0f / 60);
        for (size_t i = 0; i < early.play->jointPoints->size(); ++i) {
            const JointPoint& a = (*early.play->jointPoints)[i];
            const JointPoint& b = (*late.play->jointPoints)[i];
            SCOPED_TRACE(engine::EnumName(static_cast<PI>(i)));
            ASSERT_EQ(a.Transform == nullptr, b.Transform == nullptr);
            if (!a.Transform) continue;
            EXPECT_EQ(a.Transform->transform().localRotation,
                      b.Transform->transform().localRotation);
            EXPECT_TRUE(Finite(a.Transform->transform().rotation()));
        }
    }
}

}  // namespace
