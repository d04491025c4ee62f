// Reading the skin catalogue: a field of the wrong type is a load error naming the
// catalogue and the field's path, and everything else is read as it stands; a
// catalogue as the shipped one is written reads the same by the quick reader as by
// the full one.
#include <gtest/gtest.h>

#include "economy/catalogue/skin_types.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/content_copy.h"

namespace {

// The order must follow the values of SkinTypeEnum, because Describe turns an index in this array
// into the enum. A name out of place would file a list under the wrong key.
const char* const kLists[] = {"hairs",      "clothes",     "shoes",       "background",
                              "accessory",  "headEditors", "bodyEditors", "pets",
                              "danceAnims", "foods",       "animations"};

// The keys are the catalogue's own field names, enums are written as integers and vectors as lists
// of three, just as in the file. That lets a JSON pointer into the catalogue address the same
// field in this description. A new field has to be added here, or the tests cannot notice a change
// in it.
nlohmann::json Describe(const SkinDataItem& i) {
    return {{"skinId", i.skinId},
            {"TypeEnum", static_cast<int>(i.TypeEnum)},
            {"name", i.name},
            {"skinPath", i.skinPath},
            {"pantPath", i.pantPath},
            {"bikiniAPath", i.bikiniAPath},
            {"bikiniBPath", i.bikiniBPath},
            {"skinImagePath", i.skinImagePath},
            {"abName", i.abName},
            {"gold", i.gold},
            {"gold_10", i.gold_10},
            {"canVideoUnlock", i.canVideoUnlock},
            {"AddEnergy", i.AddEnergy},
            {"editorType", static_cast<int>(i.editorType)},
            {"isColor", i.isColor},
            {"AnimationType", static_cast<int>(i.AnimationType)},
            {"defaultvalue", i.defaultvalue},
            {"danceClipPath", i.danceClipPath},
            {"audioClipPath", i.audioClipPath},
            {"editorPosition", {i.editorPosition.x, i.editorPosition.y, i.editorPosition.z}},
            {"editorRotation", {i.editorRotation.x, i.editorRotation.y, i.editorRotation.z}}};
}

// Every list with every field of every item, by the catalogue's own names.
nlohmann::json Describe(const SkinData_SO& so) {
    nlohmann::json all = nlohmann::json::object();
    for (size_t k = 0; k < std::size(kLists); ++k) {
        nlohmann::json list = nlohmann::json::array();
        // The cast relies on the list types being numbered from 0 in the order of kLists.
        for (const auto& item : so.ListOf(static_cast<SkinTypeEnum>(k)))
            list.push_back(Describe(*item));
        all[kLists[k]] = list;
    }
    return all;
}

std::string Shipped() {
    // Read from disk on the first call and kept, since several tests start from the same text.
    static const std::string text =
        engine::ReadFile(NORRA_SOURCE_DIR "/content/resources/catalogue/skin_data.json").value();
    return text;
}

struct Spoil {
    // A JSON pointer to the value that is replaced: "/foods/1/gold" is the gold of the second
    // food, and the error names it as foods[1].gold.
    const char* pointer;
    nlohmann::json value;
    const char* error;  // after "catalogue: "
};

TEST(SkinCatalogue, AFieldOfTheWrongTypeIsALoadErrorAndTakesANewItemsValue) {
    using J = nlohmann::json;
    // Nothing is converted: 3.5 is not cut to 3, 0 is not taken for false, and null counts as a
    // wrong type. 3000000000 is an integer but above 2147483647, so it gets the 32-bit message,
    // while -1e30 is not an integer at all. A vector of the wrong length is reported as a whole; a
    // bad element is reported with its index.
    const Spoil cases[] = {
        {"/background/5/skinPath", 5, "background[5].skinPath: expected a string, found 5"},
        {"/foods/1/gold", J::object(), "foods[1].gold: expected an integer, found an object"},
        {"/bodyEditors/2/isColor", "yes",
         "bodyEditors[2].isColor: expected true or false, found \"yes\""},
        {"/hairs/1/gold", "", "hairs[1].gold: expected an integer, found \"\""},
        {"/clothes/0/gold", 3.5, "clothes[0].gold: expected an integer, found 3.5"},
        {"/shoes/1/gold", 3000000000u,
         "shoes[1].gold: expected a 32-bit integer, found 3000000000"},
        {"/foods/2/AddEnergy", -1e30, "foods[2].AddEnergy: expected an integer, found -1e+30"},
        {"/pets/2/canVideoUnlock", 0, "pets[2].canVideoUnlock: expected true or false, found 0"},
        {"/danceAnims/1/danceClipPath", J::array({"a"}),
         "danceAnims[1].danceClipPath: expected a string, found an array"},
        {"/animations/3/AnimationType", "Bye",
         "animations[3].AnimationType: expected an integer, found \"Bye\""},
        {"/headEditors/0/editorType", nullptr,
         "headEditors[0].editorType: expected an integer, found null"},
        {"/hairs/0/name", false, "hairs[0].name: expected a string, found false"},
        {"/headEditors/0/editorPosition", "far",
         "headEditors[0].editorPosition: expected a list of three numbers, found \"far\""},
        {"/bodyEditors/0/editorRotation", J::array({8, 0}),
         "bodyEditors[0].editorRotation: expected a list of three numbers, found an array"},
        {"/bodyEditors/0/editorPosition", J::array({0, "up", 0}),
         "bodyEditors[0].editorPosition[1]: expected a number, found \"up\""},
    };
    std::vector<std::string> errors;
    // The baseline that every case is compared with. It must load without errors, or the expected
    // results would be built on a damaged reading.
    const auto good = Describe(*SkinData_SO::FromJson(Shipped(), "catalogue", &errors));
    ASSERT_TRUE(errors.empty()) << errors[0];
    // Shows what a new item holds in each field, so the test need not repeat the defaults.
    const auto fresh = Describe(SkinDataItem{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        errors.clear();
        auto so = SkinData_SO::FromJson(ContentCopy::Spoiled(Shipped(), c.pointer, c.value),
                                        "catalogue", &errors);
        ASSERT_TRUE(so);
        // Exactly one error: a follow-up message from the same bad value would fail here.
        EXPECT_EQ(errors, std::vector<std::string>{std::string("catalogue: ") + c.error});
        // Only the spoiled field changed: it holds a new item's value.
        const nlohmann::json::json_pointer at(c.pointer);
        auto expected = good;
        // For "/foods/1/gold" the last part of the pointer is gold, so the second food gets the
        // gold of a new item and all else stays as in the baseline. A vector with one bad element
        // is replaced whole; its good elements are not kept.
        expected[at] = fresh[at.back()];
        EXPECT_EQ(Describe(*so), expected);
    }
}

TEST(SkinCatalogue, AListOrItemOfTheWrongShapeIsLeftOutAndTheRestIsRead) {
    using J = nlohmann::json;
    // skinId is the one field whose wrong type costs the whole item, as an item cannot be used
    // without its id. 1e10 is written as a floating-point number, so it fails as a non-integer
    // before its size matters.
    const Spoil cases[] = {
        {"/accessory", "none", "accessory: expected an array, found \"none\""},
        {"/headEditors/1", 4, "headEditors[1]: expected an object, found 4"},
        {"/pets/1/skinId", "1", "pets[1].skinId: expected an integer, found \"1\""},
        {"/hairs/2/skinId", nullptr, "hairs[2].skinId: expected an integer, found null"},
        {"/clothes/3/skinId", 1e10, "clothes[3].skinId: expected an integer, found 10000000000.0"},
    };
    std::vector<std::string> errors;
    const auto good = Describe(*SkinData_SO::FromJson(Shipped(), "catalogue", &errors));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        errors.clear();
        auto so = SkinData_SO::FromJson(ContentCopy::Spoiled(Shipped(), c.pointer, c.value),
                                        "catalogue", &errors);
        ASSERT_TRUE(so);
        EXPECT_EQ(errors, std::vector<std::string>{std::string("catalogue: ") + c.error});
        // A list reads as empty; an item without its id is left out.
        auto expected = good;
        nlohmann::json::json_pointer at(c.pointer);
        // "/pets/1/skinId" becomes "/pets/1", whose parent "/pets" is not the root, so element 1
        // is erased and later pets move up. "/accessory" has the root as its parent, so the list
        // itself becomes empty.
        if (at.back() == "skinId") at = at.parent_pointer();
        if (at.parent_pointer().empty())
            expected[at] = J::array();
        else
            expected[at.parent_pointer()].erase(std::stoul(at.back()));
        EXPECT_EQ(Describe(*so), expected);
    }
    // Text that cannot be parsed and text whose top level is no object give null and a single
    // error. Damage further down still gives a catalogue.
    for (const char* text : {"not json", "[]", "3"}) {
        errors.clear();
        EXPECT_EQ(SkinData_SO::FromJson(text, "catalogue", &errors), nullptr) << text;
        EXPECT_EQ(errors, std::vector<std::string>{"catalogue: not a JSON object"}) << text;
    }
}

TEST(SkinCatalogue, TheBuiltInCatalogueLogsEachProblemAndKeepsItsItems) {
    ContentCopy content;
    // Only the copy is changed, and the runtime below takes it as its content root.
    content.Set("resources/catalogue/skin_data.json", "/foods/1/gold", nlohmann::json::object());
    engine::Runtime::Options o;
    o.contentRoot = content.root();
    engine::Runtime rt(o);
    // Must exist before the load, because the problems are logged while the catalogue is read.
    engine::LogCapture log;
    auto so = SkinData_SO::LoadBuiltIn();
    EXPECT_EQ(log.Count("catalogue/skin_data: foods[1].gold: expected an integer, found an object"),
              1);
    ASSERT_EQ(so->foods.size(), 3u);
    EXPECT_EQ(so->foods[1]->name, "Apple");
    // The bad price falls back to a new item's 0, and the field next to it keeps its value from
    // the file.
    EXPECT_EQ(so->foods[1]->gold, 0);
    EXPECT_EQ(so->foods[1]->gold_10, 130);
}

// The shipped catalogue's form is read without a document; any other form (here: a
// member nobody reads, which the full reader passes over) goes to the full reader.
// Both must give the same items, to the last bit of every number.
TEST(SkinCatalogue, TheQuickAndTheFullReaderGiveTheSameItems) {
    // The second text holds edge values: both ends of the 32-bit range, negative zero, a number
    // close to the largest float, and an integer with more digits than a float can keep.
    const std::string cases[] = {
        Shipped(),
        R"({"hairs": [{"skinId": 3, "name": "Short", "gold": -0, "gold_10": 2147483647}],
            "headEditors": [{"skinId": 0, "defaultvalue": 0.1, "isColor": true,
                             "editorPosition": [1e2, -0.0, 3.4028234e38],
                             "editorRotation": [-7, 1.5E-3, 123456789012345678]}],
            "pets": [], "foods": [{"skinId": -2147483648, "canVideoUnlock": false}]})",
        // Forms the quick reader leaves to the full one, each read as the full one reads it.
        R"({"hairs": [{"skinId": 1, "name": "Caf\u00e9 \"au\" lait"}]})",
        "{\"hairs\": [{\"skinId\": 1, \"name\": \"Tr\xc3\xa9s\"}]}",
        R"({"hairs": [{"skinId": 1, "name": "A"}], "hairs": [{"skinId": 2, "name": "B"}]})",
        R"({"hairs": [{"skinId": 1, "name": "A", "name": "B"}]})",
        R"({"pets": [{"skinId": 4, "gold": 1.0, "editorPosition": [1, 2, 3.0e0]}]})",
        R"({"danceAnims": [{"name": "no id"}, {"skinId": 5}]})",
        "{}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        std::vector<std::string> quickErrors, fullErrors;
        auto quick = SkinData_SO::FromJson(text, "catalogue", &quickErrors);
        // The last closing brace ends the top-level object, so a member put before it belongs to
        // the object itself; whatever follows the brace is kept.
        const size_t close = text.rfind('}');
        ASSERT_NE(close, std::string::npos);
        // For "{}" the first character that is no blank, newline or opening brace is the closing
        // one, so no comma is added and the result is {"unread": 0}. A comma there would be
        // invalid JSON.
        const bool empty = text.find_first_not_of(" \n{", 0) == close;
        const std::string full =
            text.substr(0, close) + (empty ? "" : ",") + "\"unread\": 0" + text.substr(close);
        auto slow = SkinData_SO::FromJson(full, "catalogue", &fullErrors);
        ASSERT_TRUE(quick && slow);
        EXPECT_EQ(quickErrors, fullErrors);
        // The dumped texts are compared because the JSON values 0.0 and -0.0 are equal, while
        // their texts differ.
        EXPECT_EQ(Describe(*quick).dump(), Describe(*slow).dump());
    }
    // A look at the values themselves, as the full reader gives them.
    auto so = SkinData_SO::FromJson(cases[1], "catalogue", nullptr);
    EXPECT_EQ(so->hairs[0]->gold_10, 2147483647);
    // The expected value is the float nearest to 0.1, so the test is exact and needs no tolerance.
    EXPECT_EQ(so->headEditors[0]->defaultvalue, 0.1f);
    EXPECT_EQ(so->headEditors[0]->editorPosition.x, 100.0f);
    // -0.0 equals 0.0 in a comparison, so the sign bit is the only way to see that it was kept.
    EXPECT_TRUE(std::signbit(so->headEditors[0]->editorPosition.y));
    EXPECT_EQ(so->headEditors[0]->editorRotation.z, 123456789012345678.0f);
    EXPECT_EQ(so->foods[0]->skinId, -2147483648);
    EXPECT_FALSE(so->foods[0]->canVideoUnlock);
}

}  // namespace
