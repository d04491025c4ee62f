/*
 * Builds the shop's pages and button columns once and leads the user through them: a button opens
 * a page, the page slides in and shows its lists, a tap on an item ends in OnClickItem, and
 * closing slides the page out and brings the main screen back. The open page's index, the shown
 * flags and SkinManager::isUIShow are the shared state, and the flags take effect through
 * ShowControls. Pages are known by their place in pageList, so its order is fixed. A close by tap
 * can be refused, while ForceClose goes through once a page has been opened.
 */
#include "economy/shop/skin_shop_ui.h"

#include <algorithm>
#include <cmath>

#include "character/mouse_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "character/role_states.h"
#include "economy/lucky/add_random_chance.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/shop_links.h"
#include "economy/shop/skin_btn_sync_tool.h"
#include "economy/shop/skin_content.h"
#include "economy/shop/skin_editor_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/ar_event.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId BuyFoodUI = ScreenId::Named("BuyFoodUI");
}  // namespace UIEnum

namespace {
using K = SkinTypeEnum;

// Null before the role manager is up, and possibly after, so callers test the result.
Role* MainRole() {
    return RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
}

// Goes over the event bus by role id, so it needs no role pointer and can be called when MainRole
// gives null.
void SendRole(RoleEvent e) {
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}

void HideBubble() {
    if (Role* role = MainRole(); role && role->isAlert()) role->HideAlert();
}

UmengEvent ToggleEvent(K kind) {
    switch (kind) {
        case K::Clothes:
            return UmengEvent::btn_toggle_clothes;
        case K::Shoes:
            return UmengEvent::btn_toggle_shoes;
        case K::BackgroundNew:
            return UmengEvent::btn_toggle_bg;
        case K::Accessory:
            return UmengEvent::btn_toggle_accessory;
        case K::HeadEditor:
            return UmengEvent::btn_toggle_editor_face;
        case K::BodyEditor:
            return UmengEvent::btn_toggle_editor_body;
        case K::Pet:
            return UmengEvent::btn_toggle_pet;
        case K::DanceAnim:
            return UmengEvent::btn_toggle_dance;
        default:
            return UmengEvent::btn_toggle_hair;
    }
}

// OnClickItem has returned for food and actions before it asks for this event, so neither of them
// reaches the default here.
UmengEvent SelectEvent(K kind) {
    switch (kind) {
        case K::Clothes:
            return UmengEvent::btn_select_clothes;
        case K::Shoes:
            return UmengEvent::btn_select_shoes;
        case K::BackgroundNew:
            return UmengEvent::btn_select_bg;
        case K::Accessory:
            return UmengEvent::btn_select_accessory;
        case K::HeadEditor:
            return UmengEvent::btn_select_editor_face;
        case K::BodyEditor:
            return UmengEvent::btn_select_editor_body;
        case K::Pet:
            return UmengEvent::btn_select_pet;
        case K::DanceAnim:
            return UmengEvent::btn_select_dance;
        default:
            return UmengEvent::btn_select_hair;
    }
}

// The order matters: BuildPages puts its pages under root, so root is set first, and the controls
// are made before the pages so that the mask lies beneath them.
void Build(engine::Object& o) {
    using namespace engine;
    auto* ui = o.AddComponent<SkinShopUI>();
    // The screen covers its canvas, so its widgets sit where the finger sees them.
    EnsureRect(o).Stretch();
    Object& panel = ui::Node(o, "root", {1080, 1920});
    ui->root = panel.handle();
    ui->BuildControls(panel);
    Object& editor = ui::Node(panel, "SkinEditorUI");
    ui->editorUI = editor.AddComponent<SkinEditorUI>();
    ui->editorUI->skinShopUI = ui;
    ui->editorUI->BuildControls(editor);
    ui->BuildPages();
    // Only the panel is listed, so the AR events switch the panel off and on and leave the
    // screen's own object as it is.
    ui->ARActiveObjs.push_back(panel.handle());
}

// One item list as the page shows it: each id, [id] for the selection, xN for a
// food's stock.
std::string ListLine(K kind) {
    std::string out;
    int cur = SkinManager::IsInit() ? SkinManager::Instance()->GetCurUseSkinId(kind) : 0;
    const auto* list =
        SkinManager::IsInit() ? SkinManager::Instance()->data().getDatasByType(kind) : nullptr;
    if (!list) return out;
    for (auto& item : *list) {
        // Food and actions are used up or played and not worn, so no item of theirs is marked. For
        // hair 1, 2 and 3 with 2 in use the line is " 1 [2] 3"; a food 4 with two left gives "
        // 4x2".
        bool selected = kind != K::Food && kind != K::Animation && item->skinId == cur;
        // Appended piece by piece: GCC 12 sees a false overlap in "literal" + string.
        out += selected ? " [" : " ";
        out += std::to_string(item->skinId);
        if (kind == K::Food) {
            std::string key("foodnum_");
            key += std::to_string(item->skinId);
            out += 'x';
            out += std::to_string(DataUtil::GetInt(key, 0));
        }
        if (selected) out += ']';
    }
    return out;
}

// Every list's item of food `id` shows the stored stock.
void RefreshStock(const SkinShopUI& shop, int id) {
    // Food is listed on page 0 and again on page 6, so stock used on one page must reach the text
    // on the other.
    for (int p = 0; p < static_cast<int>(shop.pageList.size()); ++p)
        if (SkinContent* list = shop.Content(p, K::Food))
            for (engine::Object* o : list->ItemObjects())
                if (auto* it = o->GetComponent<SkinItem>(); it && it->skinId() == id)
                    it->UpdatecurNumText();
}

}  // namespace

SkinShopUI::SkinShopUI() {
    uiEnum = UIEnum::Shop;
    UITween = false;
    // Index 0 needs no absence test, 1 is where deferred navigation lands, 6 is the
    // random-outfit page and 7 the page the tutorial opens.
    auto page = [](PosType pos, std::vector<K> kinds, bool own) {
        SkinShopPage p;
        p.posType = pos;
        p.contents = std::move(kinds);
        p.hasOwnContent = own;
        return p;
    };
    // Other code relies on these positions: the column buttons open pages by number, and 6 and 7
    // get special treatment. Hide also keeps a pointer to its page for the end of the slide, so
    // the vector must not grow or be rebuilt after that.
    pageList = {
        page(PosType::Left, {K::Food}, false),
        page(PosType::Right, {K::Hair, K::Clothes, K::Shoes, K::Accessory}, false),
        page(PosType::Right, {K::BackgroundNew}, false),
        page(PosType::Right, {K::Pet}, false),
        page(PosType::Right, {K::DanceAnim}, false),
        page(PosType::Left, {K::HeadEditor, K::BodyEditor}, true),
        page(PosType::Left, {K::Food, K::Animation}, false),
        page(PosType::Left, {K::Animation}, false),
    };
}

// The x is that of the page's outer edge, since BuildPages gives right pages a right pivot and
// anchors all pages at the screen's left edge. On a screen 1080 wide a right page rests at 1090
// and hides at 1680; a left page moves between 0 and -600.
float SkinShopPage::ShownX() const {
    return posType == PosType::Right ? static_cast<float>(engine::Screen::width()) + 10 : 0;
}

float SkinShopPage::HiddenX() const {
    return posType == PosType::Right ? static_cast<float>(engine::Screen::width()) + 600 : -600;
}

// Before the page has an object there is nothing to measure, so the resting place for its state is
// given instead.
float SkinShopPage::x() const {
    engine::Object* o = obj.get();
    return o ? engine::EnsureRect(*o).anchoredPosition().x : (shown ? ShownX() : HiddenX());
}

void SkinShopPage::Show() {
    // A slide out that is still running would pull the page the other way, so it is stopped before
    // the new one starts.
    moveTween.Kill();
    shown = true;
    opacity = 1;
    engine::Object* o = obj.get();
    if (!o) return;
    o->SetActive(true);
    if (auto* g = o->GetComponent<engine::CanvasGroup>()) g->alpha = 1;
    engine::RectTransform& r = engine::EnsureRect(*o);
    const float to = ShownX();
    // The lists are told after the object has been switched on, and at the start of the slide, so
    // they are filled while the page comes in.
    OnContentShow();
    // The slide reads the present x, so a page reopened halfway out turns round from there without
    // a jump. The lambdas hold a plain reference to the rectangle, so the tween must not outlive
    // the object.
    moveTween = engine::Tweens::To<float>([&r] { return r.anchoredPosition().x; },
                                          [&r](float x) {
                                              r.SetAnchoredPosition({x, r.anchoredPosition().y});
                                          },
                                          to, kShowSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(o);
}

void SkinShopPage::Hide(std::function<void()> callback, float time) {
    moveTween.Kill();
    shown = false;
    engine::Object* o = obj.get();
    engine::Handle<engine::Object> h = obj;
    // Shared by the instant and the sliding way out. It captures the page by pointer but its
    // object by handle, so an object destroyed during the slide is skipped and the callback still
    // runs.
    auto finish = [this, h, callback] {
        opacity = 0;
        if (engine::Object* p = h.get()) {
            if (auto* g = p->GetComponent<engine::CanvasGroup>()) g->alpha = 0;
            // A page that has slid out of sight takes no touches either.
            if (!shown) p->SetActive(false);
        }
        if (callback) callback();
    };
    // Without an object, or with a time of 0 or less, there is nothing to animate: the page jumps
    // to its hidden place and the callback has run before Hide returns.
    if (!o || time <= 0) {
        if (o) {
            engine::RectTransform& r = engine::EnsureRect(*o);
            r.SetAnchoredPosition({HiddenX(), r.anchoredPosition().y});
        }
        finish();
        OnContentHide();
        return;
    }
    engine::RectTransform& r = engine::EnsureRect(*o);
    moveTween = engine::Tweens::To<float>([&r] { return r.anchoredPosition().x; },
                                          [&r](float x) {
                                              r.SetAnchoredPosition({x, r.anchoredPosition().y});
                                          },
                                          HiddenX(), time)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(o)
                    .OnComplete(finish);
    // The lists stop at the start of the slide, not at its end, so none of them works on while the
    // page moves out.
    OnContentHide();
}

void SkinShopPage::OnContentShow() {
    // The body editor's page is one list of its own: its first tab's.
    if (hasOwnContent) {
        if (!contentObjs.empty())
            if (SkinContent* c = contentObjs.front().get()) c->OnShow();
        return;
    }
    for (auto& h : contentObjs)
        if (SkinContent* c = h.get()) c->OnShow();
}

void SkinShopPage::OnContentHide() {
    if (hasOwnContent) {
        if (!contentObjs.empty())
            if (SkinContent* c = contentObjs.front().get()) c->OnHide();
        return;
    }
    for (auto& h : contentObjs)
        if (SkinContent* c = h.get()) c->OnHide();
}

// The argument is ignored: each list is matched with the state of the toggle at the same index, so
// a call for either the tab going on or the one going off gives the same result. A page with one
// list has no toggles and is left alone.
void SkinShopPage::UpdateToggle(bool) {
    for (size_t i = 0; i < contentObjs.size() && i < toggles.size(); ++i) {
        SkinContent* c = contentObjs[i].get();
        engine::Toggle* t = toggles[i].get();
        if (c && t) c->gameObject().SetActive(t->isOn());
    }
}

void SkinShopUI::BuildPages() {
    using namespace engine;
    Object* parent = root ? root.get() : &gameObject();
    for (size_t i = 0; i < pageList.size(); ++i) {
        SkinShopPage& page = pageList[i];
        // A page that has its object is finished, which lets OnClickShowPage call this each time
        // without building anything twice.
        if (page.obj) continue;
        Object& o = ui::Node(*parent, "Page" + std::to_string(i), SkinShopPage::kSize);
        o.AddComponent<CanvasGroup>()->alpha = 0;
        RectTransform& rect = EnsureRect(o);
        // Placed from the left edge; a right page by its right side, a left page by
        // its left side.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({page.posType == PosType::Right ? 1.0f : 0.0f, 0.5f});
        // With tabs, the list loses 100 in height and moves down by 50 while the tab row takes the
        // 100 left at the top, so the two meet without overlapping. A page with a single list
        // gives it the whole height.
        const float tabHeight = page.contents.size() > 1 ? 100.0f : 0.0f;
        const Vector2 listSize{SkinShopPage::kSize.x, SkinShopPage::kSize.y - tabHeight};
        for (K kind : page.contents) {
            SkinContent* list = nullptr;
            if (kind == K::HeadEditor || kind == K::BodyEditor) {
                Object& node = ui::Node(o, EnumName(kind), listSize);
                list = node.AddComponent<SkinEditorContent>();
                Object& view = ui::Node(node, "Scroll", listSize);
                Object& content = ui::Node(view, "Content", listSize);
                RectTransform& r = EnsureRect(content);
                // Anchor and pivot both sit at the top centre, so the entries start at the top and
                // the content extends downwards.
                r.SetAnchors({0.5f, 1}, {0.5f, 1});
                r.SetPivot({0.5f, 1});
                auto* layout = content.AddComponent<VerticalLayoutGroup>();
                layout->padding.top = SkinContent::kSpacing;
                layout->spacing = SkinContent::kSpacing;
                layout->childAlignment = TextAnchor::UpperCenter;
                layout->childForceExpandWidth = false;
                layout->childForceExpandHeight = false;
                list->scrollerContent = content.handle();
                list->typeEnum = kind;
            } else {
                list = &SkinContent::Build(o, kind, listSize);
            }
            EnsureRect(list->gameObject()).SetAnchoredPosition({0, -tabHeight / 2});
            // The shop and the kind must be in place before Init, which builds the list from the
            // catalogue's items of that kind.
            list->shop = this;
            list->Init();
            // Kept in the order of page.contents; Content and UpdateToggle match lists, kinds and
            // toggles by index.
            page.contentObjs.push_back(Handle<SkinContent>(list));
        }
        // Tabs: one toggle per list, one on at a time.
        if (page.contents.size() > 1) {
            Object& tabs = ui::Node(o, "Tabs", {SkinShopPage::kSize.x, tabHeight});
            EnsureRect(tabs).SetAnchoredPosition({0, (SkinShopPage::kSize.y - tabHeight) / 2});
            auto* group = tabs.AddComponent<ToggleGroup>();
            // The tabs share the width equally, each centred in its part: with four of them the
            // centres lie at -3/8, -1/8, 1/8 and 3/8 of the page's width.
            const float w = SkinShopPage::kSize.x / static_cast<float>(page.contents.size());
            for (size_t t = 0; t < page.contents.size(); ++t) {
                const K kind = page.contents[t];
                Object& tab = ui::Node(tabs, EnumName(kind) + "Toggle", {w, tabHeight});
                EnsureRect(tab).SetAnchoredPosition(
                    {-SkinShopPage::kSize.x / 2 + w * (static_cast<float>(t) + 0.5f), 0});
                Image* look = tab.AddComponent<Image>();
                auto* toggle = tab.AddComponent<Toggle>();
                toggle->targetGraphic = look;
                ui::AddText(tab, "Label", EnumName(kind), 24).raycastTarget = false;
                // The first tab starts on. It is set without notice and before the listeners are
                // added below, so building a page reports no tab tap.
                toggle->SetIsOnWithoutNotify(t == 0);
                toggle->SetGroup(group);
                page.toggles.push_back(Handle<Toggle>(toggle));
            }
            for (size_t t = 0; t < page.toggles.size(); ++t) {
                const K kind = page.contents[t];
                Handle<SkinShopUI> self(this);
                // The page is found again by its index and the screen through a handle, so the
                // listener holds no reference into the vector.
                page.toggles[t]->onValueChanged.AddListener([self, i, kind](bool on) {
                    SkinShopUI* s = self.get();
                    if (!s) return;
                    s->pageList[i].UpdateToggle(on);
                    // A tab change can also notify the toggle that goes off. Both calls update the
                    // lists, but only the tab that came on is reported and starts the editor's
                    // pulse.
                    if (!on) return;
                    s->SendToggleClick(kind);
                    if (s->pageList[i].hasOwnContent && s->editorUI) s->editorUI->OnClickToggle();
                });
            }
            // Brings the lists in line with the toggles at once; otherwise the lists of all tabs
            // would lie on top of each other until the first tap.
            page.UpdateToggle(true);
        }
        // The random-outfit page shows the random-update chances left.
        if (i == 6) {
            Text& left = ui::AddText(o, "RandomUpdateChance", "", 28);
            left.rectTransform().SetAnchoredPosition({0, SkinShopPage::kSize.y / 2 - 30});
            left.raycastTarget = false;
            left.gameObject().AddComponent<RandomUpdateChanceUtil>()->goldText =
                Handle<Text>(&left);
        }
        rect.SetAnchoredPosition({page.HiddenX(), 0});
        o.SetActive(false);
        // Set last, because a page with an object counts as built.
        page.obj = o.handle();
    }
}

void SkinShopUI::BuildControls(engine::Object& root) {
    using namespace engine;
    // The mask is the first control made, so its handle tells that the controls exist already.
    if (mask) return;
    Handle<SkinShopUI> self(this);
    // Makes the listener for one page number. It holds a handle to the screen, so a tap after the
    // screen has gone does nothing.
    auto page = [self](int i) {
        return [self, i] {
            if (SkinShopUI* s = self.get()) s->OnClickShowPage(i);
        };
    };
    auto close = [self] {
        if (SkinShopUI* s = self.get()) s->OnClickClose(0.2f);
    };
    // The mask: transparent, over the whole screen, under the pages.
    Button& m = ui::AddButton(root, "Mask", {1080, 2400});
    EnsureRect(m.gameObject()).SetAnchoredPosition({0, 0});
    // Only the picture is made invisible; the button still takes the taps beside the page and
    // closes the shop.
    if (auto* look = m.gameObject().GetComponent<Image>()) look->color.a = 0;
    m.onClick.AddListener(close);
    m.gameObject().SetActive(false);
    mask = m.gameObject().handle();
    // A child of the mask, so it comes and goes with the mask and needs no flag of its own.
    Button& c = ui::AddButton(m.gameObject(), "CloseBtn", {120, 120});
    c.onClick.AddListener(close);
    EnsureRect(c.gameObject()).SetAnchoredPosition({280, 860});
    closeBtn = guideCloseRandom = c.gameObject().handle();
    // The columns, clear of the main screen's counters (left) and the heart (right).
    // The root is 1920 high about the screen's middle; points are from its centre.
    struct Entry {
        const char* name;
        const char* label;
        int page;  // -1: one of the other buttons
        void (SkinShopUI::*other)();
    };
    auto column = [&](const char* name, float x, float top, std::initializer_list<Entry> entries) {
        Object& col = ui::Node(root, name, {140, 1920});
        EnsureRect(col).SetAnchoredPosition({x, 0});
        float y = top;
        for (const Entry& e : entries) {
            Button& b = ui::AddButton(col, e.name, {120, 120});
            EnsureRect(b.gameObject()).SetAnchoredPosition({0, y});
            ui::AddText(b.gameObject(), "Label", e.label, 20).raycastTarget = false;
            // Buttons are 120 high and 150 apart, which leaves gaps of 30. The left column's seven
            // run from y = 40 down to -860, so the last one ends at -920, inside the root's lower
            // edge at -960.
            y -= 150;
            if (e.page >= 0) {
                b.onClick.AddListener(page(e.page));
            } else {
                // Copied out of the entry, because the entry list lives only as long as the call
                // that builds the column, while the listener stays.
                auto other = e.other;
                b.onClick.AddListener([self, other] {
                    if (SkinShopUI* s = self.get()) (s->*other)();
                });
            }
            if (e.page == 7) guideChat = b.gameObject().handle();
            if (e.page == 6) guideRandom = b.gameObject().handle();
        }
        return col.handle();
    };
    // Left from just under the main screen's shop button; right above the heart and
    // beside her arm, clear of the points of the main screen's buttons that never show
    // (the wallpaper panel's lie under the heart).
    Buttons_Left = column("Buttons_Left", -420, 40,
                          {{"FoodBtn", "Food", 0, nullptr},
                           {"EditorBtn", "Body", 5, nullptr},
                           {"RandomPageBtn", "Random", 6, nullptr},
                           {"AnimationBtn", "Actions", 7, nullptr},
                           {"RandomSkinBtn", "Outfit", -1, &SkinShopUI::OnRandomSkinBtnPressed},
                           {"AlarmBtn", "Alarm", -1, &SkinShopUI::OnAlarmButtonPressed},
                           {"NoteBtn", "Note", -1, &SkinShopUI::OnNoteButtonPressed}});
    Buttons_Right = column("Buttons_Right", 340, 280,
                           {{"ClothesBtn", "Clothes", 1, nullptr},
                            {"BackgroundBtn", "Wallpaper", 2, nullptr},
                            {"PetBtn", "Pet", 3, nullptr},
                            {"DanceBtn", "Dance", 4, nullptr}});
}

// Brings the objects in line with the flags. Whoever changes a flag or curPage must call this
// afterwards, or the screen keeps its old look.
void SkinShopUI::ShowControls() {
    if (engine::Object* o = mask.get()) o->SetActive(maskShown);
    if (engine::Object* o = Buttons_Left.get()) o->SetActive(buttonsLeftShown);
    if (engine::Object* o = Buttons_Right.get()) o->SetActive(buttonsRightShown);
    // The close button sits at the top of the half the open page leaves free.
    if (engine::Object* o = closeBtn.get(); o && curPage >= 0)
        engine::EnsureRect(*o).SetAnchoredPosition(
            {pageList[curPage].posType == PosType::Left ? 280.0f : -280.0f, 860});
}

// Null for an index out of range, for a kind the page doesn't have and for a list that has gone,
// so callers can ask any page for any kind.
SkinContent* SkinShopUI::Content(int index, SkinTypeEnum kind) const {
    if (index < 0 || index >= static_cast<int>(pageList.size())) return nullptr;
    const SkinShopPage& page = pageList[static_cast<size_t>(index)];
    for (size_t i = 0; i < page.contents.size() && i < page.contentObjs.size(); ++i)
        if (page.contents[i] == kind) return page.contentObjs[i].get();
    return nullptr;
}

void SkinShopUI::RegisterScreen() {
    UIManager::RegisterScreen("SkinShopUI", Build);
    // The main screen's button that opens and closes it.
    SkinBtnSyncTool::RegisterComponent();
}

// The upper end must be left out, by a replacement in randomRange too: UpdateSkin passes a list's
// size as max and uses the result as an index.
int SkinShopUI::Random(int min, int max) {
    if (randomRange) return randomRange(min, max);
    return random_.Range(min, max);
}

void SkinShopUI::OnInit() {
    // Seeded from the runtime's seed, so the same seed gives the same run of numbers.
    random_.Seed(engine::Random::StreamSeed(0x5109u, gameObject().runtime().seed()));
    EventManager::On(AppEvent::WallpaperStateChange,
                     EventCallBack<bool>::Of<&SkinShopUI::OnWallpaperStateChange>(this));
    EventManager::On(AREvent::OpenARScene, EventCallBack<>::Of<&SkinShopUI::OnOpenARScene>(this));
    EventManager::On(AREvent::CloseARScene, EventCallBack<>::Of<&SkinShopUI::OnCloseARScene>(this));
    listening_ = true;
}

void SkinShopUI::OnDestroy() {
    // Without OnInit there is no subscription to take back.
    if (!listening_) return;
    // The bus may have been cleared already when the whole scene goes.
    if (EventManager::Count(AppEvent::WallpaperStateChange) > 0)
        EventManager::Off(AppEvent::WallpaperStateChange,
                          EventCallBack<bool>::Of<&SkinShopUI::OnWallpaperStateChange>(this));
    if (EventManager::Count(AREvent::OpenARScene) > 0)
        EventManager::Off(AREvent::OpenARScene,
                          EventCallBack<>::Of<&SkinShopUI::OnOpenARScene>(this));
    if (EventManager::Count(AREvent::CloseARScene) > 0)
        EventManager::Off(AREvent::CloseARScene,
                          EventCallBack<>::Of<&SkinShopUI::OnCloseARScene>(this));
}

void SkinShopUI::OnOpenARScene() {
    for (auto& h : ARActiveObjs)
        if (engine::Object* o = h.get()) o->SetActive(false);
}

void SkinShopUI::OnCloseARScene() {
    for (auto& h : ARActiveObjs)
        if (engine::Object* o = h.get()) o->SetActive(true);
}

void SkinShopUI::OnHide() {
    CancelInvokerandomBtn();
}

void SkinShopUI::Update() {
    if (!inputLocked) return;
    inputLockTimer -= gameObject().runtime().time().deltaTime;
    if (inputLockTimer <= 0) {
        // The timer is refilled as the lock ends, so it holds a full period whenever no lock is
        // running.
        inputLocked = false;
        inputLockTimer = kInputLockSeconds;
    }
}

void SkinShopUI::LockInput() {
    inputLocked = true;
    inputLockTimer = kInputLockSeconds;
}

// Refused during a round, while she eats and while the input lock runs. An accepted tap hides the
// main screen and tells her that the shop is open.
void SkinShopUI::OnClickShowPage(int index) {
    Role* role = MainRole();
    if ((role && (role->isRound() || role->isEatting())) || inputLocked) return;
    if (index < 0 || index >= static_cast<int>(pageList.size())) return;
    // Locked before the checks below, so a tap that ends in a head shake or in another dialog also
    // holds back the next one.
    LockInput();
    // While she is away or leaving, only page 0, the food page, may open; for the others she gets
    // the shake event.
    if (index != 0 && role && (role->isLeave() || LeaveState::isEnterLeave)) {
        SendRole(RoleEvent::Shake);
        return;
    }
    if (index == 6) {
        // With no random updates left the dialog for getting more opens in place of the page.
        // Without the data manager the count can't be read and the page opens.
        if (LocalDataManager::IsInit() && LocalDataManager::Instance()->RandomUpdateChance <= 0) {
            if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::AddRanChance);
            return;
        }
        // Being away was dealt with above for this page, so what can still stop it here is that
        // she is just coming in.
        if (role && (role->isLeave() || role->isEnter())) return;
        Invoke("SetBtnActive", 2.0f, [this] { SetBtnActive(); });
    }
    BuildPages();
    // The page open before stays where it is under the new one (it slides out with
    // the next close only if it is the page open then).
    curPage = index;
    SkinShopPage& page = pageList[curPage];
    // A page hides the button column of the opposite side; CloseSteps brings both back.
    if (page.posType == PosType::Right)
        buttonsLeftShown = false;
    else
        buttonsRightShown = false;
    maskShown = true;
    ShowControls();
    // Each list shows the current choice of its kind as the page shows.
    page.Show();
    canvasOpacity = 1;
    // The page's show cancels every call the screen had scheduled.
    CancelInvoke();
    // Tested before the flag is set, so she is sent to idle when the shop opens but not when one
    // page follows another.
    if (!SkinManager::isUIShow) SendRole(RoleEvent::Idle);
    SkinManager::isUIShow = true;
    if (UIManager::IsInit()) UIManager::Instance()->Hide(UIEnum::Main);
    HideBubble();
}

// The part that both ways of closing share. It indexes pageList with curPage, so callers must have
// ruled out -1.
void SkinShopUI::CloseSteps(float time) {
    maskShown = false;
    buttonsLeftShown = buttonsRightShown = true;
    ShowControls();
    engine::Handle<SkinShopUI> self(this);
    pageList[curPage].Hide(
        [self] {
            if (SkinShopUI* s = self.get()) s->OnTweenHide();
        },
        time);
    // Unsaved body edits are dropped.
    if (editorUI)
        editorUI->OnClickCancel();
    else
        SkinManager::isEditor = false;
    SkinManager::isUIShow = false;
    if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::Main);
    MouseController::Locking = true;
    CancelInvokerandomBtn();
}

// The way out for the mask, the close button, a save in the editor and the alarm and note buttons.
// It does nothing while input is locked, before a first page or during a round.
void SkinShopUI::OnClickClose(float time) {
    Role* role = MainRole();
    if (inputLocked || curPage < 0 || (role && role->isRound())) return;
    CloseSteps(time);
    if (SkinManager::IsInit()) SkinManager::Instance()->ResetRoleSkin();
    // The offer of a locked item can follow any page except the body editor's.
    if (!pageList[curPage].hasOwnContent) UpdateSkin();
}

// Ignores the input lock and her state, and clears the lock so that the next tap counts. It never
// leads to the offer of a locked item.
void SkinShopUI::ForceClose() {
    if (curPage < 0) return;
    inputLocked = false;
    inputLockTimer = kInputLockSeconds;
    CloseSteps(0.2f);
    // While the random outfit's lock panel is showing, her present look is left alone.
    if (!RandomSkinLockController::IsRandomSkinLockPanelShowing && SkinManager::IsInit())
        SkinManager::Instance()->ResetRoleSkin();
}

void SkinShopUI::UpdateSkin() {
    // The offer comes up on average once in three closes, and only with a rewarded ad ready. The
    // ad is asked about first, so no number is drawn without one.
    if (!AdManager::IsRewardedAdReady() || Random(0, 3) != 0 || !LocalDataManager::IsInit() ||
        !SkinManager::IsInit())
        return;
    LocalDataManager& local = *LocalDataManager::Instance();
    std::vector<std::vector<std::shared_ptr<SkinDataItem>>> candidates;
    for (K kind : {K::Accessory, K::Hair, K::Clothes, K::Shoes}) {
        const auto& unlocked = local.GetUnlockIdsByType(kind);
        const auto* list = SkinManager::Instance()->data().getDatasByType(kind);
        // A kind with as many unlocked ids as catalogue items has nothing left to offer. With five
        // items and ids 1 and 2 unlocked, the other three are collected.
        if (!list || unlocked.size() >= list->size()) continue;
        std::vector<std::shared_ptr<SkinDataItem>> locked;
        for (auto& item : *list)
            if (std::find(unlocked.begin(), unlocked.end(), item->skinId) == unlocked.end())
                locked.push_back(item);
        if (!locked.empty()) candidates.push_back(std::move(locked));
    }
    if (candidates.empty()) return;
    // The kind is drawn first and the item second, so kinds have equal odds whatever their size:
    // with one locked hair and four locked shoes, the hair comes up half the time and each pair of
    // shoes one time in eight.
    auto& pick = candidates[Random(0, static_cast<int>(candidates.size()))];
    lastLuckyOffer = pick[Random(0, static_cast<int>(pick.size()))];
    // The dialog gets its item before it is shown.
    if (auto* dialog = UIManager::GetUI<LuckyGetSkinUI>(UIEnum::LuckyGetSkinUI))
        dialog->PreSetData(lastLuckyOffer);
    if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::LuckyGetSkinUI);
}

void SkinShopUI::OnRandomSkinBtnPressed() {
    UmengManager::SendEvent(UmengEvent::new_click_change_cloth);
    SendRole(RoleEvent::RandomSkin);
}

void SkinShopUI::OnAlarmButtonPressed() {
    // With no page open, or with input locked, this close does nothing and the rest still runs. In
    // wallpaper mode the activity is launched as well; the call type then says that the alarm was
    // asked for.
    OnClickClose(0.2f);
    if (AppManager::isWallpaper() && AppManager::IsInit()) AppManager::Instance()->LaunchActivity();
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Clock);
}

void SkinShopUI::OnNoteButtonPressed() {
    OnClickClose(0.2f);
    if (AppManager::isWallpaper() && AppManager::IsInit()) AppManager::Instance()->LaunchActivity();
    WittingbackAppCallManager::SetCallBackType(BackAppCallType::Note);
}

void SkinShopUI::SendToggleClick(SkinTypeEnum kind) {
    UmengManager::SendEvent(ToggleEvent(kind));
}

// The argument is ignored and the app manager is asked for the present mode. Going into wallpaper
// mode closes an open page at once, even under the input lock.
void SkinShopUI::OnWallpaperStateChange(bool) {
    if (AppManager::isWallpaper()) ForceClose();
}

// Every item tap ends in one of four ways: an action is played, a food is eaten or offered for
// sale, a locked item opens the buy dialog, or an unlocked one is put to use. Only the last sends
// SkinSelect.
void SkinShopUI::OnClickItem(SkinTypeEnum kind, int id) {
    HideBubble();
    auto item = SkinManager::GetDataItem(kind, id);
    if (!item || !SkinManager::IsInit()) return;
    SkinManager& skins = *SkinManager::Instance();
    if (kind == K::Animation) {
        // Closed before the event goes out, so the shop's closing steps are done when she starts
        // the action.
        ForceClose();
        switch (item->AnimationType) {
            case AnimationType::ReadBook:
                UmengManager::SendEvent(UmengEvent::new_click_readbook);
                SendRole(RoleEvent::ReadBook);
                break;
            case AnimationType::Pingpong:
                UmengManager::SendEvent(UmengEvent::new_click_pingpong);
                SendRole(RoleEvent::PlayPingpong);
                break;
            case AnimationType::Bye: {
                UmengManager::SendEvent(UmengEvent::new_click_bye);
                Role* role = MainRole();
                // She can't leave twice: if she is away already she gets the shake event.
                SendRole(role && role->isLeave() ? RoleEvent::Shake : RoleEvent::BtnLeave);
                break;
            }
            case AnimationType::ChangeWallPaper:
                UmengManager::SendEvent(UmengEvent::new_click_change_paper);
                SendRole(RoleEvent::ChangePaper);
                break;
            case AnimationType::RandomSkin:
                UmengManager::SendEvent(UmengEvent::new_click_change_cloth);
                SendRole(RoleEvent::RandomSkin);
                break;
            case AnimationType::Ye:
                UmengManager::SendEvent(UmengEvent::new_click_ye);
                SendRole(RoleEvent::Ye);
                break;
            case AnimationType::TofuGame:
                UmengManager::SendEvent(UmengEvent::btn_show_tofu_game);
                if (AppManager::IsInit()) AppManager::Instance()->ShowToFuLayer(true);
                break;
        }
        return;
    }
    if (kind == K::Food) {
        const std::string key = "foodnum_" + std::to_string(id);
        // A food that has no stored count yet reads as 0 and so leads to the food shop.
        int stock = DataUtil::GetInt(key, 0);
        if (stock <= 0) {
            // The item's stock text follows a purchase in the food shop.
            engine::Handle<SkinShopUI> self(this);
            // The purchase may end long after this call, so the callback holds a handle to the
            // screen and looks for the food lists anew.
            Service<IShopLinks>::Get().FillFoodShop(*item, [self, id] {
                if (SkinShopUI* s = self.get()) RefreshStock(*s, id);
            });
            if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::BuyFoodUI);
            return;
        }
        // The stock is stored before the texts are refreshed, since they show the stored number:
        // with 3 left, 2 is written and then shown on both food pages.
        DataUtil::SetInt(key, stock - 1);
        RefreshStock(*this, id);
        ForceClose();
        // The event is chosen by the item's exact name in the catalogue, so a new or renamed food
        // needs its line here.
        if (item->name == "Bread") SendRole(RoleEvent::EatBread);
        if (item->name == "Apple") SendRole(RoleEvent::EatApple);
        if (item->name == "Cola") SendRole(RoleEvent::EatCola);
        return;
    }
    UmengManager::SendEvent(SelectEvent(kind));
    if (LocalDataManager::IsInit() && !LocalDataManager::Instance()->IsUnlock(kind, id)) {
        // The dialog shows the icon the item's widget loaded.
        std::shared_ptr<engine::SpriteAsset> icon;
        // The search stops after the first page whose list gives an icon. If no widget has loaded
        // one, the dialog is handed an empty pointer.
        for (int p = 0; p < static_cast<int>(pageList.size()) && !icon; ++p)
            if (SkinContent* list = Content(p, kind))
                for (engine::Object* o : list->ItemObjects())
                    if (auto* it = o->GetComponent<SkinItem>(); it && it->skinId() == id)
                        icon = it->SkinMainsprite;
        if (auto* dialog = UIManager::GetUI<BuySkinUI>(UIEnum::BuySkinUI))
            dialog->PreSetData(item, icon);
        if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::BuySkinUI);
        return;
    }
    // A dance closes the shop so that she can be seen; other kinds leave the page open for trying
    // on more.
    if (kind == K::DanceAnim) {
        skins.UpdateDance(id);
        ForceClose();
    } else {
        skins.UpdateSkin(kind, id);
    }
    // Sent after the skin manager has been updated, so listeners that ask it find the new choice.
    EventManager::Send<SkinTypeEnum, int>(ListenerType::SkinSelect, kind, id);
}

std::string SkinShopUI::Describe() const {
    // curPage still names the last page after a close has begun, which is how a page on its way
    // out can be reported.
    if (!pageOpen()) {
        if (curPage >= 0 && pageList[curPage].sliding())
            return "shop: closed, page " + std::to_string(curPage) + " sliding out, x " +
                   std::to_string(static_cast<int>(std::lround(pageList[curPage].x())));
        return "shop: closed";
    }
    const SkinShopPage& page = pageList[curPage];
    std::string out = "shop page " + std::to_string(curPage) +
                      (page.posType == PosType::Left ? " (left)" : " (right)");
    // Where the page is on its way in, in whole pixels.
    out += page.sliding() ? ", sliding in, x " : ", x ";
    out += std::to_string(static_cast<int>(std::lround(page.x())));
    // One line per list. On a screen 1080 wide, page 1 at rest begins "shop page 1 (right), x
    // 1090", followed by a line such as "Hair: 1 [2] 3".
    for (K kind : page.contents) out += "\n  " + engine::EnumName(kind) + ":" + ListLine(kind);
    return out;
}
