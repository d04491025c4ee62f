// The shop's item lists and the body editor's entries in the started app: widgets
// built from the catalogue, taken by a finger at their screen point.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/model/alert_data.h"
#include "character/role.h"
#include "character/role_links.h"
#include "character/role_manager.h"
#include "economy/gold/buy_food_ui.h"
#include "economy/shop/skin_content.h"
#include "economy/shop/skin_editor_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {

using K = SkinTypeEnum;

class ShopItems : public AppScreens {
  protected:
    void SetUp() override {
        AppScreens::SetUp();
        if (HasFatalFailure()) return;
        shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
        ASSERT_NE(shop, nullptr);
        skins = SkinManager::Instance();
        h.Seconds(6);  // she has come in and stands idle
    }
    void Open(int page) {
        h.Frames(20);  // past the input lock of an earlier tap
        shop->OnClickShowPage(page);
        h.Frames(20);  // the slide in takes 0.2 s
        ASSERT_TRUE(shop->pageOpen());
    }
    engine::Object* Item(int page, K kind, int id) {
        SkinContent* list = shop->Content(page, kind);
        if (!list) return nullptr;
        for (engine::Object* o : list->ItemObjects()) {
            auto* item = o->GetComponent<SkinItem>();
            auto* entry = o->GetComponent<SkinEditorItem>();
            if ((item && item->skinId() == id) || (entry && entry->skinId() == id)) return o;
        }
        return nullptr;
    }
    static engine::Vector2 Centre(engine::Object& o) {
        return engine::EnsureRect(o).worldRect().center();
    }
    /// A finger at a screen point: the topmost widget there takes it.
    engine::Object* TapAt(engine::Vector2 p) {
        auto hits = engine::UIInput::RaycastAll(*h.rt, p);
        if (hits.empty()) return nullptr;
        engine::UIInput::Tap(*hits.front());
        return hits.front();
    }
    SkinShopUI* shop = nullptr;
    SkinManager* skins = nullptr;
};

// A bubble that asks something (a plain line does not count as her bubble).
std::shared_ptr<AlertData> Question() {
    auto data = RoleLinks::MakeSpeech("Shall we?", "", 30);
    data->alertType = AlertType::OK;
    return data;
}

bool Visible(engine::Object* o) {
    return o && o->activeInHierarchy();
}

engine::Object* Child(engine::Object* o, const char* name) {
    return o ? o->Find(name) : nullptr;
}

// Each list's items are the catalogue's, in its order; a finger on one selects it,
// moves the frame to it alone and hides her speech bubble; the shop stays open.
TEST_F(ShopItems, AFingerOnAnItemSelectsItAndMovesTheFrame) {
    struct Case {
        int page;
        K kind;
        int id;
    };
    for (const Case& c : {Case{1, K::Hair, 3}, Case{1, K::Clothes, 4}, Case{1, K::Shoes, 2},
                          Case{2, K::BackgroundNew, 2}, Case{3, K::Pet, 2}}) {
        SCOPED_TRACE(engine::EnumName(c.kind));
        Role* role = RoleManager::Instance()->mainRole();
        RoleLinks::ShowAlert(*role, Question());
        ASSERT_TRUE(role->isAlert());
        Open(c.page);
        EXPECT_FALSE(role->isAlert()) << "a page opening hides her bubble";
        SkinContent* list = shop->Content(c.page, c.kind);
        ASSERT_NE(list, nullptr);
        const auto& catalogue = *skins->data().getDatasByType(c.kind);
        auto objs = list->ItemObjects();
        ASSERT_EQ(objs.size(), catalogue.size());
        for (size_t i = 0; i < objs.size(); ++i)
            EXPECT_EQ(objs[i]->GetComponent<SkinItem>()->skinId(), catalogue[i]->skinId);
        // The kind's tab first, when the page has several.
        if (engine::Object* tab =
                shop->pageList[c.page].obj->Find("Tabs/" + engine::EnumName(c.kind) + "Toggle")) {
            TapAt(Centre(*tab));
            h.Frames(2);
        }
        ASSERT_TRUE(Visible(&list->gameObject()));
        RoleLinks::ShowAlert(*role, Question());
        engine::Object* target = Item(c.page, c.kind, c.id);
        ASSERT_NE(target, nullptr);
        engine::Object* hit = TapAt(Centre(*target));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(skins->GetCurUseSkinId(c.kind), c.id);
        EXPECT_FALSE(role->isAlert()) << "a tap on an item hides her bubble";
        h.Frames(2);
        for (engine::Object* o : objs)
            EXPECT_EQ(Visible(Child(o, "SelectBg")), o == target) << o->name();
        EXPECT_TRUE(shop->pageOpen());
        shop->ForceClose();
    }
}

// A dance leaves the shop at once; food is eaten from its stock, and with none the
// food shop sells that food and the item's stock follows the purchase.
TEST_F(ShopItems, DanceClosesTheShopAndFoodComesFromItsStock) {
    const auto& dances = *skins->data().getDatasByType(K::DanceAnim);
    ASSERT_GE(dances.size(), 2u);
    const int dance = dances[1]->skinId;
    Open(4);
    TapAt(Centre(*Item(4, K::DanceAnim, dance)));
    EXPECT_EQ(skins->GetCurUseSkinId(K::DanceAnim), dance);
    EXPECT_FALSE(shop->pageOpen());

    const auto& foods = *skins->data().getDatasByType(K::Food);
    auto bread = foods.front();
    ASSERT_EQ(bread->name, "Bread");
    const std::string key = "foodnum_" + std::to_string(bread->skinId);
    DataUtil::SetInt(key, 0);
    Open(0);
    engine::Object* item = Item(0, K::Food, bread->skinId);
    auto* stock = Child(item, "CurNumText")->GetComponent<engine::Text>();
    EXPECT_EQ(stock->text, "x0");
    EXPECT_EQ(Child(item, "FoodTitleObj/AddEnergyText")->GetComponent<engine::Text>()->text,
              "+" + std::to_string(bread->AddEnergy));
    EXPECT_FALSE(Visible(Child(item, "SelectBg"))) << "food is never framed";
    TapAt(Centre(*item));
    h.Frames(20);
    ASSERT_TRUE(UIManager::isActive(UIEnum::BuyFoodUI));
    auto* food = UIManager::GetUI<BuyFoodUI>(UIEnum::BuyFoodUI);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->data.skinId, bread->skinId);
    LocalDataManager::Instance()->ChangeGold(1000);
    food->OnClickGoldBuy(1);
    EXPECT_EQ(stock->text, "x1") << "the shop's stock text follows the purchase at once";
    h.Frames(20);
    ASSERT_TRUE(shop->pageOpen());

    const size_t before = h.events.size();
    TapAt(Centre(*item));
    EXPECT_EQ(DataUtil::GetInt(key, -1), 0);
    EXPECT_EQ(stock->text, "x0");
    EXPECT_NE(std::find(h.events.begin() + static_cast<long>(before), h.events.end(),
                        "RoleEvent.EatBread(9999)"),
              h.events.end());
    EXPECT_FALSE(shop->pageOpen());
}

// Items outside the screen height from the list's scroll are hidden: transparent,
// and deaf to selections until they come back.
TEST_F(ShopItems, ItemsOutOfSightHideAndStopFollowingTheSelection) {
    Open(1);
    SkinContent* list = shop->Content(1, K::Hair);
    auto objs = list->ItemObjects();
    ASSERT_GE(objs.size(), 3u);
    auto* first = objs[0]->GetComponent<SkinItem>();
    auto* second = objs[1]->GetComponent<SkinItem>();
    auto* third = objs[2]->GetComponent<SkinItem>();
    EXPECT_TRUE(first->isVisible);
    EXPECT_EQ(first->opacity(), 1);
    // Scrolled by 300 pixels: the first item (bottom at 240) is out, the second
    // (bottom at 460) still in.
    engine::RectTransform& content = engine::EnsureRect(*list->scrollerContent.get());
    content.SetAnchoredPosition({0, 300});
    h.Frames(1);
    EXPECT_FALSE(first->isVisible);
    EXPECT_EQ(first->opacity(), 0);
    EXPECT_TRUE(second->isVisible);
    ASSERT_EQ(skins->GetCurUseSkinId(K::Hair), first->skinId());
    ASSERT_TRUE(Visible(first->selectBg.get()));
    TapAt(Centre(second->gameObject()));
    EXPECT_EQ(skins->GetCurUseSkinId(K::Hair), second->skinId());
    EXPECT_TRUE(Visible(second->selectBg.get()));
    EXPECT_FALSE(Visible(third->selectBg.get()));
    EXPECT_TRUE(Visible(first->selectBg.get())) << "a hidden item does not follow";
    content.SetAnchoredPosition({0, 0});
    h.Frames(1);
    EXPECT_TRUE(first->isVisible);
    EXPECT_FALSE(Visible(first->selectBg.get())) << "back in sight, it shows the selection";
}

// The body editor's page lists its entries; showing it frames entry 1 of the head
// list; a finger on an entry selects it in the panel and the list; a tab makes the
// save and cancel buttons pulse.
TEST_F(ShopItems, TheEditorsEntriesTakeFingersAndItsTabsPulseSaveAndCancel) {
    const size_t before = h.events.size();
    Open(5);
    EXPECT_NE(std::find(h.events.begin() + static_cast<long>(before), h.events.end(),
                        "ListenerType.SelectSKinEditor(HeadEditor, 1)"),
              h.events.end());
    SkinContent* head = shop->Content(5, K::HeadEditor);
    ASSERT_NE(head, nullptr);
    const auto& entries = *skins->data().getDatasByType(K::HeadEditor);
    ASSERT_EQ(head->ItemObjects().size(), entries.size());
    ASSERT_GE(entries.size(), 2u);
    for (engine::Object* o : head->ItemObjects())
        EXPECT_EQ(Visible(Child(o, "SelectImage")),
                  o->GetComponent<SkinEditorItem>()->skinId() == 1);
    SkinEditorUI& editor = *shop->editorUI;
    EXPECT_TRUE(Visible(editor.Content.get()));
    auto other = entries.back();
    engine::Object* entry = Item(5, K::HeadEditor, other->skinId);
    TapAt(Centre(*entry));
    EXPECT_EQ(editor.currentEditorType, other->editorType);
    EXPECT_EQ(editor.colorPickerShown, other->isColor);
    for (engine::Object* o : head->ItemObjects())
        EXPECT_EQ(Visible(Child(o, "SelectImage")), o == entry);

    EXPECT_FALSE(editor.Playing(editor.saveAnim));
    engine::Object* tab = shop->pageList[5].obj->Find("Tabs/BodyEditorToggle");
    ASSERT_NE(tab, nullptr);
    TapAt(Centre(*tab));
    EXPECT_TRUE(editor.Playing(editor.saveAnim));
    EXPECT_TRUE(editor.Playing(editor.cancelAnim));
    EXPECT_TRUE(Visible(&shop->Content(5, K::BodyEditor)->gameObject()));
    EXPECT_FALSE(Visible(&head->gameObject()));
    h.Frames(30);
    EXPECT_FALSE(editor.Playing(editor.saveAnim)) << "the pulse ends";
    EXPECT_EQ(editor.saveAnim->transform().localScale.x, 1);

    // Cancel, a finger away: the editor closes its controls.
    TapAt(Centre(*editor.Content->Find("CancelBtn")));
    EXPECT_FALSE(SkinManager::isEditor);
    EXPECT_FALSE(Visible(editor.Content.get()));
}

}  // namespace

namespace {

// The shop's button columns take fingers through the input: each page button opens
// its page (hiding the other column), and the close button, or a tap on the mask
// beside the page, closes it again.
TEST_F(ShopItems, TheColumnsButtonsOpenTheirPagesAndTheMaskClosesThem) {
    struct Case {
        const char* button;
        int page;
        bool byCloseButton;
    };
    for (Case c :
         {Case{"Buttons_Left/EditorBtn", 5, true}, Case{"Buttons_Right/ClothesBtn", 1, false},
          Case{"Buttons_Left/AnimationBtn", 7, false}}) {
        SCOPED_TRACE(c.button);
        h.Frames(20);
        engine::Object* button = shop->root->Find(c.button);
        ASSERT_TRUE(Visible(button));
        engine::Input::Tap(Centre(*button));
        h.Frames(20);
        ASSERT_TRUE(shop->pageOpen());
        EXPECT_EQ(shop->curPage, c.page);
        EXPECT_TRUE(Visible(shop->mask.get()));
        const bool right = shop->pageList[c.page].posType == PosType::Right;
        EXPECT_EQ(Visible(shop->Buttons_Left.get()), !right);
        EXPECT_EQ(Visible(shop->Buttons_Right.get()), right);
        // The close button lies on the free half; the mask's point beside the page too.
        engine::Vector2 at = Centre(*shop->closeBtn);
        EXPECT_EQ(at.x > 540, !right);
        if (!c.byCloseButton) at = {right ? 200.0f : 880.0f, 1200};
        engine::Input::Tap(at);
        h.Frames(20);
        EXPECT_FALSE(shop->pageOpen());
        EXPECT_FALSE(Visible(shop->mask.get()));
        EXPECT_TRUE(Visible(shop->Buttons_Left.get()) && Visible(shop->Buttons_Right.get()));
        EXPECT_TRUE(UIManager::isActive(UIEnum::Main));
    }
}

}  // namespace
