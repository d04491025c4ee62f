/*
 * Implements the bridge as one static object whose request methods write their name and arguments
 * to the log and do nothing more. The mode flag and the screen-state subscribers are static
 * members, shared by the whole program, and a reset function registered during static
 * initialization restores them.
 */
#include "wallpaper/live_wallpaper_manager_droid.h"

#include "framework/mlog.h"
#include "platform/engine/runtime.h"

namespace {
LiveWallpaperManagerDroid g_bridge;
// The comma expression is there to run Add while this file's statics are initialized; the constant
// itself is just true. The reset returns the flag to wallpaper mode and drops the subscribers.
const bool kReset = (engine::StaticResets::Add([] {
                         LiveWallpaperManagerDroid::isInActivity = false;
                         LiveWallpaperManagerDroid::screenDisplayStatusUpdated.Clear();
                     }),
                     true);
}  // namespace

// Never null, and not the caller's to delete: it points at the static object above.
LiveWallpaperManagerDroid* LiveWallpaperManagerDroid::Instance() {
    return &g_bridge;
}

// A fixed answer; nothing is asked of the device.
bool LiveWallpaperManagerDroid::IsSelfWallpaper() {
    return false;
}
void LiveWallpaperManagerDroid::OpenPreview() {
    MLog::Log("OpenPreview");
}
void LiveWallpaperManagerDroid::LaunchActivity() {
    MLog::Log("LaunchActivity");
}
void LiveWallpaperManagerDroid::BackDesk() {
    MLog::Log("BackDesk");
}
void LiveWallpaperManagerDroid::ClosePopActivity() {
    MLog::Log("ClosePopActivity");
}
void LiveWallpaperManagerDroid::ClearWallpaper() {
    MLog::Log("ClearWallpaper");
}
void LiveWallpaperManagerDroid::NoticeMessage(const std::string& text) {
    MLog::Log("NoticeMessage " + text);
}
void LiveWallpaperManagerDroid::SendMail(const std::string& mail) {
    MLog::Log("SendMail " + mail);
}
void LiveWallpaperManagerDroid::CallGooglePlay(const std::string& pkg) {
    MLog::Log("CallGooglePlay " + pkg);
}
void LiveWallpaperManagerDroid::OpenOrInstallApp(const std::string& pkg, const std::string& url) {
    MLog::Log("OpenOrInstallApp " + pkg + " " + url);
}
void LiveWallpaperManagerDroid::OpenUrl(const std::string& url) {
    MLog::Log("OpenUrl " + url);
}
void LiveWallpaperManagerDroid::ShowWebView(const std::string& url) {
    MLog::Log("ShowWebView " + url);
}
void LiveWallpaperManagerDroid::LoadImg() {
    MLog::Log("LoadImg");
}
