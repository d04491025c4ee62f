#pragma once
// Deferred navigation into the app: a tap on the wallpaper asks the host to open
// the activity and records where to go; the first frame in app mode carries the
// navigation out. Each navigation first leaves the mini-game and closes the
// pop-ups its row names, then takes its last step: opening a screen here, or
// what the feature that owns the target registered (the skin shop's pages, the
// lucky chances' video), which a registration may also replace.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/app/back_app_call_type.h"
#include "framework/core/base_instance.h"
#include "framework/ui/ui_enum.h"

class WittingbackAppCallManager : public BaseInstance<WittingbackAppCallManager> {
  public:
    /// Template "WittingbackAppCallManager", in the base layer's list.
    static void RegisterTemplates();
    BackAppCallType backAppCallType = BackAppCallType::None;
    bool IsWittingbackAppCall = false;

    /// Records the navigation when the screen manager exists; a later call
    /// replaces a pending one. Without a screen manager the request is lost.
    static void SetCallBackType(BackAppCallType type);

    /// The last step of navigating to `type` (after the mini-game is left and the
    /// pop-ups closed); registering a type again replaces it, and an empty function
    /// brings back the built-in step.
    static void RegisterTarget(BackAppCallType type, std::function<void()> navigate);
    static bool HasTarget(BackAppCallType type);

    /// The pop-ups closed before a navigation, in order.
    std::vector<ScreenId> popupScreens = PopupScreens();
    /// The games page the Game navigation opens in the web view (a setting).
    std::string gamesUrl = "https://www.ferrinz.com/games";

    /// Closes every pop-up except `keep`, in list order (a closed one still reports
    /// its close).
    void HideOtherUI(ScreenId keep);

  protected:
    /// Carries out a pending navigation once the app is in app mode.
    void Update() override;

  private:
    void Navigate(BackAppCallType type);
    static std::vector<ScreenId> PopupScreens();
};
