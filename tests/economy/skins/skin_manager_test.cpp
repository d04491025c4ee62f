// The skin manager: a change is written into the shared record, stored under its
// key and announced with its event; the stored look comes back on reset; the
// run-time catalogue is made once; random items skip the first entry where asked.
#include <gtest/gtest.h>

#include "framework/data/data_util.h"
#include "tests/economy/skin_fixture.h"

namespace {

using SkinManagerTest = SkinFixture;

// One expected effect of UpdateSkin. The event is spelled as the fixture's observer writes it,
// type.member(args), with the brackets left off when there are no arguments, so the background
// case is just RoleEvent.SetBackground.
struct ChangeCase {
    SkinTypeEnum kind;
    int id;
    const char* key;
    const char* event;
};

TEST_F(SkinManagerTest, AChangeIsRecordedStoredAndAnnounced) {
    const ChangeCase cases[] = {
        {SkinTypeEnum::Hair, 3, "role_skin_hair", "RoleEvent.SetHair(9999, 3)"},
        {SkinTypeEnum::Clothes, 2, "role_skin_clothes", "RoleEvent.SetClothes(9999, 2)"},
        {SkinTypeEnum::Shoes, 1, "role_skin_shoes", "RoleEvent.SetShoes(9999, 1)"},
        {SkinTypeEnum::BackgroundNew, 5, "role_skin_background", "RoleEvent.SetBackground"},
        {SkinTypeEnum::Accessory, 3, "role_skin_accessory", "RoleEvent.SetAccessory(9999, 3)"},
        {SkinTypeEnum::Pet, 2, "role_skin_pet", "RoleEvent.SetPet(9999, 2)"},
        {SkinTypeEnum::DanceAnim, 1, "role_skin_danceAnim", "RoleEvent.SetDanceAnim(9999, 1)"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared per case, since Sent searches the whole record and an earlier send could satisfy
        // it.
        sent.clear();
        skins->UpdateSkin(c.kind, c.id);
        EXPECT_EQ(skins->GetCurUseSkinId(c.kind), c.id);
        EXPECT_EQ(role->roleData->skinData->GetSkinId(c.kind), c.id) << "her record is the same";
        // The default of -1 is no id in the table above, so a key that was never written cannot
        // pass.
        EXPECT_EQ(DataUtil::GetInt(c.key, -1), c.id);
        EXPECT_TRUE(Sent(c.event));
    }
}

TEST_F(SkinManagerTest, KindsWithoutAChoiceChangeNothingStoreNothingSendNothing) {
    for (SkinTypeEnum k : {SkinTypeEnum::HeadEditor, SkinTypeEnum::BodyEditor, SkinTypeEnum::Food,
                           SkinTypeEnum::Animation}) {
        skins->UpdateSkin(k, 1);
        EXPECT_EQ(skins->GetCurUseSkinId(k), 0);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(SkinManagerTest, ResetPutsTheStoredLookBackAndSendsPetBackgroundThenSkin) {
    skins->OnValueUpdate(SkinEditorType::Chest, 60);
    skins->SaveEditorData();
    skins->OnValueUpdate(SkinEditorType::Chest, 20);  // shown, not stored
    skins->OnColorUpdate(SkinEditorType::EyeColor, {1, 0, 0, 1});
    EXPECT_TRUE(Sent("RoleEvent.SetEditorValue(9999, Chest, 20)"));
    // The three weights in this test fit twice the distance from 50, on the small shape below it
    // and on the big shape above it: 20 gives (50 - 20) * 2 = 60, 60 gives 20 and 70 gives 40.
    EXPECT_EQ(dresser->bodyRenderer->WeightOf("blendShape9.Veyla_Chest_small"), 60);
    sent.clear();
    skins->ResetRoleSkin();
    EXPECT_EQ(skins->roleSkin->editor_chest, 60);
    EXPECT_EQ(dresser->bodyRenderer->WeightOf("blendShape9.Veyla_Chest_big"), 20);
    EXPECT_NE(skins->roleSkin->eyeColor, (engine::Color{1, 0, 0, 1}));
    // Names are cut at the bracket. An event without arguments has none, so find gives npos and
    // substr keeps the whole text.
    std::vector<std::string> order;
    for (auto& s : sent)
        if (s.rfind("RoleEvent.", 0) == 0) order.push_back(s.substr(0, s.find('(')));
    EXPECT_EQ(order, (std::vector<std::string>{"RoleEvent.SetPet", "RoleEvent.SetBackground",
                                               "RoleEvent.SetSkin"}));
    // A saved editor value survives the next reset.
    skins->OnValueUpdate(SkinEditorType::Chest, 70);
    skins->SaveEditorData();
    skins->ResetRoleSkin();
    EXPECT_EQ(skins->roleSkin->editor_chest, 70);
    // Part loads wait for the test in this fixture, so they are finished before the weight is
    // read.
    rt.resources().CompleteAll();
    EXPECT_EQ(dresser->bodyRenderer->WeightOf("blendShape9.Veyla_Chest_big"), 40);
}

TEST_F(SkinManagerTest, TheRunTimeCatalogueIsOneIndexedCopy) {
    SkinData_SO& first = skins->data();
    EXPECT_EQ(&skins->data(), &first);
    EXPECT_NE(first.hairs.front().get(), skins->temp->hairs.front().get()) << "a copy";
    EXPECT_EQ(first.getHairBySkinId(2).get(), first.hairs[2].get()) << "maps share the items";
    EXPECT_EQ(skins->GetDataItem(SkinTypeEnum::Food, 1)->name, "Bread");
    // The casts make kinds that match no list; the lookups must answer null for them.
    EXPECT_EQ(skins->GetDataItem(static_cast<SkinTypeEnum>(42), 0), nullptr);
    EXPECT_EQ(first.getDatasByType(static_cast<SkinTypeEnum>(-1)), nullptr);
}

TEST_F(SkinManagerTest, RandomItemsSkipTheFirstEntryAboveTheBackgroundKind) {
    auto so = std::make_shared<SkinData_SO>();
    auto item = [](SkinTypeEnum k, int id) {
        auto i = std::make_shared<SkinDataItem>();
        i->TypeEnum = k;
        i->skinId = id;
        return i;
    };
    so->accessory = {item(SkinTypeEnum::Accessory, 0), item(SkinTypeEnum::Accessory, 1)};
    so->hairs = {item(SkinTypeEnum::Hair, 4)};
    so->pets = {item(SkinTypeEnum::Pet, 0)};
    skins->temp = so;
    // data() keeps the catalogue it made, so the old one has to go before the new temp can take
    // effect.
    skins->catalogue.reset();
    // If the first entry took part in an even draw, twenty draws would miss it about once in a
    // million runs.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(skins->GetRandomItem(SkinTypeEnum::Accessory)->skinId, 1);
    // A lone hair entry is still given, while the lone pet entry below is not, so the skip does
    // not reach hair.
    EXPECT_EQ(skins->GetRandomItem(SkinTypeEnum::Hair)->skinId, 4);
    EXPECT_EQ(skins->GetRandomItem(SkinTypeEnum::Pet), nullptr) << "one entry: nothing to give";
    EXPECT_EQ(skins->GetRandomItem(SkinTypeEnum::Shoes), nullptr);
}

}  // namespace
