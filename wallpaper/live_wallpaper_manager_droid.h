#pragma once
// The bridge to the Android live-wallpaper service and activity. (Thin for now:
// the bridge issue connects it to the Java host.)
#include <atomic>
#include <string>

#include "platform/engine/delegate.h"

enum class ScreenStatus { LockedAndOff = 0, LockedAndAOD = 1, LockedAndOn = 2, Unlocked = 3 };

class LiveWallpaperManagerDroid {
  public:
    static LiveWallpaperManagerDroid* Instance();

    /// The user is inside the app's activity (false: the program runs as the wallpaper).
    static inline std::atomic<bool> isInActivity{false};
    /// Subscribers of the device's lock and display state.
    static inline engine::Delegate<ScreenStatus> screenDisplayStatusUpdated;

    bool IsSelfWallpaper();
    void OpenPreview();
    void LaunchActivity();
    void BackDesk();
    void ClosePopActivity();
    void ClearWallpaper();
    void NoticeMessage(const std::string& text);
    void SendMail(const std::string& mail);
    void CallGooglePlay(const std::string& pkg);
    void OpenOrInstallApp(const std::string& pkg, const std::string& installUrl);
    void OpenUrl(const std::string& url);
    void ShowWebView(const std::string& url);
    void LoadImg();
};
