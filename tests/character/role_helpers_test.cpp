/*
 * Exercises her small helper components and her stored skin record apart from the rest of the app.
 * Most tests build a bare engine runtime, put an input in place (an accelerometer reading, a
 * screen size, a target's position), step the runtime by hand and read the outcome from the
 * object, the event bus or the log. The record tests keep their preference store outside the
 * runtime, so a second runtime over the same store behaves like a restart.
 */
#include "character/role_helpers.h"

#include <gtest/gtest.h>

#include "character/model/role_skin_data.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/accelerometer.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"

namespace {

// One frame at sixty a second, so Frames(60, y) covers one second and Frames(30, y) half of one.
constexpr float kDt = 1.0f / 60.0f;

class ShakeDetection : public ::testing::Test {
  protected:
    ShakeDetection() {
        MLog::SetLogger(true, true, true);
        // The reading is zero before the component exists and takes its first step, so detection
        // starts from rest.
        engine::Accelerometer::Set({0, 0, 0});
        rt.CreateObject("Role")->AddComponent<ShakePhoneUtil>();
        // Each shake is kept with the runtime's time at which it was sent, so the tests can check
        // the delay as well as the number of events.
        EventManager::On(RoleEvent::Shake, EventCallBack<int>([this](int id) {
                             shakes.push_back({rt.time().time, id});
                         }));
        rt.Step(kDt);
    }
    // The reading is put in place before each step, so every step sees it. Only y changes between
    // calls; repeating one value means the phone is held still.
    void Frames(int n, float y) {
        for (int i = 0; i < n; ++i) {
            engine::Accelerometer::Set({0, y, 0});
            rt.Step(kDt);
        }
    }
    engine::Runtime rt;
    struct Shake {
        double at;
        int id;
    };
    std::vector<Shake> shakes;
};

TEST_F(ShakeDetection, AJumpAboveThreeQuartersOfAGFiresOnceHalfASecondLater) {
    struct Case {
        float jump;
        int events;
    };
    // The limit itself is not enough: a change of 0.75 sends nothing, while 0.76 sends one event.
    for (Case c : {Case{0.75f, 0}, Case{0.76f, 1}}) {
        shakes.clear();
        engine::LogCapture log;
        // One frame at zero makes the change in the next frame exactly c.jump.
        Frames(1, 0);
        // The jump is first seen by the coming step, so its time is one step ahead of the current
        // one.
        double jumpAt = rt.time().time + kDt;
        Frames(1, c.jump);
        // A full second, twice the expected delay, leaves room for a wrong second event to show up
        // in the count.
        Frames(60, c.jump);  // holding still at the new reading
        ASSERT_EQ(static_cast<int>(shakes.size()), c.events) << c.jump;
        if (c.events) {
            EXPECT_NEAR(shakes[0].at - jumpAt, 0.5, 2 * kDt);
            EXPECT_EQ(shakes[0].id, 9999);
            EXPECT_TRUE(log.Contains("摇晃手机结束"));
        }
        Frames(1, 0);
    }
}

TEST_F(ShakeDetection, ThreeSecondsOfShakingSendOneEventAfterItEnds) {
    double start = rt.time().time;
    // Every swing changes y by 1.5, twice the limit, so the shaking never pauses long enough for
    // the half second to run out.
    for (int i = 0; i < 90; ++i) {  // 3 s: up and down every frame
        Frames(1, 1.0f);
        Frames(1, -0.5f);
    }
    double end = rt.time().time;
    EXPECT_TRUE(shakes.empty());
    Frames(60, -0.5f);
    ASSERT_EQ(shakes.size(), 1u);
    // The wait counts from the last swing and not the first: with the shaking over at about 3 s,
    // the event must fall between about 3.4 and 3.6 s.
    EXPECT_GT(shakes[0].at, end + 0.4);
    EXPECT_LT(shakes[0].at - start, 3.0 + 0.6);
}

TEST(EyeBlink, ClosesAndOpensInFiftyMillisecondStepsEveryThreeToFourSeconds) {
    engine::Runtime rt;
    engine::Object* face = rt.CreateObject("Face");
    auto* mesh = face->AddComponent<engine::BlendShapeMesh>();
    // Seven shapes are added because the blink writes to index 6, the last of them.
    for (int i = 0; i < 7; ++i) mesh->AddBlendShape("shape" + std::to_string(i));
    auto* eyes = face->AddComponent<EyeToolUtil>();
    eyes->Face = engine::MakeHandle(mesh);

    // Record every weight put on shape 6 with its time.
    std::vector<std::pair<double, float>> weights;
    // Writes are noticed by the mesh's counter and not by its value, so a write that repeats the
    // old weight is recorded too. With 0.01 s steps against 0.05 s between weights, each write
    // gets its own entry.
    long long seen = 0;
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.01) {
            rt.Step(0.01f);
            if (mesh->setCount() != seen) {
                seen = mesh->setCount();
                weights.push_back({rt.time().time, mesh->GetBlendShapeWeight(6)});
            }
        }
    };
    eyes->ToBlink();
    // A blink with its pause lasts at most about 4.25 s, so 12 s holds at least the two whole
    // blinks, ten weights, that are checked below.
    run(12);
    ASSERT_GE(weights.size(), 10u);
    // Each blink shows 100, 75, 50, 25, 0 at 0.05 s steps.
    for (size_t i = 0; i + 5 <= 10; i += 5) {
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(weights[i + k].second, EyeToolUtil::blinkWeights[k]);
        // The tolerance is just over one 0.01 s step, since a weight can only appear on a step.
        for (int k = 1; k < 5; ++k)
            EXPECT_NEAR(weights[i + k].first - weights[i + k - 1].first, 0.05, 0.011);
    }
    // The pause after a blink's last step is a whole 3 or 4 s.
    for (size_t i = 5; i < weights.size(); i += 5) {
        // The last weight is also held for its 0.05 s before the pause begins. A gap of 3.05 s
        // between two blinks is therefore a pause of 3 s.
        double pause = weights[i].first - weights[i - 1].first - 0.05;
        EXPECT_TRUE(std::abs(pause - 3) < 0.035 || std::abs(pause - 4) < 0.035) << pause;
    }

    // Switching off puts the open weight on; switching on blinks at once.
    size_t before = weights.size();
    // The open weight is written during the call itself: it is checked with no step in between.
    eyes->SetEnable(false);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(6), 0);
    // Ten seconds is longer than the longest pause, so a blink still waiting to run would add to
    // the count.
    run(10);
    EXPECT_EQ(weights.size(), before + 1);  // only the open weight
    eyes->SetEnable(true);
    // Three steps stay under 0.05 s, so the mesh still holds the first weight of the new blink.
    run(0.03);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(6), 100);
}

TEST(ShadowFollow, KeepsItsGroundOffsetToTheTargetAtTheSharedHeight) {
    engine::Runtime rt;
    engine::Object* target = rt.CreateObject("Role");
    engine::Object* shadow = rt.CreateObject("Shadow");
    shadow->transform().localPosition = {0.1f, 0.0f, 0.2f};
    auto* follow = shadow->AddComponent<ShadowFollowUtil>();
    follow->target = engine::MakeHandle(target);
    follow->offsetAll = {0, 0.01f, 0};
    // This step runs while the target is still at the origin, which makes the shadow's starting
    // place, 0.1 in x and 0.2 in z, the offset it keeps.
    rt.Step(kDt);
    // The target's height of 5 must not reach the shadow. x is 1 + 0.1 = 1.1, z is -2 + 0.2 =
    // -1.8, and y is the shared 0.5 plus the 0.01 of offsetAll.
    target->transform().localPosition = {1, 5, -2};
    ShadowFollowUtil::posY = 0.5f;
    rt.Step(kDt);
    engine::Vector3 p = shadow->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.1f);
    EXPECT_FLOAT_EQ(p.y, 0.51f);
    EXPECT_FLOAT_EQ(p.z, -1.8f);
}

TEST(RoleRender, TheCharactersManagerKeepsHerRenderImageSquareAndAsWideAsTheScreen) {
    engine::Runtime rt;
    engine::Object* manager = rt.Instantiate("RoleManager");
    ASSERT_NE(manager, nullptr);
    auto* render = manager->GetComponentInChildren<RoleRenderUtil>();
    ASSERT_NE(render, nullptr) << "the template carries the render image";
    engine::RectTransform* image = render->image.get();
    ASSERT_NE(image, nullptr);
    // Only the width counts: 720 by 2400 must give an image of 720 by 720.
    for (int width : {720, 1080}) {
        engine::Screen::SetSize(width, 2400);
        rt.Step(kDt);
        EXPECT_EQ(image->size(), (engine::Vector2{float(width), float(width)})) << width;
    }
    // Stretched anchors are kept: the size still comes out square.
    image->SetAnchors({0, 0}, {1, 1});
    engine::Screen::SetSize(900, 2000);
    rt.Step(kDt);
    EXPECT_EQ(image->size(), (engine::Vector2{900, 900}));
    EXPECT_EQ(image->anchorMax(), (engine::Vector2{1, 1}));
    // The screen size is set through a static call and not on this runtime, so the test ends by
    // putting 1080 by 2400 back.
    engine::Screen::SetSize(1080, 2400);
}

TEST(RoleSkinRecord, FirstStartDefaultsAndStoredKeysSurviveARestart) {
    auto store = std::make_shared<engine::MemoryPrefStore>();
    engine::Runtime::Options o;
    o.prefs = store;
    {
        engine::Runtime rt(o);
        RoleSkinData d;
        // A new record is empty, its colours transparent black, until ReadData fills in stored
        // values or defaults.
        EXPECT_EQ(d.hairColor, (engine::Color{0, 0, 0, 0}));
        d.ReadData();
        EXPECT_EQ(d.hair + d.clothes + d.shoes + d.accessory + d.danceAnim + d.pet + d.background,
                  0);
        EXPECT_EQ(d.hairColor, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(d.bodyColor, (engine::Color{1, 0.91f, 0.91f, 1}));
        EXPECT_NEAR(d.eyeColor.r, 0.5529412f, 1e-6);
        EXPECT_NEAR(d.eyeColor.g, 0.9098039f, 1e-6);
        EXPECT_NEAR(d.eyeColor.b, 0.8588235f, 1e-6);
        EXPECT_EQ(d.eyeColor.a, 1);
        float sliders[] = {d.editor_face,  d.editor_nose,  d.editor_ears,
                           d.editor_chest, d.editor_waist, d.editor_butt};
        float expected[] = {50, 0, 0, 100, 50, 50};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(sliders[i], expected[i]);
        EXPECT_EQ(store->Keys().size(), 0u);  // reading stores nothing

        d.hair = 3;
        d.pet = 2;
        d.background = 17;
        d.SetEdtorColor(SkinEditorType::HairColor, {0.2f, 0.4f, 0.6f, 0.25f});
        d.SetEditorValue(SkinEditorType::Chest, 80);
        d.SetEditorValue(SkinEditorType::HairColor, 5);  // not a slider: ignored
        // Saving goes by group: hair, pet and the editor values are written here, while background
        // and danceAnim stay in memory and must be missing from the store afterwards.
        d.SaveHair();
        d.SavePet();
        d.SaveEditorData();
        d.danceAnim = 3;  // changed but never saved
        rt.Step(kDt);
    }
    EXPECT_EQ(store->GetInt("role_skin_hair", -1), 3);
    EXPECT_EQ(store->GetInt("role_skin_pet", -1), 2);
    EXPECT_FALSE(store->HasKey("role_skin_background"));
    EXPECT_FALSE(store->HasKey("role_skin_danceAnim"));
    // A colour is stored as separate numbers: the key ending in Y holds green, 0.4. No W key is
    // written, so the alpha of 0.25 is lost.
    EXPECT_FLOAT_EQ(store->GetFloat("role_skin_editor_hairColorVector3Y", 0), 0.4f);
    EXPECT_FALSE(store->HasKey("role_skin_editor_hairColorVector3W"));
    EXPECT_FLOAT_EQ(store->GetFloat("role_skin_editor_chest", 0), 80);
    {
        engine::Runtime rt(o);
        RoleSkinData d;
        d.ReadData();
        EXPECT_EQ(d.hair, 3);
        EXPECT_EQ(d.pet, 2);
        // The 17 set before the restart was never saved, so the default comes back.
        EXPECT_EQ(d.background, 0);
        EXPECT_EQ(d.danceAnim, 0);
        EXPECT_EQ(d.hairColor, (engine::Color{0.2f, 0.4f, 0.6f, 1}));  // alpha comes back as 1
        EXPECT_EQ(d.editor_chest, 80);
        EXPECT_EQ(d.editor_face, 50);
    }
}

TEST(RoleSkinRecord, LookupsByKindAndEditorType) {
    RoleSkinData d;
    d.hair = 1, d.clothes = 2, d.shoes = 3, d.background = 4, d.accessory = 5, d.pet = 7,
    d.danceAnim = 8;
    // Each kind with an id of its own has a different number here, so two swapped fields would
    // show. The last three kinds have no id in the record and give 0.
    std::pair<SkinTypeEnum, int> ids[] = {
        {SkinTypeEnum::Hair, 1},       {SkinTypeEnum::Clothes, 2},
        {SkinTypeEnum::Shoes, 3},      {SkinTypeEnum::BackgroundNew, 4},
        {SkinTypeEnum::Accessory, 5},  {SkinTypeEnum::Pet, 7},
        {SkinTypeEnum::DanceAnim, 8},  {SkinTypeEnum::Food, 0},
        {SkinTypeEnum::HeadEditor, 0}, {SkinTypeEnum::Animation, 0}};
    for (auto [kind, id] : ids) EXPECT_EQ(d.GetSkinId(kind), id) << engine::EnumName(kind);
    // Types 1 to 6 are the sliders, and each gets its own value, 10 to 60, before any is read
    // back, so a write to the wrong slider is caught.
    for (int t = 1; t <= 6; ++t) d.SetEditorValue(static_cast<SkinEditorType>(t), t * 10.0f);
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(d.GetEditorValue(static_cast<SkinEditorType>(t)), t * 10.0f);
    // Asking for the wrong sort of value is harmless: a colour type has no slider value and gives
    // 0, and a slider type gives the all-zero colour.
    EXPECT_EQ(d.GetEditorValue(SkinEditorType::EyeColor), 0);
    d.SetEdtorColor(SkinEditorType::EyeColor, {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(d.GetEditorColor(SkinEditorType::EyeColor), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(d.GetEditorColor(SkinEditorType::Face), (engine::Color{0, 0, 0, 0}));
}

}  // namespace
