#include "wallpaper/camera/wallpaper_util.h"

#include <filesystem>

#include "framework/core/mlog.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
// Characters, not bytes: continuation bytes of UTF-8 are not counted.
size_t Characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}
}  // namespace

void WallpaperUtil::Start() {
    LiveWallpaperManagerDroid::onStartDecode.Add(
        this, [this](int total, int f) { OnStartDecode(total, f); });
    LiveWallpaperManagerDroid::onDecodeFrame.Add(this, [this] { OnDecodeFrame(); });
    LiveWallpaperManagerDroid::onDecodeFinish.Add(
        this, [this](std::string a, std::string p) { OnDecodeFinish(a, p); });
}

void WallpaperUtil::OnDestroy() {
    LiveWallpaperManagerDroid::onStartDecode.Remove(this);
    LiveWallpaperManagerDroid::onDecodeFrame.Remove(this);
    LiveWallpaperManagerDroid::onDecodeFinish.Remove(this);
}

void WallpaperUtil::OnStartDecode(int totalFrame, int frameNo) {
    decodedFrames = 0;
    frame = frameNo;
    totalFrames = totalFrame;
    Show(startInfo, "TF:" + std::to_string(totalFrame) + " Frame:" + std::to_string(frameNo));
}

void WallpaperUtil::OnDecodeFrame() {
    ++decodedFrames;
    Show(progressText, std::to_string(decodedFrames) + "/" + std::to_string(totalFrames));
}

void WallpaperUtil::OnDecodeFinish(const std::string& audio, const std::string& pose) {
    audioPath = "file://" + audio;
    Show(endInfo, "Path:" + pose);
    poseData = pose;
}

void WallpaperUtil::Decode() {
    MLog::Log("开始加载跳舞数据");
    // The name comes from the Java side: only a plain name inside the app's own
    // folder is read.
    std::string text;
    const bool plain = !poseData.empty() && poseData.find("..") == std::string::npos &&
                       poseData.front() != '/' && poseData.find('\\') == std::string::npos;
    if (plain && !runtime().persistentDataPath().empty())
        text = engine::ReadFile(std::filesystem::path(runtime().persistentDataPath()) / poseData)
                   .value_or("");
    MLog::Log("跳舞数据加载成功" + std::to_string(Characters(text)));
    Show(posData, text);
}

void WallpaperUtil::UpdateWallPaperState() {
    LiveWallpaperManagerDroid::isInActivity = !LiveWallpaperManagerDroid::isInActivity;
}
