#include "wallpaper/bridge/bridge_app_host.h"

#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
// The bridge is made on first use, over the host given at start-up or the
// simulated one.
LiveWallpaperManagerDroid& Bridge() {
    return *LiveWallpaperManagerDroid::Instance();
}
}  // namespace

bool BridgeAppHost::IsInActivity() const {
    return LiveWallpaperManagerDroid::isInActivity;
}
bool BridgeAppHost::IsSelfWallpaper() {
    return Bridge().IsSelfWallpaper();
}
bool BridgeAppHost::TakeActivityDestroyed() {
    LiveWallpaperManagerDroid& bridge = Bridge();
    bool destroyed = bridge.isDestoryActivity;
    bridge.isDestoryActivity = false;
    return destroyed;
}
void BridgeAppHost::NoticeMessage(const std::string& text) {
    Bridge().NoticeMessage(text);
}
void BridgeAppHost::SendMail(const std::string& mail) {
    Bridge().SendMail(mail);
}
void BridgeAppHost::CallGooglePlay(const std::string& pkg) {
    Bridge().CallGooglePlay(pkg);
}
void BridgeAppHost::OpenOrInstallApp(const std::string& pkg, const std::string& url) {
    Bridge().OpenOrInstallApp(pkg, url);
}
void BridgeAppHost::OpenUrl(const std::string& url) {
    Bridge().OpenUrl(url);
}
void BridgeAppHost::ShowWebView(const std::string& url) {
    Bridge().ShowWebView(url);
}
float BridgeAppHost::GetMemoryUsedRate() {
    return Bridge().GetMemoryUsedRate();
}
float BridgeAppHost::GetROMUsedRate() {
    return Bridge().GetROMUsedRate();
}
float BridgeAppHost::GetCpuUsed() {
    return Bridge().GetCpuUsed();
}
// The panel may be shown before the bridge starts (after the logger): the
// listener then starts with the bridge rather than starting the bridge early.
void BridgeAppHost::StartBatteryListener(const std::string& receiver, const std::string& method) {
    if (LiveWallpaperManagerDroid::Exists())
        Bridge().StartBatteryListener(receiver, method);
    else
        LiveWallpaperManagerDroid::StartBatteryListenerOnStart(receiver, method);
}
void BridgeAppHost::StopBatteryListener(const std::string& receiver, const std::string& method) {
    if (LiveWallpaperManagerDroid::Exists())
        Bridge().StopBatteryListener(receiver, method);
    else
        LiveWallpaperManagerDroid::CancelBatteryListenerOnStart(receiver, method);
}
void BridgeAppHost::ClearWallpaper() {
    Bridge().ClearWallpaper();
}
void BridgeAppHost::OpenPreview() {
    Bridge().OpenPreview();
}
void BridgeAppHost::ClosePopActivity() {
    Bridge().ClosePopActivity();
}
void BridgeAppHost::LaunchActivity() {
    Bridge().LaunchActivity();
}
void BridgeAppHost::BackDesk() {
    Bridge().BackDesk();
}
void BridgeAppHost::LoadImg() {
    Bridge().LoadImg();
}
void BridgeAppHost::AddScreenStatusHandler(const void* owner,
                                           std::function<void(ScreenStatus)> fn) {
    LiveWallpaperManagerDroid::screenDisplayStatusUpdated.Add(owner, std::move(fn));
}
void BridgeAppHost::RemoveScreenStatusHandler(const void* owner) {
    LiveWallpaperManagerDroid::screenDisplayStatusUpdated.Remove(owner);
}
void BridgeAppHost::AddBackKeyHandler(const void* owner, std::function<void()> fn) {
    LiveWallpaperManagerDroid::onBackBtnPressed.Add(owner, std::move(fn));
}
void BridgeAppHost::RemoveBackKeyHandler(const void* owner) {
    LiveWallpaperManagerDroid::onBackBtnPressed.Remove(owner);
}
