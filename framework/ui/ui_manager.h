#pragma once
// The screen manager: loads every screen template once, keys each screen by the
// screen id its BaseUI carries (screen_id.h) and opens and closes screens by that id.
// There is no screen stack: screens are simply active or inactive.
//
// Screen templates register with ScreenTemplateRegistrar; the manager's own
// template lists them all (sorted by name) as its `uipath` and builds the canvas
// under itself, so the screens hide with the app layer.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/ui/base_ui.h"
#include "framework/ui/ui_enum.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/resources.h"

/// Registers a screen template and adds its name to the screen manager's list.
struct ScreenTemplateRegistrar {
    ScreenTemplateRegistrar(std::string name, std::function<void(engine::Object&)> build);
};

class UIManager : public BaseInstance<UIManager> {
  public:
    /// Template "UIManager"; the screens it loads come from RegisterScreen.
    static void RegisterTemplates();
    /// Registers a screen template and adds its name to the screens the manager loads.
    static void RegisterScreen(std::string name, std::function<void(engine::Object&)> build);
    /// Screen by id, in the screen order; cleared when the screens load again. Entries
    /// are added or replaced, never erased one by one.
    static std::map<ScreenId, engine::Handle<engine::Object>>& screenTable();
    /// Names of every template registered with ScreenTemplateRegistrar, sorted.
    static std::vector<std::string> RegisteredScreenPaths();

    /// The parent of every screen (set on the template).
    engine::Handle<engine::Object> canvas;
    /// Built-in resource names of the screen templates (set on the template).
    std::vector<std::string> uipath;
    /// What the back key may close, built when the screens load.
    std::vector<ScreenId> backKeyScreens;

    void Show(ScreenId ui);
    void Show(ScreenId ui, int v);
    void Show(ScreenId ui, bool v);
    void Show(ScreenId ui, float v);
    void Show(ScreenId ui, const std::string& v);
    void Show(ScreenId ui, const char* v) { Show(ui, std::string(v ? v : "")); }
    void Show(ScreenId ui, const IBaseDataPtr& v);
    /// Opens the screen and returns it, or nullptr when none is registered.
    BaseUI* _Show(ScreenId ui);
    void Hide(ScreenId ui);
    /// Usable before the manager exists: a registered screen whose object is active.
    static bool isActive(ScreenId ui);
    /// Same as isActive (kept for older callers).
    static bool IsShown(ScreenId ui) { return isActive(ui); }
    static engine::Object* GetUI(ScreenId ui);
    template <class T>
    static T* GetUI(ScreenId ui) {
        engine::Object* o = GetUI(ui);
        return o ? o->GetComponent<T>() : nullptr;
    }
    /// The registered screens whose objects are active, in the screen order.
    static std::vector<ScreenId> OpenScreens();

    /// The Android back key. While the mini-game shows it is asked first
    /// (Service<ITofuBackKey>, back_key_links.h); a key it leaves goes home.
    void OnBackBtnPressed();

  protected:
    void OnInit() override;
    void OnDestroy() override;

  private:
    void LoadUI();
    void OnUILoaded(const std::string& path, const engine::AssetPtr& asset);
    void Close(ScreenId ui) { Hide(ui); }
    bool subscribed_ = false;
};
