/*
 * Builds a small on-screen panel and fills its labels from the bridge's decode events. The
 * handlers expect the order start, frame, finish: start zeroes the counter, each frame raises it,
 * and finish stores the two paths. The Decode button then reads the pose file that finish named,
 * after InsideAppFolder has resolved it to a place below the app's data folder. The subscriptions
 * last from Start to OnDestroy.
 */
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
    // Continuation bytes look like 10xxxxxx, so masking with 0xC0 leaves 0x80. The bytes E5 BC 80
    // count as one character, because only E5 passes the test.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Skips a label that is unset or gone, so the handlers need no test of their own.
void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}
}  // namespace

void WallpaperUtil::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"WallpaperUtil", [](engine::Object& root) {
             using namespace engine;
             // Under every other canvas: a developer's panel never takes a user's tap.
             root.AddComponent<Canvas>()->sortingOrder = -100;
             auto* util = root.AddComponent<WallpaperUtil>();
             Object& panel = ui::Node(root, "Panel", {320, 260});
             RectTransform& r = EnsureRect(panel);
             // Anchors and pivot all at zero put the panel's origin corner on the canvas's,
             // whatever the canvas size.
             r.SetAnchors({0, 0}, {0, 0});
             r.SetPivot({0, 0});
             // The labels share one x and differ only in height. Each comes back as a handle,
             // which is what Show tests before writing.
             auto label = [&](const char* name, float y) {
                 Text& t = ui::AddText(panel, name, "", 20);
                 t.rectTransform().SetAnchoredPosition({0, y});
                 return Handle<Text>(&t);
             };
             util->progressText = label("progressText", 100);
             util->startInfo = label("startInfo", 70);
             util->endInfo = label("endInfo", 40);
             util->posData = label("posData", 10);
             Button& decode = ui::AddButton(panel, "DecodeBtn", {140, 60});
             decode.rectTransform().SetAnchoredPosition({-75, -80});
             decode.onClick.Bind<&WallpaperUtil::Decode>(util);
             Button& mode = ui::AddButton(panel, "WallPaperStateBtn", {140, 60});
             mode.rectTransform().SetAnchoredPosition({75, -80});
             mode.onClick.Bind<&WallpaperUtil::UpdateWallPaperState>(util);
         }});
}

// Resolves both paths, then compares them part by part and not as text. With the folder /data/app,
// the name ../app2/x resolves to /data/app2/x: as text it begins with /data/app, but the part app2
// differs from app, so the result is none.
std::optional<std::filesystem::path> WallpaperUtil::InsideAppFolder(
    const std::filesystem::path& appFolder, const std::string& name) {
    namespace fs = std::filesystem;
    // A zero byte inside the name is refused because system file calls would stop there and see a
    // shorter path.
    if (appFolder.empty() || name.empty() || name.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing file is not an
    // error here and only shows when it is read. With ec passed in, failures are returned and not
    // thrown.
    const fs::path root = fs::weakly_canonical(appFolder, ec);
    if (ec) return std::nullopt;
    const fs::path named(name);
    // A relative name starts from the folder; an absolute one is resolved as it stands and must
    // still land inside.
    const fs::path file = fs::weakly_canonical(named.is_absolute() ? named : root / named, ec);
    if (ec) return std::nullopt;
    // Every part of the folder, then at least one more.
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f) return std::nullopt;
    // Here f stands at the first part below the folder. The folder itself has none, so the name
    // "." gives no file, and neither does the empty part that a trailing separator leaves.
    if (f == file.end() || f->empty()) return std::nullopt;
    return file;
}

void WallpaperUtil::Start() {
    // The component is the key for all three subscriptions. The lambdas capture it, so OnDestroy
    // has to remove them before it goes away.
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
    // Starts again at zero, so a second import does not count on from the first.
    decodedFrames = 0;
    frame = frameNo;
    totalFrames = totalFrame;
    Show(startInfo, "TF:" + std::to_string(totalFrame) + " Frame:" + std::to_string(frameNo));
}

void WallpaperUtil::OnDecodeFrame() {
    ++decodedFrames;
    // The counter has already been raised, so the third of 120 frames shows 3/120.
    Show(progressText, std::to_string(decodedFrames) + "/" + std::to_string(totalFrames));
}

void WallpaperUtil::OnDecodeFinish(const std::string& audio, const std::string& pose) {
    // Only the audio path becomes a file URL; the pose path stays plain because Decode hands it to
    // the file system.
    audioPath = "file://" + audio;
    Show(endInfo, "Path:" + pose);
    poseData = pose;
}

void WallpaperUtil::Decode() {
    MLog::Log("开始加载跳舞数据");
    // The name comes from the Java side: a file outside the app's own folder is not
    // read.
    std::string text;
    // An empty name, as before the first finish event, reads nothing and gives no warning. A
    // failed read yields empty text, so the label is cleared instead of keeping older content.
    if (auto file = InsideAppFolder(runtime().persistentDataPath(), poseData))
        text = engine::ReadFile(*file).value_or("");
    else if (!poseData.empty())
        MLog::Warn("WallpaperUtil: the pose text \"" + poseData +
                   "\" is not inside the app's folder; nothing is read");
    MLog::Log("跳舞数据加载成功" + std::to_string(Characters(text)));
    Show(posData, text);
}

void WallpaperUtil::UpdateWallPaperState() {
    LiveWallpaperManagerDroid::isInActivity = !LiveWallpaperManagerDroid::isInActivity;
}
