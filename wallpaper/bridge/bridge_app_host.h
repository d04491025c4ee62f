/*
 * Lets framework code reach the Android side through IAppHost alone, without including the bridge.
 * RegisterWallpaperBridge creates one instance and binds it as the IAppHost service. The class
 * declares no data members, so what its answers depend on lives elsewhere, such as the
 * activity-ended flag on LiveWallpaperManagerDroid.
 */
#pragma once
// The framework's view of the Android side, answered by the wallpaper bridge.
#include "framework/app/app_host.h"

class BridgeAppHost : public IAppHost {
  public:
    bool IsInActivity() const override;
    bool IsSelfWallpaper() override;
    // Not a plain getter: it reads the bridge's isDestoryActivity and clears it, so one report is
    // taken once.
    bool TakeActivityDestroyed() override;
    void NoticeMessage(const std::string& text) override;
    void SendMail(const std::string& mail) override;
    void CallGooglePlay(const std::string& pkg) override;
    void OpenOrInstallApp(const std::string& pkg, const std::string& url) override;
    void OpenUrl(const std::string& url) override;
    void ShowWebView(const std::string& url) override;
    void ClearWallpaper() override;
    void OpenPreview() override;
    void ClosePopActivity() override;
    void LaunchActivity() override;
    void BackDesk() override;
    void LoadImg() override;
    float GetMemoryUsedRate() override;
    float GetROMUsedRate() override;
    float GetCpuUsed() override;
    void StartBatteryListener(const std::string& receiver, const std::string& method) override;
    void StopBatteryListener(const std::string& receiver, const std::string& method) override;
    // Removal receives the owner pointer alone, so both calls must be given the same address.
    void AddScreenStatusHandler(const void* owner, std::function<void(ScreenStatus)> fn) override;
    void RemoveScreenStatusHandler(const void* owner) override;
    void AddBackKeyHandler(const void* owner, std::function<void()> fn) override;
    void RemoveBackKeyHandler(const void* owner) override;
};
