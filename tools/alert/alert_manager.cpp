/*
 * Builds the role's speech bubble and the manager that owns the bubbles, both as templates
 * assembled in code, and keeps the table of menu buttons that go into a bubble.
 * `RegisterTemplates` fills the table and registers both templates, and has to run before either
 * can be instantiated by name. The manager template makes the canvas and the close panel;
 * `CreateAlert` then puts a bubble on that canvas, links it to its role and the panel, and
 * remembers it by handle. The button table is read while a bubble is being built, so a later
 * change to it shows only in bubbles created afterwards.
 */
#include "tools/alert/alert_manager.h"

#include <algorithm>

#include "character/role.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace {

using engine::Object;
using engine::Vector2;

// Gives the child a rect before returning it, so callers can place it or add widgets at once.
Object* Child(Object& parent, const char* name, bool active = true) {
    Object* o = parent.runtime().CreateObject(name, &parent);
    engine::EnsureRect(*o);
    if (!active) o->SetActive(false);
    return o;
}

// A function-local static is created on first use, so a button can be registered during static
// initialisation in any order. The table belongs to the process, not to one runtime.
std::vector<AlertMenuButton>& Menu() {
    static std::vector<AlertMenuButton> buttons;
    return buttons;
}

// `name` serves as both the object's name and its visible label, so "okBtn" is also the text on
// that button.
engine::Button* ButtonObject(Object& parent, const std::string& name, Vector2 pos, Vector2 size) {
    Object* o = Child(parent, name.c_str());
    auto& rect = engine::EnsureRect(*o);
    rect.SetAnchoredPosition(pos);
    rect.SetSizeDelta(size);
    o->AddComponent<engine::Image>()->spriteName = "alert_button";
    Object* label = Child(*o, "Text");
    label->AddComponent<engine::Text>()->text = name;
    return o->AddComponent<engine::Button>();
}

// The handler is a template argument, so the button is bound to this one bubble's method while the
// bubble is being built.
template <auto Method>
Object* Button(Object& parent, const char* name, AlertUI* ui, Vector2 pos, Vector2 size) {
    engine::Button* button = ButtonObject(parent, name, pos, size);
    button->onClick.Bind<Method>(ui);
    return &button->gameObject();
}

// The entry stores no bubble, since the table is filled before any exists; the lambda is handed
// the bubble whose button was pressed.
template <auto Method>
AlertMenuButton MenuButton(const char* name, Vector2 pos) {
    return {name, pos, [](AlertUI& ui) { (ui.*Method)(); }};
}

// The bubble: a background with the text and the four answer buttons, the two
// tails, the main-buttons menu and the ad-wait overlay.
void BuildBubble(Object& root) {
    auto& rootRect = engine::EnsureRect(root);
    rootRect.SetAnchors({0, 0}, {0, 0});  // placed in screen pixels from the bottom left
    // With both anchors on one corner and no size, the root is a mere point: moving it moves the
    // whole bubble, and the children are laid out around it.
    rootRect.SetSizeDelta({0, 0});
    auto* ui = root.AddComponent<AlertUI>();

    Object* bg = Child(root, "bg");
    bg->AddComponent<engine::Image>()->spriteName = "alert_bg";
    ui->bgImage = bg;
    Object* text = Child(*bg, "text");
    auto* label = text->AddComponent<engine::Text>();
    label->fontSize = AlertManager::kTextFontSize;
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    label->color = {0.2f, 0.2f, 0.2f, 1};
    ui->alertText = text;
    // The four answers use only two places: ok and facebook at x = -90, cancel and tiktok at x =
    // 90. Showing both pairs at once would stack them. Within a pair the centres are 180 apart and
    // each button is 160 wide, which leaves a gap of 20.
    ui->okBtn = Button<&AlertUI::OnClickOk>(*bg, "okBtn", ui, {-90, 40}, {160, 70});
    ui->cancelBtn = Button<&AlertUI::OnClickCancel>(*bg, "cancelBtn", ui, {90, 40}, {160, 70});
    ui->facebookBtn =
        Button<&AlertUI::OnClickInstagram>(*bg, "facebookBtn", ui, {-90, 40}, {160, 70});
    ui->tiktokBtn = Button<&AlertUI::OnClickTiktok>(*bg, "tiktokBtn", ui, {90, 40}, {160, 70});

    ui->upAlertTips = Child(root, "upAlertTips");
    ui->upAlertTips->AddComponent<engine::Image>()->spriteName = "alert_tip_up";
    ui->downAlertTips = Child(root, "downAlertTips");
    ui->downAlertTips->AddComponent<engine::Image>()->spriteName = "alert_tip_down";

    Object* menu = Child(root, "MainBtnAlert", false);
    ui->MainBtnAlert = menu;
    const Vector2 s{110, 110};
    // The listeners hold a handle instead of the raw pointer, so a press that comes after the
    // bubble is gone finds null and does nothing.
    const engine::Handle<AlertUI> self(ui);
    for (const AlertMenuButton& b : AlertManager::MenuButtons()) {
        // The action is copied out of the table entry, because registering or removing a button
        // later may overwrite or move that entry while this bubble still lives.
        auto press = b.onPressed;
        ButtonObject(*menu, b.name, b.position, s)->onClick.AddListener([self, press] {
            if (AlertUI* bubble = self.get(); bubble && press) press(*bubble);
        });
    }

    Object* loading = Child(root, "LoadingBg", false);
    loading->AddComponent<engine::Image>()->spriteName = "loading";
    ui->LoadingBg = loading;
}

void BuildManager(Object& root) {
    auto* am = root.AddComponent<AlertManager>();
    Object* canvasObj = root.runtime().CreateObject("AlertCanvas", &root);
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 50;
    am->canvasTrans = canvasObj;

    // Under the bubbles: a tap anywhere off the menu closes it.
    Object* panel = canvasObj->runtime().CreateObject("ClosePanel", canvasObj);
    // Stretched over the whole canvas, and created before any bubble, so bubbles added to the same
    // canvas later come after it among the children.
    engine::EnsureRect(*panel).Stretch();
    auto* img = panel->AddComponent<engine::Image>();
    // Fully transparent: the panel is there to catch taps, not to be seen.
    img->color = engine::Color::clear();
    panel->AddComponent<engine::Button>()->onClick.Bind<&AlertManager::OnClosePanelClicked>(am);
    // Starts inactive, or it would catch taps across the whole screen with no menu open. Each
    // bubble is given this same panel in `CreateAlert`.
    panel->SetActive(false);
    am->ClosePanel = panel;
}

const engine::Template kBubble{"AlertBubble", BuildBubble};
const engine::Template kManager{"AlertManager", BuildManager};

}  // namespace

// The name is the key. Registering a known name replaces the entry where it stands, so the order
// of the menu is kept and no button appears twice; a new name goes to the end.
void AlertManager::RegisterMenuButton(AlertMenuButton button) {
    for (AlertMenuButton& known : Menu())
        if (known.name == button.name) {
            known = std::move(button);
            return;
        }
    Menu().push_back(std::move(button));
}

// An unknown name changes nothing. Bubbles already built keep their button, as they took their own
// copy of the action.
void AlertManager::UnregisterMenuButton(const std::string& name) {
    std::erase_if(Menu(), [&](const AlertMenuButton& b) { return b.name == name; });
}

const std::vector<AlertMenuButton>& AlertManager::MenuButtons() {
    return Menu();
}

void AlertManager::RegisterTemplates() {
    // The menu's own buttons, four to a row.
    for (AlertMenuButton b : {
             // Columns and rows are 120 apart and a button is 110 wide and high, so 10 remains
             // between neighbours. The thirteenth button, WeatherBtn, starts a fourth row at y =
             // -360. A name already in the table is left as it is, so an earlier registration wins
             // over the one here and a second call adds no duplicates.
             MenuButton<&AlertUI::OnClockBtnPressed>("ClockBtn", {0, 0}),
             MenuButton<&AlertUI::OnNoteBtnPressed>("NoteBtn", {120, 0}),
             MenuButton<&AlertUI::OnChatBtnPressed>("ChatBtn", {240, 0}),
             MenuButton<&AlertUI::OnGameBtnPressed>("GameBtn", {360, 0}),
             MenuButton<&AlertUI::OnRandomChangeSkinBtnPressed>("RandomSkinBtn", {0, -120}),
             MenuButton<&AlertUI::OnDanceBtnPressed>("DanceBtn", {120, -120}),
             MenuButton<&AlertUI::OnChangePaperBtnPressed>("ChangePaperBtn", {240, -120}),
             MenuButton<&AlertUI::OnLeaveSceneBtnPressed>("LeaveBtn", {360, -120}),
             MenuButton<&AlertUI::OnClickAdButton>("AdBtn", {0, -240}),
             MenuButton<&AlertUI::OnClickShopButton>("ShopBtn", {120, -240}),
             MenuButton<&AlertUI::OnPravikBtnPressed>("PravikBtn", {240, -240}),
             MenuButton<&AlertUI::OnOpenAppBtnPressed>("OpenAppBtn", {360, -240}),
             MenuButton<&AlertUI::OnWeatherBtnPressed>("WeatherBtn", {0, -360}),
         })
        if (std::none_of(Menu().begin(), Menu().end(),
                         [&](const AlertMenuButton& known) { return known.name == b.name; }))
            Menu().push_back(std::move(b));
    engine::TemplateRegistry::Register(kBubble);
    engine::TemplateRegistry::Register(kManager);
}

// The size is taken from the screen once, here; nothing in this method follows a later change of
// the screen's size.
void AlertManager::OnInit() {
    // The bubbles' canvas is a screen overlay: one canvas pixel per screen pixel.
    if (canvasTrans)
        if (auto* canvas = canvasTrans->GetComponent<engine::Canvas>())
            canvas->SetSize({static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height())});
}

// Returns null, after logging an error, when there is no canvas or the template gives no bubble,
// so callers have to check the result.
AlertUI* AlertManager::CreateAlert(Role* role) {
    if (!canvasTrans) {
        MLog::Error("AlertManager: no canvas for the bubbles");
        return nullptr;
    }
    Object* obj = runtime().Instantiate(bubbleTemplate, canvasTrans);
    // Covers two failures with one check: no object was made under that name, or the object made
    // carries no `AlertUI`.
    AlertUI* ui = obj ? obj->GetComponent<AlertUI>() : nullptr;
    if (!ui) {
        MLog::Error("AlertManager: no bubble template " + bubbleTemplate);
        return nullptr;
    }
    obj->transform().localScale = engine::Vector3::one();
    ui->role = engine::Handle<Role>(role);
    ui->closePanel = ClosePanel;
    // Kept as a handle, so a bubble destroyed elsewhere needs no sign-off here; its handle simply
    // yields null from then on.
    bubbles_.push_back(engine::Handle<AlertUI>(ui));
    return ui;
}

void AlertManager::OnClosePanelClicked() {
    // Every live bubble is hidden, whichever one opened the menu. The loop walks a separate list,
    // so it is not disturbed if `bubbles_` changes meanwhile.
    for (AlertUI* b : bubbles()) b->Hide();
}

// A fresh snapshot in order of creation, with handles of destroyed bubbles skipped. The raw
// pointers are meant for immediate use and should not be stored, since they do not notice a
// bubble's end.
std::vector<AlertUI*> AlertManager::bubbles() const {
    std::vector<AlertUI*> out;
    for (auto& h : bubbles_)
        if (AlertUI* b = h.get()) out.push_back(b);
    return out;
}
