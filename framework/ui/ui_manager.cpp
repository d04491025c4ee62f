#include "framework/ui/ui_manager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

#include "framework/app/app_host.h"
#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/ui/back_key_links.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/layout.h"

// The features' screens that the back key and the first show name, by name.
namespace UIEnum {
constexpr ScreenId Shop = ScreenId::Named("Shop");
constexpr ScreenId Node = ScreenId::Named("Node");
constexpr ScreenId NodeItem = ScreenId::Named("NodeItem");
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
constexpr ScreenId LuckSpinUI = ScreenId::Named("LuckSpinUI");
constexpr ScreenId AddGoldEffect = ScreenId::Named("AddGoldEffect");
constexpr ScreenId Clock = ScreenId::Named("Clock");
constexpr ScreenId ClockItem = ScreenId::Named("ClockItem");
constexpr ScreenId BuySkinUI = ScreenId::Named("BuySkinUI");
constexpr ScreenId BuyFoodUI = ScreenId::Named("BuyFoodUI");
constexpr ScreenId LuckyGetSkinUI = ScreenId::Named("LuckyGetSkinUI");
}  // namespace UIEnum

namespace {
std::set<std::string>& ScreenNames() {
    static std::set<std::string> names;
    return names;
}

engine::PerRuntime<std::map<ScreenId, engine::Handle<engine::Object>>> g_screenTable;
// How many times the table was cleared (plus one): what a kept lookup was found in.
engine::PerRuntime<unsigned long long> g_tableLoads{1ull};

// The screens of the shipped list, then every screen registered in code that the
// list does not name. A listed screen's template builds its widget tree from the
// content (unless code registered a template of that name).
std::vector<std::string> ScreenPaths(const std::string& contentRoot) {
    std::vector<std::string> paths;
    for (const auto& name : ScreenList::Shipped(contentRoot)) {
        if (std::find(paths.begin(), paths.end(), name) != paths.end()) continue;
        if (!engine::TemplateRegistry::Find(name)) {
            std::string file = ScreenList::TreePath(contentRoot, name);
            engine::TemplateRegistry::Register({name, [file, name](engine::Object& o) {
                                                    WidgetTree::BuildFile(
                                                        o, file, "screens/" + name + ".json");
                                                }});
        }
        paths.push_back(name);
    }
    for (auto& name : UIManager::RegisteredScreenPaths())
        if (std::find(paths.begin(), paths.end(), name) == paths.end()) paths.push_back(name);
    return paths;
}

// The manager's template: the canvas is its child, the screen list as above.
const engine::Template kTemplate{
    "UIManager", [](engine::Object& root) {
        auto* canvasObj = root.runtime().CreateObject("Canvas", &root);
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 2400};
        auto* m = root.AddComponent<UIManager>();
        m->canvas = canvasObj->handle();
        m->uipath = ScreenPaths(root.runtime().contentRoot());
    }};
}  // namespace

void UIManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void UIManager::RegisterScreen(std::string name, std::function<void(engine::Object&)> build) {
    ScreenNames().insert(name);
    engine::TemplateRegistry::Register({std::move(name), std::move(build), true});
}

ScreenTemplateRegistrar::ScreenTemplateRegistrar(std::string name,
                                                 std::function<void(engine::Object&)> build) {
    UIManager::RegisterScreen(std::move(name), std::move(build));
}

std::vector<std::string> UIManager::RegisteredScreenPaths() {
    return {ScreenNames().begin(), ScreenNames().end()};
}

std::map<ScreenId, engine::Handle<engine::Object>>& UIManager::screenTable() {
    return g_screenTable;
}

void UIManager::OnInit() {
    LoadUI();
}

void UIManager::OnDestroy() {
    if (subscribed_) AppHost().RemoveBackKeyHandler(this);
    subscribed_ = false;
}

void UIManager::LoadUI() {
    if (engine::Object* c = canvas.get()) {
        auto kids = c->children();
        for (auto* k : kids) runtime().DestroyImmediate(k);
    }
    g_screenTable->clear();
    ++*g_tableLoads;
    auto self = HandleTo<UIManager>();
    for (const auto& path : uipath)
        runtime().resources().LoadAsync(path, [self, path](engine::AssetPtr asset) {
            if (UIManager* m = self.get()) m->OnUILoaded(path, asset);
        });
    if (!subscribed_) {
        subscribed_ = true;
        AppHost().AddBackKeyHandler(this, [self] {
            if (UIManager* m = self.get()) m->OnBackBtnPressed();
        });
    }
    backKeyScreens = {UIEnum::Clock,      UIEnum::ClockItem, UIEnum::GoldShopUI,
                      UIEnum::LuckSpinUI, UIEnum::Node,      UIEnum::NodeItem,
                      UIEnum::Setting,    UIEnum::BuySkinUI, UIEnum::LuckyGetSkinUI};
}

void UIManager::OnUILoaded(const std::string& path, const engine::AssetPtr& asset) {
    auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
    if (!tpl) {
        MLog::Error("UI Error{0}", path);
        return;
    }
    engine::Object* obj = runtime().Instantiate(tpl->tpl, canvas.get());
    if (!obj) return;
    BaseUI* ui = obj->GetComponent<BaseUI>();
    if (!ui) {
        obj->SetActive(false);  // stays, unregistered
        return;
    }
    MLog::Log("初始化UI" + engine::EnumName(ui->uiEnum));
    ui->RegisterBaseUI();
    if (auto it = g_screenTable->find(ui->uiEnum); it != g_screenTable->end() && it->second) {
        // The table keeps the first screen of a value.
        MLog::Error("UI Error{0}", path + " (" + engine::EnumName(ui->uiEnum) + " twice)");
        return;
    }
    (*g_screenTable)[ui->uiEnum] = obj->handle();
    if (g_screenTable->size() >= uipath.size()) {
        Show(UIEnum::Main);
        Show(UIEnum::Shop);
        Show(UIEnum::AddGoldEffect);
    }
}

namespace {
// Buttons ask every frame whether their screen is open: each screen object's screen
// component is kept here, so that the component search (a type test per component)
// runs once per object. A kept entry counts only while its component lives on that
// very object; anything else searches again.
struct KeptScreen {
    const engine::Object* object = nullptr;
    engine::Handle<BaseUI> screen;
};
constexpr size_t kKeptScreens = 32;
engine::PerRuntime<std::array<KeptScreen, kKeptScreens>> g_keptScreens;

BaseUI* ScreenOf(const engine::Object& object) {
    KeptScreen& kept =
        (*g_keptScreens)[(reinterpret_cast<std::uintptr_t>(&object) / alignof(engine::Object)) %
                         kKeptScreens];
    if (kept.object == &object)
        if (BaseUI* screen = kept.screen.get();
            screen && !screen->destroyed() && &screen->gameObject() == &object)
            return screen;
    BaseUI* screen = object.GetComponent<BaseUI>();
    kept.object = &object;
    kept.screen = engine::Handle<BaseUI>(screen);
    return screen;
}

// The table's entry of each placed id found, by its place: buttons ask for the same
// few screens every frame. Entries are added or replaced in place and only the
// whole table is cleared (a new load), which moves the load count on.
struct FoundEntry {
    unsigned long long load = 0;
    std::string_view name;
    const engine::Handle<engine::Object>* entry = nullptr;
};
constexpr int kFoundEntries = 64;
engine::PerRuntime<std::array<FoundEntry, kFoundEntries>> g_found;

const engine::Handle<engine::Object>* TableEntry(ScreenId ui) {
    const bool cacheable = ui.placed() && ui.order() >= 0 && ui.order() < kFoundEntries;
    if (cacheable) {
        const FoundEntry& f = (*g_found)[static_cast<size_t>(ui.order())];
        // An id is mostly the declared constant itself: the same characters, not a copy.
        if (f.load == *g_tableLoads &&
            ((f.name.data() == ui.name().data() && f.name.size() == ui.name().size()) ||
             f.name == ui.name()))
            return f.entry;
    }
    auto it = g_screenTable->find(ScreenIds::Resolve(ui));
    if (it == g_screenTable->end()) return nullptr;
    if (cacheable && it->first.order() == ui.order())
        (*g_found)[static_cast<size_t>(ui.order())] = {*g_tableLoads, it->first.name(),
                                                       &it->second};
    return &it->second;
}

BaseUI* Registered(ScreenId ui) {
    const engine::Handle<engine::Object>* entry = TableEntry(ui);
    engine::Object* object = entry ? entry->get() : nullptr;
    return object ? ScreenOf(*object) : nullptr;
}
}  // namespace

BaseUI* UIManager::_Show(ScreenId ui) {
    BaseUI* screen = Registered(ui);
    if (!screen) {
        MLog::Log("获取ui失败");
        return nullptr;
    }
    Analytics().SendEvent("ui_show", engine::EnumName(ui));
    if (!screen->isActive()) {
        // The screen that opens is drawn over those open already, and takes the touches there.
        screen->gameObject().SetAsLastSibling();
        screen->SyncShow();
    }
    return screen;
}

void UIManager::Show(ScreenId ui) {
    _Show(ui);
}
void UIManager::Show(ScreenId ui, int v) {
    if (BaseUI* s = _Show(ui)) s->SyncData(v);
}
void UIManager::Show(ScreenId ui, bool v) {
    if (BaseUI* s = _Show(ui)) s->SyncData(v);
}
void UIManager::Show(ScreenId ui, float v) {
    if (BaseUI* s = _Show(ui)) s->SyncData(v);
}
void UIManager::Show(ScreenId ui, const std::string& v) {
    if (BaseUI* s = _Show(ui)) s->SyncData(v);
}
void UIManager::Show(ScreenId ui, const IBaseDataPtr& v) {
    if (BaseUI* s = _Show(ui)) s->SyncData(v);
}

void UIManager::Hide(ScreenId ui) {
    BaseUI* screen = Registered(ui);
    if (!screen) {
        MLog::Log("获取ui失败");
        return;
    }
    Analytics().SendEvent("ui_hide", engine::EnumName(ui));
    if (screen->isActive()) screen->SyncHide();
}

bool UIManager::isActive(ScreenId ui) {
    BaseUI* screen = Registered(ui);
    return screen && screen->isActive();
}

engine::Object* UIManager::GetUI(ScreenId ui) {
    const engine::Handle<engine::Object>* entry = TableEntry(ui);
    return entry ? entry->get() : nullptr;
}

std::vector<ScreenId> UIManager::OpenScreens() {
    std::vector<ScreenId> out;
    for (auto& [ui, h] : *g_screenTable)
        if (isActive(ui)) out.push_back(ui);
    return out;
}

void UIManager::OnBackBtnPressed() {
    if (AppManager::isWallpaper()) return;
    auto home = [] {
        if (AppManager* am = AppManager::Instance()) am->BackDesk();
    };
    if (AppManager::isInTofuGame) {
        if (!Service<ITofuBackKey>::Get().OnBackKey()) home();
        return;
    }
    bool any = std::any_of(backKeyScreens.begin(), backKeyScreens.end(),
                           [](ScreenId ui) { return isActive(ui); });
    if (!any) {
        home();
        return;
    }
    if (isActive(UIEnum::Node)) {
        Close(isActive(UIEnum::NodeItem) ? UIEnum::NodeItem : UIEnum::Node);
    } else if (isActive(UIEnum::Clock)) {
        Close(isActive(UIEnum::ClockItem) ? UIEnum::ClockItem : UIEnum::Clock);
    } else if (isActive(UIEnum::GoldShopUI)) {
        Close(UIEnum::GoldShopUI);
    } else if (isActive(UIEnum::LuckSpinUI)) {
        // The wheel decides itself: collect a shown reward, or close unless it spins.
        if (BaseUI* wheel = Registered(UIEnum::LuckSpinUI)) wheel->OnBackKey();
    } else if (isActive(UIEnum::BuySkinUI)) {
        Close(UIEnum::BuySkinUI);
    } else if (isActive(UIEnum::Setting)) {
        Close(UIEnum::Setting);
    } else if (isActive(UIEnum::BuyFoodUI)) {
        Close(UIEnum::BuyFoodUI);
    } else if (isActive(UIEnum::LuckyGetSkinUI)) {
        Close(UIEnum::LuckyGetSkinUI);
    }
}
