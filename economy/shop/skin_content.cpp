/*
 * Fills the shop's scrolling lists and runs their cells. SkinContent turns a list of SkinDataItem
 * into SkinItem objects, and while it is shown it works out each frame which of them lie in the
 * window. Those get OnShow, which loads the icon on first sight and listens for SkinSelect; the
 * others turn transparent and stop listening. A tap on a cell goes through its owner list to the
 * shop, while the payment buttons call BuySkinUI and AdManager. The SkinEditor types reuse the
 * list but load icons at once and follow their own event, SelectSKinEditor.
 */
#include "economy/shop/skin_content.h"

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"

namespace {
using K = SkinTypeEnum;

int CurrentId(K kind) {
    return SkinManager::IsInit() ? SkinManager::Instance()->GetCurUseSkinId(kind) : 0;
}

// Cells of these two kinds never show a selection frame or a lock.
bool Selectable(K kind) {
    return kind != K::Food && kind != K::Animation;
}

// The stock of food 7 is stored under foodnum_7; another form of key would lose sight of stocks
// already saved.
std::string StockKey(int id) {
    return "foodnum_" + std::to_string(id);
}

/// Loads an icon from the built-in resources; `done` gets the picture (none when the
/// load failed or gave something else) if the component still exists.
template <typename C>
void LoadIcon(C& c, const std::string& path,
              std::function<void(C&, std::shared_ptr<engine::SpriteAsset>)> done) {
    // A raw pointer could dangle by the time the load ends; the handle resolves to null instead.
    engine::Handle<C> self(&c);
    c.runtime().resources().LoadAsync(path, [self, path, done](engine::AssetPtr asset) {
        C* me = self.get();
        if (!me) return;
        auto picture = std::dynamic_pointer_cast<engine::SpriteAsset>(asset);
        if (!picture) MLog::Warn("Shop: no icon at \"" + path + "\"");
        done(*me, std::move(picture));
    });
}

// A null picture leaves the image as it was rather than blanking it.
void ShowIcon(engine::Image* image, std::shared_ptr<engine::SpriteAsset> picture) {
    if (!image || !picture) return;
    image->SetSprite(std::move(picture));
    image->SetNativeSize();
}

}  // namespace

// ---- SkinContent ----

SkinContent& SkinContent::Build(engine::Object& parent, SkinTypeEnum kind, engine::Vector2 size) {
    using namespace engine;
    Object& o = ui::Node(parent, EnumName(kind), size);
    auto* list = o.AddComponent<SkinContent>();
    list->typeEnum = kind;
    Object& view = ui::Node(o, "Scroll", size);
    auto* scroll = view.AddComponent<ScrollRect>();
    Object& content = ui::Node(view, "Content", {size.x, size.y});
    RectTransform& r = EnsureRect(content);
    // Anchors and pivot at the top centre make the content grow downwards, and its y then tells
    // how far the list is scrolled, which UpdateVisibility relies on.
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.SetPivot({0.5f, 1});
    r.SetAnchoredPosition({0, 0});
    scroll->content = &r;
    auto* layout = content.AddComponent<VerticalLayoutGroup>();
    layout->padding.top = kSpacing;
    layout->spacing = kSpacing;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    list->scrollerContent = content.handle();
    return *list;
}

void SkinContent::Init() {
    if (!SkinManager::IsInit()) return;
    if (const auto* list = SkinManager::Instance()->data().getDatasByType(typeEnum))
        InitContent(*list);
}

// Appends to whatever the content already holds, so it is meant to run once for a list.
void SkinContent::InitContent(const std::vector<std::shared_ptr<SkinDataItem>>& list) {
    engine::Object* content = scrollerContent.get();
    if (!content) return;
    auto make = itemTemplate;
    // A template set on the list takes the place of the built-in cell; an object it makes without
    // a SkinItem stays in the column but is not initialised.
    if (!make) make = SkinItem::Build;
    for (const auto& entry : list) {
        engine::Object& o = make(*content, "Item" + std::to_string(entry->skinId));
        o.transform().localScale = {1, 1, 1};
        if (auto* item = o.GetComponent<SkinItem>()) item->InitItem(typeEnum, entry, this);
    }
    // The content's height is summed from its children, so this has to follow the last one made.
    ForceRebuildLayoutImmediate();
}

// Cells that are already visible refresh through the forced call. Those still hidden return early
// from it and get their turn in UpdateVisibility, which therefore runs last.
void SkinContent::OnShow() {
    isUpdate = true;
    EventManager::Send<SkinTypeEnum, int>(ListenerType::SkinSelect, typeEnum, CurrentId(typeEnum));
    for (engine::Object* o : ItemObjects())
        if (auto* item = o->GetComponent<SkinItem>()) {
            item->EnableInitItem(true);
            // A stock changed while the list was away shows when it comes back.
            if (typeEnum == K::Food) item->UpdatecurNumText();
        }
    UpdateVisibility();
}

// Only stops the per-frame work. Visible cells stay visible and keep listening, so their frames
// follow a selection made while the list is away.
void SkinContent::OnHide() {
    isUpdate = false;
}

void SkinContent::ForceRebuildLayoutImmediate() {
    engine::Object* content = scrollerContent.get();
    if (!content) return;
    // The content grows to hold every item, so that the scroll view can reach each.
    float height = kSpacing;
    // With a spacing of 10 and three cells 200 high, the height comes to 10 + 3 * 210 = 640.
    for (engine::Object* o : ItemObjects()) height += engine::EnsureRect(*o).size().y + kSpacing;
    engine::RectTransform& r = engine::EnsureRect(*content);
    r.SetSizeDelta({r.sizeDelta().x, height});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

std::vector<engine::Object*> SkinContent::ItemObjects() const {
    std::vector<engine::Object*> out;
    if (engine::Object* content = scrollerContent.get())
        for (engine::Object* c : content->children()) out.push_back(c);
    return out;
}

// A cell is in the window when its lower edge, with the gap below it, lies past the scroll offset
// and at most one screen height further. With a spacing of 10, cells 200 high, a scroll of 300 and
// a screen height of 800, the edges are 220, 430, 640, 850, 1060 and 1270, so the second to fifth
// cells are shown.
void SkinContent::UpdateVisibility() {
    engine::Object* content = scrollerContent.get();
    if (!content) return;
    const float scroll = engine::EnsureRect(*content).anchoredPosition().y;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    float bottom = kSpacing;
    for (engine::Object* o : ItemObjects()) {
        // Added before the SkinItem check, so that an object without one still pushes the
        // following cells down.
        bottom += engine::EnsureRect(*o).size().y + kSpacing;
        auto* item = o->GetComponent<SkinItem>();
        if (!item) continue;
        if (scroll < bottom && bottom <= scroll + screenHeight)
            item->OnShow();
        else
            item->OnHide();
    }
}

void SkinContent::Update() {
    if (!isUpdate) return;
    UpdateVisibility();
    // Items put back to their size and depth now and then (a drag may leave them off).
    if (runtime().time().frameCount % 30 != 0) return;
    for (engine::Object* o : ItemObjects()) {
        auto* item = o->GetComponent<SkinItem>();
        if (!item || !item->isVisible) continue;
        o->transform().localScale = {1, 1, 1};
        if (o->transform().localPosition.z != 0) o->transform().localPosition.z = 0;
    }
}

// ---- SkinItem ----

engine::Object& SkinItem::Build(engine::Object& parent, const std::string& name) {
    using namespace engine;
    Button& button = ui::AddButton(parent, name, kSize);
    Object& o = button.gameObject();
    auto* item = o.AddComponent<SkinItem>();
    o.AddComponent<CanvasGroup>();
    button.onClick.Bind<&SkinItem::OnClickItem>(item);
    Image& frame = ui::AddImage(o, "SelectBg", kSize);
    // The frame covers the whole cell, so it must not catch the taps meant for the buttons.
    frame.raycastTarget = false;
    frame.gameObject().SetActive(false);
    item->selectBg = frame.gameObject().handle();
    Button& icon = ui::AddButton(o, "SkinImage", {160, 160});
    icon.onClick.Bind<&SkinItem::OnClickMainIcon>(item);
    item->skinImage = Handle<Image>(icon.gameObject().GetComponent<Image>());
    // The lock and its two ways to pay, shown while the item is locked.
    Object& lock = ui::Node(o, "UnlockIcon", kSize);
    lock.AddComponent<Image>()->raycastTarget = false;
    Button& gold = ui::AddButton(lock, "GoldBuyBtn", {90, 50});
    gold.rectTransform().SetAnchoredPosition({-50, -70});
    gold.onClick.Bind<&SkinItem::OnClickGoldBuyBtn>(item);
    item->goldText = Handle<Text>(&ui::AddText(gold.gameObject(), "GoldText", "", 20));
    Button& video = ui::AddButton(lock, "VideoBuyBtn", {90, 50});
    video.rectTransform().SetAnchoredPosition({50, -70});
    video.onClick.Bind<&SkinItem::OnClickVideoBuyBtn>(item);
    item->price = Handle<Text>(&ui::AddText(lock, "Price", "", 20));
    item->countDownText = Handle<Text>(&ui::AddText(lock, "CountDownText", "", 20));
    // The payment buttons are children of the lock, so UpdateState shows and hides them together
    // with it.
    lock.SetActive(false);
    item->unlockIcon = lock.handle();
    // Food: the energy it gives and the stock.
    Object& title = ui::Node(o, "FoodTitleObj", {200, 40});
    EnsureRect(title).SetAnchoredPosition({0, 80});
    item->AddEnergyText = Handle<Text>(&ui::AddText(title, "AddEnergyText", "", 22));
    title.SetActive(false);
    item->FoodTitleObj = title.handle();
    Text& num = ui::AddText(o, "CurNumText", "", 22);
    num.rectTransform().SetAnchoredPosition({0, -80});
    num.gameObject().SetActive(false);
    item->curNumText = Handle<Text>(&num);
    return o;
}

// Without a CanvasGroup a cell reads as fully opaque and SetOpacity does nothing, so a custom
// template needs one for its cells to be hidden.
float SkinItem::opacity() const {
    auto* g = gameObject().GetComponent<engine::CanvasGroup>();
    return g ? g->alpha : 1;
}

void SkinItem::SetOpacity(float a) {
    if (auto* g = gameObject().GetComponent<engine::CanvasGroup>()) g->alpha = a;
}

// Does not load the icon; that waits for the first OnShow, so a long list does not ask for all its
// pictures at once.
void SkinItem::InitItem(SkinTypeEnum kind, std::shared_ptr<SkinDataItem> item, SkinContent* list) {
    typeEnum = kind;
    data = std::move(item);
    owner = engine::Handle<SkinContent>(list);
    if (kind == K::Food) InitFood();
}

void SkinItem::InitFood() {
    if (!data) return;
    if (auto* t = AddEnergyText.get()) t->text = "+" + std::to_string(data->AddEnergy);
    UpdatecurNumText();
    if (engine::Object* o = FoodTitleObj.get()) o->SetActive(true);
    if (auto* t = curNumText.get()) t->gameObject().SetActive(true);
}

void SkinItem::UpdatecurNumText() {
    if (auto* t = curNumText.get())
        t->text = "x" + std::to_string(DataUtil::GetInt(StockKey(skinId()), 0));
}

void SkinItem::Listen(bool on) {
    using CB = EventCallBack<SkinTypeEnum, int>;
    // The flag pairs each On with one Off, however often a cell is shown, hidden or destroyed.
    if (on == listening_) return;
    listening_ = on;
    if (on)
        EventManager::On(ListenerType::SkinSelect, CB::Of<&SkinItem::SelectItem>(this));
    else if (EventManager::Count(ListenerType::SkinSelect) > 0)
        EventManager::Off(ListenerType::SkinSelect, CB::Of<&SkinItem::SelectItem>(this));
}

// isVisible has to be set before EnableInitItem, which returns early on a hidden cell. SelectItem
// then catches up on a selection sent while the cell was not listening.
void SkinItem::OnShow() {
    if (isVisible) return;
    isVisible = true;
    EnableInitItem(false);
    Listen(true);
    if (Selectable(typeEnum)) SelectItem(typeEnum, CurrentId(typeEnum));
    SetOpacity(1);
}

// Hides by opacity alone, so the object stays active and keeps its place in the column.
void SkinItem::OnHide() {
    if (!isVisible) {
        // A fresh item starts hidden until its list first shows it.
        SetOpacity(0);
        return;
    }
    isVisible = false;
    Listen(false);
    SetOpacity(0);
}

// Ends the subscription so that no later SkinSelect is sent to a destroyed cell.
void SkinItem::OnDestroy() {
    Listen(false);
    isVisible = false;
}

// Unforced, it does its work once for a cell; forced, on each call while the cell is visible. The
// picture is kept in SkinMainsprite, so a repeat sets it again without loading, while one that
// failed to load is asked for anew.
void SkinItem::EnableInitItem(bool isForce) {
    gameObject().SetActive(true);
    if (!isVisible || (imageInitialised && !isForce) || !data) return;
    imageInitialised = true;
    if (!SkinMainsprite) {
        LoadIcon<SkinItem>(*this, data->skinImagePath,
                           [](SkinItem& me, std::shared_ptr<engine::SpriteAsset> picture) {
                               if (!picture) return;  // the icon stays empty
                               me.SkinMainsprite = std::move(picture);
                               me.SetSkinSprite();
                           });
    } else {
        SetSkinSprite();
    }
    SelectItem(typeEnum, CurrentId(typeEnum));
}

void SkinItem::SetSkinImg(std::shared_ptr<engine::SpriteAsset> image) {
    ShowIcon(skinImage.get(), std::move(image));
}

void SkinItem::SetSkinSprite() {
    SetSkinImg(SkinMainsprite);
}

// The event reaches listening cells of other kinds too, and they drop it here. selectAction, when
// set, runs before the cell's own refresh.
void SkinItem::SelectItem(SkinTypeEnum kind, int id) {
    if (kind != typeEnum) return;
    if (selectAction) selectAction(kind, id);
    UpdateSelectItemState(kind, id);
}

void SkinItem::UpdateSelectItemState(SkinTypeEnum kind, int id) {
    if (engine::Object* frame = selectBg.get())
        frame->SetActive(Selectable(typeEnum) && id == skinId());
    UpdateState(kind, id);
}

void SkinItem::UpdateState(SkinTypeEnum kind, int /*id*/) {
    if (kind != typeEnum) return;
    // Without a LocalDataManager nothing shows as locked, whereas BuySkinUI::IsStoredUnlock then
    // answers false.
    const bool locked =
        LocalDataManager::IsInit() && !LocalDataManager::Instance()->IsUnlock(typeEnum, skinId());
    if (engine::Object* lock = unlockIcon.get()) lock->SetActive(locked && Selectable(typeEnum));
}

void SkinItem::ForceUpdateState() {
    UpdateState(typeEnum, CurrentId(typeEnum));
}

void SkinItem::OnClickItem() {
    SkinContent* list = owner.get();
    if (!data || !list || !list->shop) {
        MLog::Warn("Shop: an item was tapped outside a shop's list");
        return;
    }
    list->shop->OnClickItem(typeEnum, skinId());
}

void SkinItem::OnClickGoldBuyBtn() {
    if (!data) return;
    UmengManager::SendEvent(UmengEvent::btn_unlock_skin_gold, data->name);
    // BuyWithGold grants the skin itself, so all that is left here is to read the lock state
    // again.
    if (BuySkinUI::BuyWithGold(*data)) ForceUpdateState();
}

void SkinItem::OnClickVideoBuyBtn() {
    if (!data) return;
    UmengManager::SendEvent(UmengEvent::btn_unlock_skin_video_click, data->name);
    AdManager::ShowRewardVideo(VideoAdEnum::UNLOCK_SKIN);
}

// ---- SkinEditorContent ----

void SkinEditorContent::InitContent(const std::vector<std::shared_ptr<SkinDataItem>>& list) {
    engine::Object* content = scrollerContent.get();
    if (!content) return;
    auto make = itemTemplate;
    if (!make) make = SkinEditorItem::Build;
    for (const auto& entry : list) {
        engine::Object& o = make(*content, "Entry" + std::to_string(entry->skinId));
        if (auto* item = o.GetComponent<SkinEditorItem>()) item->InitItem(typeEnum, entry, this);
    }
    ForceRebuildLayoutImmediate();
}

void SkinEditorContent::OnShow() {
    // Showing the list announces id 1 of its kind as chosen, which moves the frame back to that
    // entry.
    EventManager::Send<SkinTypeEnum, int>(ListenerType::SelectSKinEditor, typeEnum, 1);
    ForceRebuildLayoutImmediate();
}

// ---- SkinEditorItem ----

engine::Object& SkinEditorItem::Build(engine::Object& parent, const std::string& name) {
    using namespace engine;
    Button& button = ui::AddButton(parent, name, kSize);
    Object& o = button.gameObject();
    auto* entry = o.AddComponent<SkinEditorItem>();
    button.onClick.Bind<&SkinEditorItem::OnClickItem>(entry);
    entry->bg = Handle<Image>(o.GetComponent<Image>());
    Image& icon = ui::AddImage(o, "SkinImage", {160, 160});
    icon.raycastTarget = false;
    entry->skinImage = Handle<Image>(&icon);
    Image& frame = ui::AddImage(o, "SelectImage", kSize);
    frame.raycastTarget = false;
    frame.gameObject().SetActive(false);
    entry->selectImage = frame.gameObject().handle();
    return o;
}

// An entry listens for its whole life, where a SkinItem does so only while visible.
void SkinEditorItem::Awake() {
    EventManager::On(ListenerType::SelectSKinEditor,
                     EventCallBack<SkinTypeEnum, int>::Of<&SkinEditorItem::OnSelect>(this));
}

void SkinEditorItem::OnDestroy() {
    if (EventManager::Count(ListenerType::SelectSKinEditor) > 0)
        EventManager::Off(ListenerType::SelectSKinEditor,
                          EventCallBack<SkinTypeEnum, int>::Of<&SkinEditorItem::OnSelect>(this));
}

void SkinEditorItem::Update() {
    gameObject().transform().localScale = {1, 1, 1};
}

void SkinEditorItem::InitItem(SkinTypeEnum kind, std::shared_ptr<SkinDataItem> entry,
                              SkinContent* list) {
    itemType = kind;
    item = std::move(entry);
    owner = engine::Handle<SkinContent>(list);
    if (auto* b = bg.get()) b->color = kind == K::BodyEditor ? bodyBg : headBg;
    // Cleared first, so that no old picture stands while the new one loads or after a failed load.
    if (auto* icon = skinImage.get()) icon->SetSprite(nullptr);
    // Id 1 starts framed, matching the id that SkinEditorContent::OnShow sends.
    if (engine::Object* frame = selectImage.get()) frame->SetActive(skinId() == 1);
    if (!item) return;
    LoadIcon<SkinEditorItem>(*this, item->skinImagePath,
                             [](SkinEditorItem& me, std::shared_ptr<engine::SpriteAsset> picture) {
                                 ShowIcon(me.skinImage.get(), std::move(picture));
                             });
}

// An event of another kind clears the frame, where SkinItem would ignore it: choosing entry 2 of
// one kind unframes entry 2 of the other.
void SkinEditorItem::OnSelect(SkinTypeEnum kind, int id) {
    if (engine::Object* frame = selectImage.get())
        frame->SetActive(kind == itemType && id == skinId());
}

// Sets no frame itself; the entry hears its own event in OnSelect along with the rest, and that
// moves the frame.
void SkinEditorItem::OnClickItem() {
    if (!item) return;
    EventManager::Send<SkinTypeEnum, int>(ListenerType::SelectSKinEditor, item->TypeEnum, skinId());
}
