#pragma once
// A test panel for the video import: it shows the decode progress Java reports,
// loads the decoded pose text, and flips the app between wallpaper and app mode.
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

    /// Reads the decoded pose text (from the app's own folder) into `posData`.
    void Decode();
    /// Flips the bridge's activity flag: the mode changes at the next frame.
    void UpdateWallPaperState();

    void OnStartDecode(int totalFrame, int frameNo);
    void OnDecodeFrame();
    void OnDecodeFinish(const std::string& audio, const std::string& pose);

  protected:
    void Start() override;
    void OnDestroy() override;
};
