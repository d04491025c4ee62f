// The shipped catalogue against its content: the conventions the code relies on,
// every model and icon path resolving to an asset of a built-in bundle, each
// background's full picture in its own bundle, and duplicate ids refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/catalogue/skin_types.h"
#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/scene/model.h"

namespace {

// The kinds walked by the first two tests below. A kind missing from this list gets neither the
// minimum count nor the check of its paths, so a new kind has to be added here by hand.
constexpr SkinTypeEnum kAll[] = {
    SkinTypeEnum::Hair,          SkinTypeEnum::Clothes,   SkinTypeEnum::Shoes,
    SkinTypeEnum::BackgroundNew, SkinTypeEnum::Accessory, SkinTypeEnum::HeadEditor,
    SkinTypeEnum::BodyEditor,    SkinTypeEnum::Pet,       SkinTypeEnum::DanceAnim,
    SkinTypeEnum::Food,          SkinTypeEnum::Animation};

// Each test gets its own runtime and its own catalogue. The constructor only keeps the messages of
// InitData; the first test is the one that requires them to be empty.
class ShippedCatalogue : public ::testing::Test {
  protected:
    ShippedCatalogue() {
        so = SkinData_SO::LoadBuiltIn();
        errors = so->InitData();
    }
    // Declared before the catalogue, so the runtime exists when the constructor body loads it and
    // is destroyed after it.
    engine::Runtime rt;
    std::shared_ptr<SkinData_SO> so;
    std::vector<std::string> errors;
};

TEST_F(ShippedCatalogue, HoldsTheItemsTheCodeCountsOn) {
    EXPECT_TRUE(errors.empty());
    for (SkinTypeEnum k : kAll) EXPECT_GE(so->ListOf(k).size(), 3u) << engine::EnumName(k);
    // These kinds must have an entry with id 0. The head and body editors are looked up from id 1
    // further down instead.
    for (SkinTypeEnum k : {SkinTypeEnum::Hair, SkinTypeEnum::Clothes, SkinTypeEnum::Shoes,
                           SkinTypeEnum::BackgroundNew, SkinTypeEnum::Accessory, SkinTypeEnum::Pet,
                           SkinTypeEnum::DanceAnim})
        EXPECT_TRUE(so->GetDataItem(k, 0)) << "first-run choice of " << engine::EnumName(k);
    // Id 0 of these two kinds is a real entry with an empty model path, so choosing it means
    // wearing or having none.
    EXPECT_TRUE(so->GetDataItem(SkinTypeEnum::Accessory, 0)->skinPath.empty());
    EXPECT_TRUE(so->GetDataItem(SkinTypeEnum::Pet, 0)->skinPath.empty());
    EXPECT_TRUE(so->getHeadEditorBySkinId(1));
    EXPECT_TRUE(so->getBodyEditorBySkinId(1));
    EXPECT_NE(so->getBodyEditorBySkinId(1)->editorPosition, engine::Vector3::zero());
    // The random slide takes ids 0..119.
    for (int id = 0; id < 120; ++id) EXPECT_TRUE(so->getBackgroundBySkinId(id)) << id;
}

TEST_F(ShippedCatalogue, EveryModelAndPicturePathResolvesToAnAssetOfABundle) {
    int models = 0, pictures = 0;
    for (SkinTypeEnum k : kAll)
        for (const auto& item : so->ListOf(k)) {
            SCOPED_TRACE(engine::EnumName(k) + " " + std::to_string(item->skinId));
            // An item fills only the paths it needs, so empty ones are skipped. A two-piece, for
            // example, uses the two bikini paths.
            for (const std::string* path :
                 {&item->skinPath, &item->pantPath, &item->bikiniAPath, &item->bikiniBPath}) {
                if (path->empty()) continue;
                // The checks on a path are fatal where a later step dereferences the result, so
                // the first broken model ends the whole test; the trace above names its kind and
                // id.
                ASSERT_TRUE(rt.resources().InBuiltInBundle(*path)) << *path;
                auto asset = rt.resources().Load(*path);
                auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
                ASSERT_TRUE(tpl) << *path << " is a model";
                // The flag is cleared on a copy of the template, so the loaded asset keeps its own
                // value and the instance comes up inactive.
                engine::Template inert = tpl->tpl;
                inert.active = false;
                engine::Object* copy = rt.Instantiate(inert);
                auto* root = copy->GetComponent<engine::ModelRoot>();
                ASSERT_TRUE(root);
                // A worn part has a skinned skin object; an accessory or pet is plain.
                if (k != SkinTypeEnum::Accessory && k != SkinTypeEnum::Pet) {
                    EXPECT_TRUE(root->skin &&
                                root->skin->GetComponent<engine::SkinnedMeshRenderer>())
                        << *path;
                }
                // Destroyed before the next path, so copies don't pile up in the runtime. Neither
                // copy nor root may be used after this.
                rt.DestroyImmediate(copy);
                ++models;
            }
            // Every item needs a picture, even one with no model at all.
            ASSERT_FALSE(item->skinImagePath.empty());
            auto picture = rt.resources().Load(item->skinImagePath);
            EXPECT_TRUE(rt.resources().InBuiltInBundle(item->skinImagePath));
            EXPECT_TRUE(dynamic_cast<engine::SpriteAsset*>(picture.get())) << item->skinImagePath;
            ++pictures;
        }
    // Floors that keep the loops honest: with empty lists or empty paths they would pass without
    // checking anything.
    EXPECT_GT(models, 20);
    EXPECT_GT(pictures, 150);
}

TEST_F(ShippedCatalogue, EachBackgroundHasItsFullPictureInTheBundleNamedAfterIt) {
    for (const auto& item : so->background) {
        std::string bundle = item->skinImagePath;
        // Only the file name is lowered, and slashes stay, so "Bg/Room1" would be looked for at
        // "bg/room1". The cast to unsigned char is needed because tolower is undefined for
        // negative char values.
        for (char& c : bundle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string file =
            std::string(NORRA_SOURCE_DIR) + "/content/bundles/server/norra/Android/" + bundle;
        std::string error;
        auto b = engine::Bundle::OpenFile(file, &error);
        ASSERT_TRUE(b) << error;
        // Inside the bundle the picture is asked for by the path as the catalogue spells it, not
        // by the lowered name.
        auto picture = b->LoadAsset(item->skinImagePath);
        EXPECT_TRUE(dynamic_cast<engine::SpriteAsset*>(picture.get())) << file;
    }
}

TEST(SkinCatalogueIds, ADuplicateIdIsRefusedWithItsKindAndId) {
    // The errors point at the position in the list, counted from 0: the second hair with id 3 is
    // the third entry, hence hairs[2], and the second pet is pets[1].
    const char* text = R"({"hairs": [{"skinId": 0, "name": "A"}, {"skinId": 3, "name": "B"},
                                    {"skinId": 3, "name": "C"}],
                           "pets": [{"skinId": 1, "name": "P"}, {"skinId": 1, "name": "Q"}]})";
    std::vector<std::string> errors;
    // Duplicates are reported through errors but don't fail the load: the catalogue still comes
    // back, without the refused entries.
    auto so = SkinData_SO::FromJson(text, "catalogue", &errors);
    ASSERT_TRUE(so);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "catalogue: hairs[2].skinId: duplicate id 3 of kind Hair");
    EXPECT_EQ(errors[1], "catalogue: pets[1].skinId: duplicate id 1 of kind Pet");
    // The lookup by id goes through maps that InitData makes, so it has to run before
    // getHairBySkinId.
    so->InitData();
    EXPECT_EQ(so->getHairBySkinId(3)->name, "B") << "the first one stays";
    EXPECT_EQ(so->hairs.size(), 2u);
    // A list built in code meets the same rule when the maps are made.
    so->pets.push_back(so->pets.front());
    // Opened just before the second InitData, so the message it finds comes from that call. Pet Q
    // was already dropped while reading, which leaves the pushed copy of P as the one duplicate.
    engine::LogCapture log;
    auto built = so->InitData();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_NE(built[0].find("duplicate id 1 of kind Pet"), std::string::npos);
    EXPECT_TRUE(log.Contains("duplicate id 1 of kind Pet"));
}

}  // namespace
