#pragma once
// A test panel for the video import: it shows the decode progress Java reports,
// loads the decoded pose text, and flips the app between wallpaper and app mode.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/core/object.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class WallpaperUtil : public engine::Component {
  public:
    engine::Handle<engine::Object> aud;  // set on the template; not used
    engine::Handle<engine::Text> progressText, startInfo, endInfo, posData;
    int totalFrames = 0;
    int decodedFrames = 0;
    int frame = 0;
    std::string audioPath;
    std::string poseData;

    /// Reads the pose text file Java named into `posData`, when it lies inside the
    /// app's own folder; otherwise shows nothing.
    void Decode();
    /// The file `name` (relative to `appFolder`, or absolute) when it resolves inside
    /// that folder, links and ".." followed; none when it escapes or is empty.
    static std::optional<std::filesystem::path> InsideAppFolder(
        const std::filesystem::path& appFolder, const std::string& name);
    /// The panel's template ("WallpaperUtil": its labels and two buttons on a canvas
    /// beneath every other).
    static void RegisterTemplates();
    /// Flips the bridge's activity flag: the mode changes at the next frame.
    void UpdateWallPaperState();

    void OnStartDecode(int totalFrame, int frameNo);
    void OnDecodeFrame();
    void OnDecodeFinish(const std::string& audio, const std::string& pose);

  protected:
    void Start() override;
    void OnDestroy() override;
};
