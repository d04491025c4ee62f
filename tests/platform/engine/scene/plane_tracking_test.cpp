// The surface-tracking stand-in, scenes by name, tags and the rotation maths the
// placement scenes lean on.
#include "platform/engine/scene/plane_tracking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/pose.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/tags.h"

namespace {

using engine::PlaneAlignment;
using engine::PlaneHit;
using engine::PlaneTracking;
using engine::Quaternion;
using engine::Vector3;

// Builds a surface centred on a point, w by d in size. The rotation comes from the alignment and
// yaw, so tests never spell out a quaternion for a floor or wall.
engine::TrackedPlane Plane(const char* id, PlaneAlignment a, Vector3 at, float w, float d,
                           float yaw = 0) {
    engine::TrackedPlane p;
    p.id = id;
    p.alignment = a;
    p.pose = {at, PlaneTracking::SurfaceRotation(a, yaw)};
    p.size = {w, d};
    return p;
}

TEST(PlaneTracking, ARayMeetsTheNearestSurfaceWithinItsExtent) {
    engine::Runtime rt;
    ASSERT_TRUE(PlaneTracking::Add(Plane("floor", PlaneAlignment::Horizontal, {0, 0, 0}, 4, 4)));
    ASSERT_TRUE(PlaneTracking::Add(Plane("table", PlaneAlignment::Horizontal, {1, 0.7f, 0}, 1, 1)));
    PlaneHit hit;
    // The table spans x from 0.5 to 1.5 at height 0.7, and the floor lies under it. A ray falling
    // from y = 2 at x = 1 meets the table after 1.3 and the floor after 2, so the nearer one wins
    // although the floor was added first.
    ASSERT_TRUE(PlaneTracking::Raycast({{1, 2, 0}, {0, -1, 0}}, &hit));
    EXPECT_EQ(hit.planeId, "table");
    EXPECT_NEAR(hit.pose.position.y, 0.7f, 1e-5f);
    // x = -1 is outside the table but within the floor, which reaches 2 each way from its centre.
    // That is also why x = 3 misses below.
    ASSERT_TRUE(PlaneTracking::Raycast({{-1, 2, 0}, {0, -1, 0}}, &hit));
    EXPECT_EQ(hit.planeId, "floor");
    EXPECT_FALSE(PlaneTracking::Raycast({{3, 2, 0}, {0, -1, 0}}, &hit));  // beyond the floor
    EXPECT_FALSE(PlaneTracking::Raycast({{0, 2, 0}, {0, 1, 0}}, &hit));   // pointing away
    EXPECT_FALSE(PlaneTracking::Raycast({{0, 2, 0}, {1, 0, 0}}, &hit));   // along it
    // Moved and removed.
    ASSERT_TRUE(PlaneTracking::Move("table", {{-1, 0.5f, 0}, Quaternion::identity()}));
    ASSERT_TRUE(PlaneTracking::Raycast({{-1, 2, 0}, {0, -1, 0}}, &hit));
    EXPECT_EQ(hit.planeId, "table");
    EXPECT_TRUE(PlaneTracking::Remove("table"));
    // Removing or moving an id that is no longer there reports false and does nothing else.
    EXPECT_FALSE(PlaneTracking::Remove("table"));
    EXPECT_FALSE(PlaneTracking::Move("table", {}));
    // A surface needs an id and a size above zero; Add refuses the others.
    EXPECT_FALSE(PlaneTracking::Add(Plane("", PlaneAlignment::Horizontal, {}, 1, 1)));
    EXPECT_FALSE(PlaneTracking::Add(Plane("flat", PlaneAlignment::Horizontal, {}, 0, 1)));
}

TEST(PlaneTracking, AWallFacesTheCameraAndAScreenPointFindsIt) {
    engine::Runtime rt;
    engine::Screen::SetSize(1080, 2400);
    auto* o = rt.CreateObject("cam");
    auto* cam = o->AddComponent<engine::Camera>();
    PlaneTracking::Add(Plane("wall", PlaneAlignment::Vertical, {0, 1, 3}, 4, 4));
    PlaneHit hit;
    // (540, 1200) is the middle of the 1080 by 2400 screen, so the ray runs straight along the
    // camera's forward axis.
    ASSERT_TRUE(PlaneTracking::Raycast(*cam, {540, 1200}, &hit));
    EXPECT_NEAR(hit.pose.position.z, 3, 1e-4f);
    // A surface's normal is the up axis of its pose, for walls as for floors. With yaw 0 a wall's
    // normal points along -z.
    Vector3 normal = hit.pose.rotation * Vector3::up();
    EXPECT_NEAR(normal.z, -1, 1e-5f);  // towards the camera
    // A fresh runtime starts with no surfaces.
    engine::Runtime next;
    EXPECT_TRUE(PlaneTracking::Planes().empty());
}

TEST(Pose, EulerAnglesComeBackInTheEnginesConventionWithin0To360) {
    struct Case {
        Vector3 euler;
    };
    // At a pitch of 270, yaw and roll turn about the same line, and many angle triples describe
    // one rotation. So the loop compares the rebuilt rotations rather than the angles.
    for (Case c : {Case{{0, 0, 0}}, Case{{30, 0, 0}}, Case{{0, 250, 0}}, Case{{0, 0, 359.6f}},
                   Case{{270, 45, 0}}, Case{{10, 20, 30}}, Case{{350, 190, 5}}}) {
        Vector3 e = engine::EulerAngles(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        Quaternion back = Quaternion::Euler(e.x, e.y, e.z);
        EXPECT_TRUE(engine::SameRotation(back, Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z)))
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0);
            // The upper bound is excluded: a full turn has to read as 0, never as 360.
            EXPECT_LT(v, 360);
        }
    }
    // Away from a vertical pitch the angles are unique, so here they can be compared directly.
    Vector3 e = engine::EulerAngles(Quaternion::Euler(10, 20, 30));
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
}

TEST(Pose, SlerpEndsAtItsTargetAndEqualityIsTheEnginesTolerance) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(engine::SameRotation(engine::Slerp(a, b, 1), b));
    EXPECT_TRUE(engine::SameRotation(engine::Slerp(a, b, 2), b));  // clamped
    EXPECT_NEAR(engine::EulerAngles(engine::Slerp(a, b, 0.5f)).y, 45, 1e-3f);
    // The tolerance lies between these two: a gap of about 0.000001 counts as the same point, one
    // of 0.0001 does not.
    EXPECT_TRUE(engine::SamePoint({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(engine::SamePoint({1, 2, 3}, {1, 2, 3.0001f}));
}

TEST(Scenes, ALoadReplacesTheLoadedSceneAndIndexZeroIsTheAppItself) {
    engine::Runtime rt;
    int built = 0;
    engine::SceneManager::Register({"TestA", 901, [&](engine::Object& root) {
                                        ++built;
                                        rt.CreateObject("a-child", &root)->tag = "Marker";
                                    }});
    engine::SceneManager::Register(
        {"TestB", 902, [&](engine::Object& root) { rt.CreateObject("b-child", &root); }});
    EXPECT_TRUE(engine::SceneManager::CanStreamedLevelBeLoaded("TestA"));
    EXPECT_FALSE(engine::SceneManager::CanStreamedLevelBeLoaded("Nowhere"));
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    auto* app = rt.CreateObject("AppThing");
    ASSERT_TRUE(engine::SceneManager::LoadScene("TestA"));
    // The scene is built inside LoadScene itself, before any Step, so its objects can be looked up
    // straight away.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 901);
    engine::Object* marker = engine::FindWithTag(rt, "Marker");
    ASSERT_NE(marker, nullptr);
    // The handle turns false once its object is destroyed. After the next load, marker itself may
    // point at nothing, so only the handle is tested.
    auto handle = marker->handle();
    ASSERT_TRUE(engine::SceneManager::LoadScene(902));
    rt.Step(0.016f);
    EXPECT_FALSE(handle);  // the replaced scene is gone
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "TestB");
    auto op = engine::SceneManager::LoadSceneAsync(0);
    // The asynchronous load finishes during a later Step, so a caller has to wait on isDone before
    // relying on the result.
    EXPECT_FALSE(op->isDone);
    rt.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 0);
    // Index 0 stands for no loaded scene, so there is no scene root, and callers must expect null.
    EXPECT_EQ(engine::SceneManager::activeSceneRoot(), nullptr);
    EXPECT_EQ(rt.Find("AppThing"), app);  // the app's own objects stay
}

TEST(Tags, OnlyActiveObjectsAreFoundDepthFirst) {
    engine::Runtime rt;
    auto* a = rt.CreateObject("a");
    auto* b = rt.CreateObject("b", a);
    auto* c = rt.CreateObject("c");
    b->tag = c->tag = "T";
    EXPECT_EQ(engine::FindWithTag(rt, "T"), b);
    EXPECT_EQ(engine::FindGameObjectsWithTag(rt, "T").size(), 2u);
    // b itself is still switched on, but its parent is not, which hides it from the search and
    // leaves c as the first match.
    a->SetActive(false);
    EXPECT_EQ(engine::FindWithTag(rt, "T"), c);
    EXPECT_EQ(engine::FindWithTag(rt, "None"), nullptr);
}

}  // namespace
