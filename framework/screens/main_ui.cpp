/*
 * Connects the controls of the main screen and the top bar to app actions, other screens and the
 * character's events. Objects come in by field name through BindField, and click methods are
 * looked up by name in Handler. Update then sets most visibility afresh from the current state, so
 * nothing has to announce a change. The exception is leaveTips, which follows two role events
 * subscribed in OnInit and dropped in OnDestroy. A handle that yields no object, or a manager
 * without an instance, is skipped quietly.
 */
#include "framework/screens/main_ui.h"

#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/screens/main_screen_links.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/runtime.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
// These constants extend UIEnum for this source file only, since a constexpr at namespace scope
// has internal linkage.
constexpr ScreenId Node = ScreenId::Named("Node");
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
constexpr ScreenId LuckSpinUI = ScreenId::Named("LuckSpinUI");
constexpr ScreenId ChatCheckUI = ScreenId::Named("ChatCheckUI");
}  // namespace UIEnum

namespace {
// Compares with the object's own active flag first, so the calls made on every Update reach
// SetActive only when the state really changes.
void SetActiveIf(const engine::Handle<engine::Object>& h, bool on) {
    if (engine::Object* o = h.get(); o && o->activeSelf() != on) o->SetActive(on);
}

// With no UIManager instance the request is dropped, not kept for later.
void ShowScreen(ScreenId ui) {
    if (UIManager* m = UIManager::Instance()) m->Show(ui);
}

// Binds a field by name from a table of (name, member).
template <class T, size_t N>
bool BindFrom(T* self,
              const std::pair<const char*, engine::Handle<engine::Object> T::*> (&table)[N],
              const std::string& name, engine::Object& o) {
    for (auto& [n, member] : table)
        if (name == n) {
            // Keeps a handle instead of a pointer, which is why every use goes through get() and
            // tests for null. Binding the same name again replaces the earlier object.
            self->*member = o.handle();
            return true;
        }
    // False means the name is not in this table, so the caller may try elsewhere.
    return false;
}
}  // namespace

void MainUI::OnInit() {
    UITween = false;
    // The flag keeps a repeated OnInit from registering the same callbacks twice.
    if (!subscribed_) {
        subscribed_ = true;
        EventManager::On(RoleEvent::ShakeLeaveComplete,
                         EventCallBack<>::Of<&MainUI::OnShakeLeaveComplete>(this));
        EventManager::On(RoleEvent::ShakeEnter, EventCallBack<>::Of<&MainUI::OnShakeEnter>(this));
    }
}

// The callbacks hold this object, so they must be removed before it goes away. Off is given the
// same method and object pairs as On in OnInit; a subscription added there needs its counterpart
// here. Clearing the flag allows a later OnInit to subscribe again.
void MainUI::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventManager::Off(RoleEvent::ShakeLeaveComplete,
                      EventCallBack<>::Of<&MainUI::OnShakeLeaveComplete>(this));
    EventManager::Off(RoleEvent::ShakeEnter, EventCallBack<>::Of<&MainUI::OnShakeEnter>(this));
}

// The hint appears when the leave has completed and goes away again on ShakeEnter.
void MainUI::OnShakeLeaveComplete() {
    if (auto* o = leaveTips.get()) o->SetActive(true);
}

void MainUI::OnShakeEnter() {
    if (auto* o = leaveTips.get()) o->SetActive(false);
}

void MainUI::OnClickNodeBtn() {
    Analytics().SendEvent("btn_show_note");
    ShowScreen(UIEnum::Node);
}

void MainUI::OnClickOmbrastel() {
    AppManager::OpenOrInstallApp(ombrastelPackageId, ombrastelInstallUrl);
}

void MainUI::OnClickTofuBtn() {
    // Sent before the instance check, so the event counts clicks and not openings of the layer.
    Analytics().SendEvent("btn_show_tofu_game");
    if (AppManager* am = AppManager::Instance()) am->ShowToFuLayer(true);
}

void MainUI::OnClickDanceRoomBtnPressed() {
    // Goes through the links interface so that this screen needs no knowledge of the feature; with
    // the default binding the click only writes a log line.
    MainScreenLinks().ShowDanceRoom();
}

void MainUI::OnClickGoldBtn() {
    Analytics().SendEvent("btn_show_gold_shop");
    ShowScreen(UIEnum::GoldShopUI);
}

void MainUI::OnClickChatBtn() {
    Analytics().SendEvent("btn_show_chat");
    ShowScreen(UIEnum::ChatCheckUI);
}

void MainUI::OnClickClearWallpaper() {
    AppManager::ClearWallpaper();
    Analytics().SendEvent("btn_clear_wallpaper");
}

void MainUI::OnGuide() {
    // Sets the countdown instead of adding to it: a call with 1.2 s left brings it back to 3 s,
    // not 4.2 s. Update does the showing and hiding.
    tofuGuideTime = kTofuGuideSeconds;
}

void MainUI::OnBackBtnPressed() {
    // While she is present the button does nothing.
    if (MainScreenLinks().IsMainRoleLeave())
        EventManager::Send<int>(RoleEvent::Shake, ConstValue::MainRoleId);
}

void MainUI::Update() {
    // An inactive screen skips everything below, so the pointer's countdown pauses too.
    if (!isActive()) return;
    // Here and in the other calls with a constant false, the object is hidden again on each active
    // update; showing it from elsewhere lasts only until the next one.
    SetActiveIf(bgmNotice, false);
    SetActiveIf(gold, !AppManager::isWallpaper());
    // The mini-game button stays hidden once the record, tutorial and skins are up.
    if (LocalDataManager::IsInit() && GuideManager::IsInit() && MainScreenLinks().IsSkinManagerUp())
        SetActiveIf(tofuPlayBtn, false);
    SetActiveIf(ChatBtn, false);
    SetActiveIf(noteRoot, false);
    SetActiveIf(tofuGuide, tofuGuideTime > 0);
    // Runs after the visibility was set, so the pointer still shows in the update that uses up the
    // time. With 0.01 s left and a 0.016 s frame it is shown, the time becomes -0.006, and the
    // next update hides it and stops counting.
    if (tofuGuideTime > 0) tofuGuideTime -= runtime().time().deltaTime;
    SetActiveIf(clearWallpaperBtn, false);
}

bool MainUI::BindField(const std::string& name, engine::Object& o) {
    // The table holds pointers to members, not objects, so one static copy serves any instance. A
    // new bindable field needs an entry here under the name used in the widget tree.
    static const std::pair<const char*, engine::Handle<engine::Object> MainUI::*> kFields[] = {
        {"noteRoot", &MainUI::noteRoot},
        {"bgmNotice", &MainUI::bgmNotice},
        {"gold", &MainUI::gold},
        {"tofuPlayBtn", &MainUI::tofuPlayBtn},
        {"danceRoomBtn", &MainUI::danceRoomBtn},
        {"tofuGuide", &MainUI::tofuGuide},
        {"clearWallpaperBtn", &MainUI::clearWallpaperBtn},
        {"addGoldTarget", &MainUI::addGoldTarget},
        {"ChatBtn", &MainUI::ChatBtn},
        {"leaveTips", &MainUI::leaveTips},
    };
    // The base class is asked only when this table has no match.
    return BindFrom(this, kFields, name, o) || BaseUI::BindField(name, o);
}

// Maps method names to callbacks by hand. An unknown name gives an empty function, which must be
// tested before use because calling it throws std::bad_function_call.
std::function<void()> MainUI::Handler(const std::string& name) {
    if (name == "OnClickNodeBtn") return BindHandler<&MainUI::OnClickNodeBtn>(this);
    if (name == "OnClickOmbrastel") return BindHandler<&MainUI::OnClickOmbrastel>(this);
    if (name == "OnClickTofuBtn") return BindHandler<&MainUI::OnClickTofuBtn>(this);
    if (name == "OnClickDanceRoomBtnPressed")
        return BindHandler<&MainUI::OnClickDanceRoomBtnPressed>(this);
    if (name == "OnClickGoldBtn") return BindHandler<&MainUI::OnClickGoldBtn>(this);
    if (name == "OnClickChatBtn") return BindHandler<&MainUI::OnClickChatBtn>(this);
    if (name == "OnClickClearWallpaper") return BindHandler<&MainUI::OnClickClearWallpaper>(this);
    if (name == "OnGuide") return BindHandler<&MainUI::OnGuide>(this);
    if (name == "OnBackBtnPressed") return BindHandler<&MainUI::OnBackBtnPressed>(this);
    return {};
}

void TopBarUI::OnClickSettingBtn() {
    Analytics().SendEvent("btn_show_setting");
    ShowScreen(UIEnum::Setting);
}

void TopBarUI::OnClickSpinBtn() {
    Analytics().SendEvent("btn_show_luck_spin");
    // Calls Show directly because ShowScreen has no way to pass the extra argument.
    if (UIManager* m = UIManager::Instance()) m->Show(UIEnum::LuckSpinUI, 1);
}

void TopBarUI::OnClickMusic() {
    // Without a LocalDataManager instance the click changes nothing.
    if (LocalDataManager* data = LocalDataManager::Instance()) data->FlipMusicSwitch();
}

void TopBarUI::Update() {
    // The mode is read once, so both buttons change together. SpinBtn is bound but its visibility
    // is not touched here.
    const bool app = !AppManager::isWallpaper();
    SetActiveIf(SettingBtn, app);
    SetActiveIf(MusicBtn, app);
}

bool TopBarUI::BindField(const std::string& name, engine::Object& o) {
    static const std::pair<const char*, engine::Handle<engine::Object> TopBarUI::*> kFields[] = {
        {"SettingBtn", &TopBarUI::SettingBtn},
        {"MusicBtn", &TopBarUI::MusicBtn},
        {"SpinBtn", &TopBarUI::SpinBtn},
    };
    // There is no fallback to BaseUI because this class is a plain component and not a screen.
    return BindFrom(this, kFields, name, o);
}

std::function<void()> TopBarUI::Handler(const std::string& name) {
    if (name == "OnClickSettingBtn") return BindHandler<&TopBarUI::OnClickSettingBtn>(this);
    if (name == "OnClickSpinBtn") return BindHandler<&TopBarUI::OnClickSpinBtn>(this);
    if (name == "OnClickMusic") return BindHandler<&TopBarUI::OnClickMusic>(this);
    return {};
}
