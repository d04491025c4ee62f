#pragma once
// The capture: one frame of a scene camera drawn off screen, read back, written
// as a PNG picture into the app's folder and shown at once in the preview screen.
#include <memory>
#include <string>

#include "framework/ui/base_ui.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/routine.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId PreviewCaptureUI{"PreviewCaptureUI", 24};
}  // namespace UIEnum

namespace engine {
class Camera;
class Image;
class Texture2D;
class VideoPlayer;
}  // namespace engine

enum class CaptureType { CatchImage = 0, CatchVideo = 1 };

class CatchScreen : public engine::Component {
  public:
    enum class CaptureSize { CameraSize = 0, ScreenResolution = 1, FixedSize = 2 };

    engine::Handle<engine::Camera> targetCamera;
    CaptureSize captureSize = CaptureSize::CameraSize;
    engine::Vector2 pixelSize{};
    std::string fileName = "cameraCapture.png";

    void OnCatchScreenButtonPressed() { saveCapture(); }
    /// False (with a log line) when the capture could not be made or written.
    bool saveCapture();
    /// One frame of the camera at that size (nullptr for a size below 1).
    static std::shared_ptr<engine::Texture2D> capture(engine::Camera& camera, int width,
                                                      int height);
    static std::shared_ptr<engine::Texture2D> capture(engine::Camera& camera);
    /// Writes the texture as PNG to `path`, replacing any file there.
    static bool saveTexture(const std::string& path, const engine::Texture2D& texture);
    void OnSaveOver(const std::string& path);

    /// The width and height the capture takes (whole pixels).
    void CaptureDimensions(int* width, int* height) const;
    /// Where the capture goes: the app's folder, "/", the file name.
    std::string CapturePath() const;
};

class PreviewCaptureUI : public BaseUI {
  public:
    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::Object> ShareBtn;
    static engine::PerRuntime<CaptureType> curCaptureType;
    engine::Handle<engine::Object> Video_Show;
    engine::Handle<engine::Image> Image_Show;
    std::string capturePath;

    /// The texture whose sprite the image view shows (kept until replaced).
    std::shared_ptr<engine::Texture2D> shownTexture;

    void SetImage_Show(std::shared_ptr<engine::Texture2D> texture);
    void InitData(const std::string& data) override;
    using BaseUI::InitData;
    engine::Routine PlayVideo();
    engine::Routine DownSprite(std::string url);
    void OnCloseButtonPressed();
    void OnSaveButtonPressed() {}
    void OnShareButtonPressed() {}

    /// Adds the screen's template to the screen manager (the composition root calls it).
    static void RegisterScreen();

  protected:
    void OnEnable() override;
};
