#pragma once
// The one scene object that starts the system and decides, frame by frame, which
// layer is visible: wallpaper mode shows the base layer only; app mode shows the
// app layer or the mini-game layer. It also carries the host requests of the screens.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/data/skin_type.h"
#include "framework/language/language_enum.h"
#include "platform/engine/core/per_runtime.h"

class BaseLayer;
class AppLayer;
class TofuLayer;
enum class ScreenStatus;

class AppManager : public BaseInstance<AppManager> {
  public:
    // Static state, read by many parts of the system.
    static inline engine::PerRuntime<bool> selfWallpaperPolled = false;
    static inline engine::PerRuntime<bool> selfWallpaperAssumed = false;
    static inline engine::PerRuntime<bool> isInTofuGame = false;

    bool settingWallpaper = false;
    float settingWallpaperTimer = 1;
    bool leftAppWhileSetting = false;
    bool lastWallpaperMode = false;
    bool pendingRating = false;
    engine::Handle<BaseLayer> baseLayer;
    engine::Handle<AppLayer> appLayer;
    engine::Handle<TofuLayer> tofuLayer;
    bool waitingBaseLayer = true;
    bool started = false;
    bool OpenDebug = true;
    int targetFrameRate = 60;
    bool pendingTofuLaunch = false;
    bool lastSelfWallpaper = false;
    /// The shipped catalogue, set by the scene builder; the migration filters against it.
    std::shared_ptr<const ISkinCatalogue> CurVersionSkinData;
    /// The app's own store package id, for the rating request.
    std::string appPackageId = "com.ferrinz.varnel.lwp";

    /// The program runs as the wallpaper (the user is not inside the activity).
    static bool isWallpaper();
    static bool IsSelfWallpaper();

    // Host requests, forwarded to the bridge.
    static void NoticeMessage(const std::string& text);
    /// The localised text of `key`, as a toast of the host.
    static void NoticeMessage(LanguageEnum key);
    static void SendMail(const std::string& mail);
    static void CallGooglePlay(const std::string& pkg);
    static void OpenOrInstallApp(const std::string& pkg, const std::string& installUrl);
    static void OpenUrl(const std::string& url);
    static void OpenWebView(const std::string& url);
    static void ClearWallpaper();

    void SetWallpaper();
    void ClosePopActivity();
    void LaunchActivity();
    void BackDesk();
    void LaunchActivitySend5Star();
    void LaunchTofuGame();
    void LaunchOfflineView();
    void ShowToFuLayer(bool reset);
    void HideTofuLayer();
    void CallResetFPS();
    void RestoreApplicationFramerate();
    void TestLoad();
    void ShowAppLayer();
    void HideAllLayer();
    void UpdateLayer(bool force);

    /// The ids of `olddata`, in order and with repeats, that the catalogue list holds.
    static std::vector<int> FatchData(const std::vector<int>& olddata,
                                      const std::vector<int>& catalogueIds);
    /// The same against a list of catalogue items (anything with a `skinId`).
    template <class Items>
    requires requires(const Items& items) { (*items.begin())->skinId; }
    static std::vector<int> FatchData(const std::vector<int>& olddata, const Items& items) {
        std::vector<int> ids;
        for (const auto& item : items)
            if (item) ids.push_back(item->skinId);
        return FatchData(olddata, ids);
    }
    /// The one-time filtering of the stored unlock lists against the catalogue.
    void SwitchSkinData();

  protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

  private:
    void OnBaseLayerInit();
    void OnScreenStatus(ScreenStatus status);
    bool subscribedBaseLayerInit_ = false;
};
