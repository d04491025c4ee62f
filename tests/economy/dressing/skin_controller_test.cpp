// Dressing her model: parts grafted onto her skeleton by bone name, the accessory
// under its attach point, the body editor's blend shapes and tints, and loads that
// finish after the choice moved on dropped without touching the newer part.
#include <gtest/gtest.h>

#include "economy/dressing/avatar_tool.h"
#include "platform/engine/core/log.h"
#include "platform/engine/scene/model.h"
#include "tests/economy/skin_fixture.h"

namespace {

using Dressing = SkinFixture;

// An empty handle gives -1, which no blend shape here is expected to have, so a missing renderer
// shows up as a failed comparison and not as a crash.
float Weight(const engine::Handle<engine::SkinnedMeshRenderer>& r, const std::string& shape) {
    return r.get() ? r->WeightOf(shape) : -1;
}

TEST_F(Dressing, SheStartsInTheStoredLookWithHerPartsOnHerOwnSkeleton) {
    EXPECT_EQ(MeshOf(dresser->hair), "Hair0");
    EXPECT_EQ(MeshOf(dresser->clothes), "Clothes0");
    EXPECT_EQ(MeshOf(dresser->pants), "Skirt0");
    // The stored look is a dress with a skirt, so the two-piece's object is switched off.
    EXPECT_FALSE(dresser->bikiniA->activeSelf());
    EXPECT_EQ(MeshOf(dresser->shoes), "Shoes0");
    // Every bone of a grafted part is a node of her model, not of the loaded copy.
    auto* hair = dresser->hairRenderer.get();
    ASSERT_EQ(hair->bones.size(), 2u);
    for (auto& b : hair->bones) {
        ASSERT_TRUE(b);
        // The objects are compared, not just their names: bones still pointing into the loaded
        // copy would have the right names but would not move with her.
        EXPECT_EQ(engine::FindDeep(role->gameObject(), b->name()), b.get());
    }
    // The order counts as well, because a skinned mesh refers to its bones by index.
    EXPECT_EQ(hair->BoneNames(), (std::vector<std::string>{"HeadBone_M", "Neck_M"}));
}

TEST_F(Dressing, EachSingleChangeLoadsItsPartsAndTheSkirtFollowsTheChoiceAtOnce) {
    skins->UpdateClothes(1);  // a dress without a skirt
    EXPECT_FALSE(dresser->pants->activeSelf()) << "off before anything arrives";
    // A load arrives when Complete names its path, so the checks between a choice and its Complete
    // see her halfway through the change.
    Complete({"Skins/Clothes/Clothes1"});
    EXPECT_EQ(MeshOf(dresser->clothes), "Clothes1");
    skins->UpdateClothes(2);  // with a skirt again: shown before its mesh comes
    EXPECT_TRUE(dresser->pants->activeSelf());
    // The skirt object is on again but still carries the mesh it had before; Skirt2 replaces it
    // when its load arrives.
    EXPECT_EQ(MeshOf(dresser->pants), "Skirt0");
    Complete({"Skins/Clothes/Clothes2", "Skins/Pants/Skirt2"});
    EXPECT_EQ(MeshOf(dresser->pants), "Skirt2");
    skins->UpdateClothes(3);  // a two-piece: no dress, no skirt
    Complete({"Skins/Bikini/BikiniA3", "Skins/Bikini/BikiniB3"});
    EXPECT_FALSE(dresser->clothes->activeSelf());
    EXPECT_FALSE(dresser->pants->activeSelf());
    EXPECT_EQ(MeshOf(dresser->bikiniA), "BikiniA3");
    EXPECT_EQ(MeshOf(dresser->bikiniB), "BikiniB3");
    // Two kinds are on their way together here, and neither choice may cancel the other.
    skins->UpdateShoes(3);
    skins->UpdateHair(4);
    Complete({"Skins/Shoes/Shoes3", "Skins/Hair/Hair4"});
    EXPECT_EQ(MeshOf(dresser->shoes), "Shoes3");
    EXPECT_EQ(MeshOf(dresser->hair), "Hair4");
}

// For each kind: A then B chosen quickly, A's load arriving last.
struct Race {
    SkinTypeEnum kind;
    int a, b;
    const char* pathA;
    const char* pathB;
    // A pointer to member, so the table can name a part without an instance; the loop applies it
    // to dresser.
    engine::Handle<engine::Object> SkinController::*part;
    const char* meshB;
};

TEST_F(Dressing, ALoadThatFinishesAfterANewerChoiceIsDropped) {
    const Race races[] = {
        {SkinTypeEnum::Hair, 1, 2, "Skins/Hair/Hair1", "Skins/Hair/Hair2", &SkinController::hair,
         "Hair2"},
        {SkinTypeEnum::Clothes, 4, 5, "Skins/Clothes/Clothes4", "Skins/Clothes/Clothes5",
         &SkinController::clothes, "Clothes5"},
        {SkinTypeEnum::Shoes, 1, 2, "Skins/Shoes/Shoes1", "Skins/Shoes/Shoes2",
         &SkinController::shoes, "Shoes2"},
    };
    for (const Race& r : races) {
        SCOPED_TRACE(engine::EnumName(r.kind));
        skins->UpdateSkin(r.kind, r.a);
        skins->UpdateSkin(r.kind, r.b);
        // The newer load lands first and the older one after it. A controller that applied
        // whatever arrived last would end up with A's mesh.
        Complete({r.pathB});
        Complete({r.pathA});
        // Finishes anything still pending, so a leftover load can't change the part after the
        // check.
        rt.resources().CompleteAll();
        EXPECT_EQ(MeshOf(dresser->*r.part), r.meshB);
    }
    // The body values are on the newer dress.
    skins->OnValueUpdate(SkinEditorType::Waist, 80);
    EXPECT_EQ(Weight(dresser->clothesRenderer, "blendShape12.Veyla_dress_Waist_big"), 60);
}

TEST_F(Dressing, AnAccessoryHangsUnderItsPointAndALateOlderOneNeverTakesItOff) {
    skins->UpdateAccessory(1);
    skins->UpdateAccessory(2);
    Complete({"Skins/Accessory/Accessory2"});
    // A frame runs before the children are counted, so a removal that takes effect only at the end
    // of a frame is counted too.
    Frame();
    Complete({"Skins/Accessory/Accessory1"});
    Frame();
    engine::Object* point = dresser->accessory.get();
    ASSERT_EQ(point->children().size(), 1u);
    engine::Object* worn = point->children().front();
    EXPECT_EQ(worn->name(), "Accessory2");
    // Zero offset and unit scale mean that the attach point alone decides where the accessory sits
    // and how large it is.
    EXPECT_EQ(worn->transform().localPosition, engine::Vector3::zero());
    EXPECT_EQ(worn->transform().localScale, engine::Vector3::one());
    EXPECT_EQ(worn->layer, 0);
    // Id 0 has no model: the accessory comes off at once, nothing is loaded.
    skins->UpdateAccessory(0);
    EXPECT_TRUE(rt.resources().PendingLoads().empty());
    Frame();
    EXPECT_TRUE(point->children().empty());
}

TEST_F(Dressing, AMissingPartModelIsAnErrorAndLeavesHerAsSheWas) {
    auto item = skins->GetDataItem(SkinTypeEnum::Hair, 3);
    // This is the record the dresser reads, so the broken path reaches UpdateHair. The real one is
    // kept and put back at the end.
    const std::string kept = item->skinPath;
    item->skinPath = "Skins/Hair/NoSuchHair";
    engine::LogCapture log;
    skins->UpdateHair(3);
    // Also finishes the load that finds nothing, which is when the error is logged and the old
    // hair has to stay.
    rt.resources().CompleteAll();
    EXPECT_TRUE(log.Contains("no part model at \"Skins/Hair/NoSuchHair\""));
    EXPECT_EQ(MeshOf(dresser->hair), "Hair0");
    // An id the catalogue lacks is recorded but changes nothing on her.
    skins->UpdateShoes(77);
    EXPECT_TRUE(rt.resources().PendingLoads().empty());
    EXPECT_EQ(MeshOf(dresser->shoes), "Shoes0");
    item->skinPath = kept;
}

// One editor value and the weights it must leave behind. The cases run in order on the same model,
// so a 0 also proves that an earlier weight was cleared: Face 75 sets Face_Big to 50, and Face 20
// has to bring it back to 0.
struct ShapeCase {
    SkinEditorType type;
    float value;
    std::vector<std::pair<const char*, float>> weights;  // on the face, body, dress, skirt...
};

TEST_F(Dressing, EditorValuesDriveTheirBlendShapesTwoSidedAroundFifty) {
    // Two-sided values are twice their distance from 50: Face 75 gives 25 * 2 = 50 on Big, Face 20
    // gives 30 * 2 = 60 on Small, and 50 leaves both at 0. Nose has one shape and takes its value
    // as it is, so 30 stays 30.
    const ShapeCase cases[] = {
        {SkinEditorType::Face, 75, {{"blendShape2.Face_Big", 50}, {"blendShape2.Face_Small", 0}}},
        {SkinEditorType::Face, 20, {{"blendShape2.Face_Big", 0}, {"blendShape2.Face_Small", 60}}},
        {SkinEditorType::Face, 50, {{"blendShape2.Face_Big", 0}, {"blendShape2.Face_Small", 0}}},
        {SkinEditorType::Nose, 30, {{"blendShape2.Face_Nose", 30}}},
        {SkinEditorType::Waist,
         80,
         {{"blendShape9.Veyla_Waist_big", 60},
          {"blendShape12.Veyla_dress_Waist_big", 60},
          {"blendShape14.Veyla_skirt_Waist_big", 60},
          {"blendShape13.BikiniB1_Waist_big", 60},
          {"blendShape10.BikiniAF1_Waist_big", 60},
          {"blendShape9.Veyla_Waist_small", 0},
          {"blendShape12.Veyla_dress_Waist_small", 0},
          {"blendShape14.Veyla_skirt_Waist_small", 0}}},
        {SkinEditorType::Waist,
         10,
         {{"blendShape9.Veyla_Waist_small", 80},
          {"blendShape12.Veyla_dress_Waist_small", 80},
          {"blendShape14.Veyla_skirt_Waist_small", 80},
          {"blendShape9.Veyla_Waist_big", 0},
          {"blendShape13.BikiniB1_Waist_big", 0},
          {"blendShape10.BikiniAF1_Waist_big", 0}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + " " + std::to_string(c.value));
        skins->OnValueUpdate(c.type, c.value);
        for (auto& [shape, w] : c.weights) {
            // Stays -1 when no renderer has the shape, which matches no expected weight, so a
            // misspelt or lost shape fails.
            float found = -1;
            // The two-piece's renderers are searched too: bikiniA is switched off in the starting
            // look, yet its waist has to follow, so that it fits when she changes into it.
            for (auto* h :
                 {&dresser->skin_face, &dresser->bodyRenderer, &dresser->clothesRenderer,
                  &dresser->pantsRenderer, &dresser->bikiniARenderer, &dresser->bikiniBRenderer})
                if ((*h)->GetBlendShapeIndex(shape) >= 0) found = (*h)->WeightOf(shape);
            EXPECT_EQ(found, w) << shape;
        }
    }
    // 10 is the value of the last case; adding a case for the waist after it changes this number.
    EXPECT_EQ(skins->roleSkin->editor_waist, 10) << "the shared record holds the value";
}

TEST_F(Dressing, TintsGoToTheirRenderersOwnMaterialsAndHairColourOutlivesALoad) {
    const engine::Color pink{1, 0.5f, 0.5f, 1}, blue{0.2f, 0.3f, 1, 1};
    skins->OnColorUpdate(SkinEditorType::BodyColor, pink);
    // One body colour has to reach two renderers, body and face, or her head would differ from the
    // rest of her.
    EXPECT_EQ(dresser->bodyRenderer->material()->GetColor("_Color"), pink);
    EXPECT_EQ(dresser->skin_face->material()->GetColor("_Color"), pink);
    EXPECT_NE(dresser->bodyRenderer->sharedMaterials().front()->GetColor("_Color"), pink)
        << "the shared material stays as made";
    skins->UpdateHair(5);
    // Hair5 has not arrived yet, so the colour is given while the old hair is still on. It must be
    // found on the renderer after the new part is grafted, not lost with the old one.
    skins->OnColorUpdate(SkinEditorType::HairColor, blue);  // while the hair is on its way
    Complete({"Skins/Hair/Hair5"});
    EXPECT_EQ(MeshOf(dresser->hair), "Hair5");
    EXPECT_EQ(dresser->hairRenderer->material()->GetColor("_Color"), blue);
}

TEST_F(Dressing, ABoneWithoutANamesakeKeepsItsSlotSoTheOthersDoNotShift) {
    // A part made by hand with its bones in the order Neck_M, Tail_X, HeadBone_M. Her own hair
    // lists HeadBone_M first, so the result shows whether the order of the new part is taken over.
    engine::Object* part = rt.CreateObject("Part");
    engine::Object* a = rt.CreateObject("Neck_M", part);
    engine::Object* stray = rt.CreateObject("Tail_X", part);
    engine::Object* b = rt.CreateObject("HeadBone_M", part);
    auto* from = part->AddComponent<engine::SkinnedMeshRenderer>();
    // The mesh needs no geometry; its name is enough to recognise it on the target.
    auto tailed = std::make_shared<engine::Mesh>();
    tailed->name = "Tailed";
    from->SetSharedMesh(tailed);
    from->bones = {engine::MakeHandle(a), engine::MakeHandle(stray), engine::MakeHandle(b)};
    engine::LogCapture log;
    // Her object is where the bones are looked up by name, the hair object receives the mesh, and
    // the part is the source.
    AvatarTool::ChangeAvatar(role->gameObject(), *dresser->hair, *part);
    auto* to = dresser->hairRenderer.get();
    EXPECT_EQ(to->sharedMesh()->name, "Tailed");
    // Dropping the unknown bone would move HeadBone_M from slot 2 to slot 1, and vertices weighted
    // to index 2 would lose their bone.
    ASSERT_EQ(to->bones.size(), 3u);
    EXPECT_EQ(to->bones[0]->name(), "Neck_M");
    // The slot without a match is filled with the renderer's root bone, so it still holds a valid
    // bone.
    EXPECT_EQ(to->bones[1].get(), to->rootBone.get());
    EXPECT_EQ(to->bones[2]->name(), "HeadBone_M");
    EXPECT_TRUE(log.Contains("no bone named \"Tail_X\""));
}

TEST_F(Dressing, TheModelsClipEventsReachHer) {
    int starts = 0;
    role->OnAnimationStart.Add(this, [&] { ++starts; });
    // Fired by name on the Animator, as a clip would do it. The count must be exactly 1, so a
    // relay hooked up twice fails as well.
    role->gameObject().GetComponent<engine::Animator>()->FireEvent("OnAnimationStart");
    EXPECT_EQ(starts, 1);
}

}  // namespace
