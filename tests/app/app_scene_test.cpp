// The layers' settings read from the scene data: a value of the wrong type is a
// load error naming the file and the field, and the app starts all the same. The
// shipped skin catalogue is read once at start, by whichever reader comes first.
#include "app/app_scene.h"

#include <gtest/gtest.h>

#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "framework/core/event_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/content_copy.h"

namespace {

struct Spoil {
    const char* file;  // under scene/
    const char* pointer;
    nlohmann::json value;
    const char* error;
};

TEST(SceneData, AFieldOfTheWrongTypeIsALoadErrorAndTheLayerKeepsItsOwnValue) {
    const Spoil cases[] = {
        {"base_layer.json", "/managerAB", 5,
         "scene/base_layer.json: managerAB: expected a string, found 5"},
        {"app_layer.json", "/managerAB", true,
         "scene/app_layer.json: managerAB: expected a string, found true"},
        {"tofu_layer.json", "/managerAB", nlohmann::json::object(),
         "scene/tofu_layer.json: managerAB: expected a string, found an object"},
        {"base_layer.json", "/managers/1", 7,
         "scene/base_layer.json: managers[1]: expected a string, found 7"},
        {"app_layer.json", "/managers", "UIManager",
         "scene/app_layer.json: managers: expected an array, found \"UIManager\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer);
        ContentCopy content;
        const auto good = nlohmann::json::parse(content.Read(std::string("scene/") + c.file));
        content.Set(std::string("scene/") + c.file, c.pointer, c.value);
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.contentRoot = content.root();
        engine::Runtime rt(o);
        int initialised = 0;
        EventManager::SetObserver(
            [&](const std::string&, const std::string& member, const std::string&) {
                initialised += member == "BaseLayerInit";
            });
        engine::LogCapture log;
        BuildAppScene(rt);
        EXPECT_EQ(log.Count(c.error), 1);

        // The wrong value is dropped; the rest of the file is read.
        auto expected = good;
        const nlohmann::json::json_pointer at(c.pointer);
        if (at.parent_pointer().empty())
            expected[at] = at.back() == "managers" ? nlohmann::json::array() : nlohmann::json("");
        else
            expected[at.parent_pointer()].erase(std::stoul(at.back()));
        auto settingsOf = [&](const auto& layer) {
            return nlohmann::json{{"managerAB", layer.managerAB}, {"managers", layer.managers}};
        };
        const std::string file = c.file;
        const nlohmann::json got = file == "base_layer.json"  ? settingsOf(*BaseLayer::Instance())
                                   : file == "app_layer.json" ? settingsOf(*AppLayer::Instance())
                                                              : settingsOf(*TofuLayer::Instance());
        EXPECT_EQ(got, expected);

        // The app starts all the same.
        rt.RunFor(5.0, 1.0f / 60);
        EXPECT_EQ(initialised, 1);
        EventManager::SetObserver(nullptr);
    }
}

// The start-up migration and the skin manager both read the shipped catalogue: one
// read serves both, so each of its problems is told once.
TEST(SceneData, TheShippedCatalogueIsReadOnceAtStart) {
    ContentCopy content;
    content.Set("resources/catalogue/skin_data.json", "/foods/1/gold", "many");
    engine::Runtime::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.contentRoot = content.root();
    engine::Runtime rt(o);
    engine::LogCapture log;
    BuildAppScene(rt);
    rt.RunFor(5.0, 1.0f / 60);
    ASSERT_TRUE(SkinManager::IsInit());
    // The wrong field keeps a new item's value; the item's other fields are read.
    const auto apple = SkinManager::GetDataItem(SkinTypeEnum::Food, 2);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->gold, 0);
    EXPECT_EQ(apple->gold_10, 130);
    EXPECT_EQ(log.Count("catalogue/skin_data: foods[1].gold: expected an integer, found \"many\""),
              1);
}

}  // namespace
