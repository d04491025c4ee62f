#pragma once
// The app's implementation of the Java listener interface of the wallpaper plug-in.
// Java calls these methods on threads of its own. Each stores what it carries in
// the bridge's static mode fields at once and, while the bridge exists, posts the
// event to the main thread, where the bridge's subscriber list for it runs.
#include <shared_mutex>
#include <string>
#include <vector>

#include "platform/android/java_host.h"

class LiveWallpaperListenerProxy : public host::JavaListener {
  public:
    /// Dispatches a Java callback by its exact name and argument list. An unknown
    /// name or argument list raises JavaException, as a Java proxy lookup would fail.
    void Invoke(std::string_view method, const host::JavaArgs& args) override;

    /// After this returns no callback is running or will run on this proxy.
    void Detach();

    // The Java callbacks, by their Java names.
    void OnTimePickerSet(const std::string& time);
    void onStartDecode(int totalFrame, int frame);
    void onDecodeFrame();
    void onDecodeFinish(const std::string& audioPath, const std::string& poseData);
    void OnActivityDestory();
    void OnAppBackBtnPressed();
    void OnLoadSuccess(const std::vector<int8_t>& img);
    void InsetsUpdated(int left, int top, int right, int bottom);
    void WallpaperOffsetsUpdated(float xOffset, float yOffset, float xOffsetStep, float yOffsetStep,
                                 bool simulated);
    void ScreenDisplayStatusUpdated(int status);
    void DarkModeEnableUpdated(bool darkMode);
    void EnterActivityUpdated(bool inActivity);
    void ServiceIsInPreviewUpdated(bool preview);
    void SettingsButtonPressed();

  private:
    std::shared_mutex gate_;
    bool detached_ = false;  // guarded by gate_
};
