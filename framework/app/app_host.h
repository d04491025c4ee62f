#pragma once
// What the framework asks of the Android side: the mode flags, the host requests
// the screens make, the two host events the framework itself follows (the
// screen's lock state and the back key), and the battery listener, whose records
// the host sends to a scene object by name. The wallpaper bridge implements it; the
// defaults answer as a phone with no host would: not in the activity, not the
// wallpaper, and every request dropped.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/service.h"

/// The device's lock and display state, as the Java side sends it (a 32-bit int).
enum class ScreenStatus : int32_t {
    LockedAndOff = 0,
    LockedAndAOD = 1,
    LockedAndOn = 2,
    Unlocked = 3
};

/// A component that takes the host's messages to its scene object by name (a
/// plug-in's text for one of its methods), on the main thread.
class IHostMessageReceiver {
  public:
    virtual ~IHostMessageReceiver() = default;
    /// Takes `text` for `method`; false when this component has no such method.
    virtual bool OnHostMessage(const std::string& method, const std::string& text) = 0;
};

class IAppHost {
  public:
    virtual ~IAppHost() = default;

    /// The user is inside the app's activity (app mode).
    virtual bool IsInActivity() const { return false; }
    /// Asks the host whether this app is the current wallpaper.
    virtual bool IsSelfWallpaper() { return false; }

    /// Java reported that the activity was destroyed since the last call (the
    /// report is taken: the next call answers false).
    virtual bool TakeActivityDestroyed() { return false; }

    virtual void NoticeMessage(const std::string& /*text*/) {}
    virtual void SendMail(const std::string& /*mail*/) {}
    virtual void CallGooglePlay(const std::string& /*pkg*/) {}
    virtual void OpenOrInstallApp(const std::string& /*pkg*/, const std::string& /*url*/) {}
    virtual void OpenUrl(const std::string& /*url*/) {}
    virtual void ShowWebView(const std::string& /*url*/) {}
    virtual void ClearWallpaper() {}
    virtual void OpenPreview() {}
    virtual void ClosePopActivity() {}
    virtual void LaunchActivity() {}
    virtual void BackDesk() {}
    virtual void LoadImg() {}
    /// The phone's figures, in percent (memory, storage and processor in use).
    virtual float GetMemoryUsedRate() { return 0; }
    virtual float GetROMUsedRate() { return 0; }
    virtual float GetCpuUsed() { return 0; }

    /// The battery listener: from now on the host sends the battery record (JSON
    /// text) to `method` of the scene object named `receiver`, once at once and
    /// again on every change, until stopped with the same names.
    virtual void StartBatteryListener(const std::string& /*receiver*/,
                                      const std::string& /*method*/) {}
    virtual void StopBatteryListener(const std::string& /*receiver*/,
                                     const std::string& /*method*/) {}

    /// Host events, delivered on the main thread; `owner` keys the removal.
    virtual void AddScreenStatusHandler(const void* /*owner*/,
                                        std::function<void(ScreenStatus)> /*fn*/) {}
    virtual void RemoveScreenStatusHandler(const void* /*owner*/) {}
    virtual void AddBackKeyHandler(const void* /*owner*/, std::function<void()> /*fn*/) {}
    virtual void RemoveBackKeyHandler(const void* /*owner*/) {}
};

inline IAppHost& AppHost() {
    return Service<IAppHost>::Get();
}
