#pragma once
// The bridge to the Android live-wallpaper service and activity: the one object
// through which the app calls the Java plug-in, and whose listener receives the
// plug-in's callbacks.
//
// Calls go out synchronously on the main thread, by exact Java method name and
// argument list, through a host::JavaHost. Callbacks arrive on the host's own
// threads: each stores what it carries in the static mode fields at once, then
// posts the event to the main thread, where the subscriber lists run in posting
// order. The mode fields are therefore atomics (or a locked record for the
// four-float values); everything else is main-thread only.
//
// The battery plug-in sends its records as messages to a scene object by name on
// a host thread; the bridge's message sink posts each to the main thread, where it
// reaches that object's IHostMessageReceiver while the receiver still listens.
//
// Wiring: the scene builder (or a test) calls Initialize(host) once; without it
// the first Instance() uses the simulated Android host of this app instance.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/app_host.h"
#include "platform/android/java_host.h"
#include "platform/engine/core/delegate.h"

namespace engine {
class MainThreadQueue;
}
class LiveWallpaperListenerProxy;

/// A small value written by one thread and read whole by another.
template <class T>
class LockedRecord {
  public:
    T Load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Store(const T& value) {
        std::lock_guard lock(mutex_);
        value_ = value;
    }

  private:
    mutable std::mutex mutex_;
    T value_{};
};

class LiveWallpaperManagerDroid {
  public:
    static constexpr const char* kManagerClass = "com.ferrinz.varnel.lwp.LiveWallpaperManager";
    static constexpr const char* kListenerInterface =
        "com.ferrinz.varnel.lwp.LiveWallpaperListener";
    static constexpr const char* kBatteryListenerClass =
        "com.ferrinz.varnel.battery.BatteryListener";

    // ---- lifecycle ----

    /// The one bridge object. The first call (on the main thread) creates it with the
    /// host given to Initialize, or the default simulated host, and initialises it
    /// before returning. A failure of the Java side during that start reaches the
    /// caller and leaves no instance.
    static LiveWallpaperManagerDroid* Instance();
    /// Creates the bridge on `host` now (main thread). If the bridge already exists
    /// it is returned unchanged, with a warning when `host` is another host.
    static LiveWallpaperManagerDroid* Initialize(std::shared_ptr<host::JavaHost> host);
    /// True while the bridge object exists; safe from any thread, never creates it.
    static bool Exists();
    /// The bridge if it exists, shared so that a host thread may use it safely.
    static std::shared_ptr<LiveWallpaperManagerDroid> Shared();

    const std::shared_ptr<host::JavaHost>& host() const { return host_; }
    /// The listener object registered with Java (the host calls it on its threads).
    const std::shared_ptr<LiveWallpaperListenerProxy>& listener() const { return listener_; }

    /// Runs `action` later on the main thread (the queue captured at start).
    void ExecuteMainThread(std::function<void()> action);

    // ---- calls to Java (main thread) ----

    void OpenPreview(const std::string& className);
    host::JavaObject GetVarnelPlayer();
    void OpenPreview();
    void LoadImg();
    void LaunchActivity(const std::string& className);
    void LaunchActivity();
    void ClosePopActivity();
    void SetAlarmTime(const std::string& time, const std::string& alertTimes);
    void AddNote(int id, const std::string& time, const std::string& alertStr);
    void RemoveNote(int id);
    void SetNoteTime(int id, const std::string& time);
    void SetAlertStr(int id, const std::string& alertStr);
    void NoticeMessage(const std::string& message);
    bool IsSelfWallpaper();
    float ShakePhoneFloat();
    void SendMail(const std::string& mailurl);
    void CallGooglePlay(const std::string& pkg);
    void OpenOrInstallApp(const std::string& pkg, const std::string& installUrl);
    void OpenUrl(const std::string& url);
    void ClearWallpaper();
    void ShowWebView(const std::string& url);
    void BackDesk();
    void SelectVideo(const std::string& dataName);
    void StopDecode();
    void PlayMusic(const std::string& path);
    void stopMusic();
    void PauseMusic();
    void ResumeMusic();
    bool IsMusicPlaying();
    void ShowTimePickerDialog();
    float GetMemoryUsedRate();
    float GetROMUsedRate();
    float GetCpuUsed();
    int GetKeyboardHeight();

    // ---- the battery listener (main thread) ----

    /// The battery plug-in sends its records to `method` of the scene object named
    /// `receiver` until StopBatteryListener with the same names. A plug-in that
    /// refuses is logged and leaves no receiver.
    void StartBatteryListener(const std::string& receiver, const std::string& method);
    void StopBatteryListener(const std::string& receiver, const std::string& method);
    bool IsReceiving(const std::string& receiver, const std::string& method) const;
    /// Before the bridge exists (it starts after the logger, while the screens may
    /// already be shown): the receiver starts listening as soon as the bridge has
    /// started, unless cancelled first.
    static void StartBatteryListenerOnStart(const std::string& receiver, const std::string& method);
    static void CancelBatteryListenerOnStart(const std::string& receiver,
                                             const std::string& method);
    /// Hands a plug-in's message to the active scene object named `object` (main
    /// thread): to the first of its IHostMessageReceiver components that has
    /// `method`, while that receiver listens; otherwise it is dropped with a warning.
    static void DeliverMessage(const std::string& object, const std::string& method,
                               const std::string& text);

    // ---- subscriber lists (main thread; called in the order added) ----

    using OnInsetsUpdatedDelegate = engine::Delegate<int, int, int, int>;
    using OnWallpaperOffsetsUpdatedDelegate = engine::Delegate<float, float, float, float, bool>;
    using OnDarkModeEnableUpdatedDelegate = engine::Delegate<bool>;
    using OnScreenDisplayStatusUpdatedDelegate = engine::Delegate<ScreenStatus>;
    using OnEnterActivityUpdatedDelegate = engine::Delegate<bool>;
    using OnServiceIsInPreviewUpdatedDelegate = engine::Delegate<bool>;
    using OnSettingsButtonPressedDelegate = engine::Delegate<>;
    using OnStartDecode = engine::Delegate<int, int>;
    using OnDecodeFrame = engine::Delegate<>;
    using OnDecodeFinish = engine::Delegate<std::string, std::string>;
    using OnTimePickerSet = engine::Delegate<std::string>;
    using OnBackBtnPressed = engine::Delegate<>;

    // Kept static so that managers may subscribe before the bridge exists; a posted
    // event still calls them only while the bridge exists.
    static inline OnInsetsUpdatedDelegate insetsUpdated;
    static inline OnWallpaperOffsetsUpdatedDelegate wallpaperOffsetsUpdated;
    static inline OnDarkModeEnableUpdatedDelegate darkModeEnableUpdated;
    static inline OnScreenDisplayStatusUpdatedDelegate screenDisplayStatusUpdated;
    static inline OnEnterActivityUpdatedDelegate enterActivityUpdated;
    static inline OnServiceIsInPreviewUpdatedDelegate serviceIsInPreviewUpdated;
    static inline OnSettingsButtonPressedDelegate settingsButtonPressed;
    static inline OnStartDecode onStartDecode;
    static inline OnDecodeFrame onDecodeFrame;
    static inline OnDecodeFinish onDecodeFinish;
    static inline OnTimePickerSet onTimePickerSet;
    static inline OnBackBtnPressed onBackBtnPressed;

    // ---- mode state, written by the host's threads ----

    /// left, top, right, bottom, in pixels as sent.
    static inline LockedRecord<std::array<float, 4>> insets;
    /// xOffset, yOffset, xOffsetStep, yOffsetStep.
    static inline LockedRecord<std::array<float, 4>> offset;
    static inline std::atomic<bool> offsetSimulated{false};
    static inline std::atomic<bool> isDarkModeEnabled{false};
    static inline std::atomic<ScreenStatus> screenStatus{ScreenStatus::LockedAndOff};
    /// The user is inside the app's activity (app mode); false: the program runs as
    /// the wallpaper. Starts false.
    static inline std::atomic<bool> isInActivity{false};
    static inline std::atomic<bool> isInServicePreview{false};

    /// Set on the main thread when Java reports the activity's end; the banner reads
    /// and clears it (through BridgeAppHost::TakeActivityDestroyed).
    bool isDestoryActivity = false;

    ~LiveWallpaperManagerDroid();
    LiveWallpaperManagerDroid(const LiveWallpaperManagerDroid&) = delete;
    LiveWallpaperManagerDroid& operator=(const LiveWallpaperManagerDroid&) = delete;

  private:
    explicit LiveWallpaperManagerDroid(std::shared_ptr<host::JavaHost> host);
    /// Gets the Java manager object and registers the listener proxy.
    void Initialize();
    static void ResetStatics();
    /// A fresh app instance: the bridge goes, its proxy detaches, the fields start over.
    static void ResetAll();
    static const bool kResetRegistered;

    host::JavaValue Call(const char* method, const host::JavaArgs& args, host::JavaType result);
    void CallVoid(const char* method, const host::JavaArgs& args = {});

    std::shared_ptr<engine::MainThreadQueue> taskScheduler;
    std::shared_ptr<host::JavaHost> host_;
    host::JavaObject nativeLiveWallpaperManager;
    std::shared_ptr<LiveWallpaperListenerProxy> listener_;
    std::vector<std::pair<std::string, std::string>> receivers_;  // (object, method)
    static inline std::vector<std::pair<std::string, std::string>> receiversOnStart_;
};
