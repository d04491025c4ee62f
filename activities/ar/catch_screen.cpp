/*
 * Renders one camera frame off screen, stores it as a PNG and hands the same picture to a preview
 * screen. A button press runs saveCapture, which settles the size, renders through capture, gives
 * the texture to the preview, writes the file and then opens the screen through OnSaveOver. The
 * two classes meet in the shared curCaptureType, which has to be set before the preview is shown
 * because it selects the image or the video view. The rest builds that screen's object tree and
 * registers it under its name.
 */
#include "activities/ar/catch_screen.h"

#include <cmath>

#include "economy/sdk/umeng_manager.h"
#include "framework/core/mlog.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/rendering/video_player.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

using engine::Object;

// Read by InitData and OnEnable to choose between picture and video, so whoever opens the preview
// sets it first, as OnSaveOver does.
engine::PerRuntime<CaptureType> PreviewCaptureUI::curCaptureType = CaptureType::CatchImage;

// ---- CatchScreen ----

void CatchScreen::CaptureDimensions(int* width, int* height) const {
    switch (captureSize) {
        case CaptureSize::CameraSize:
            // A lost camera yields 0 x 0, a size that both saveCapture and capture turn down.
            if (engine::Camera* cam = targetCamera.get()) {
                *width = cam->pixelWidth();
                *height = cam->pixelHeight();
            } else {
                *width = *height = 0;
            }
            return;
        case CaptureSize::ScreenResolution:
            // The stand-in display's resolution is the screen's size.
            *width = engine::Screen::width();
            *height = engine::Screen::height();
            return;
        case CaptureSize::FixedSize: {
            // Cut toward zero; what is not a finite number in range gives no size.
            auto whole = [](float v) {
                // The range is tested before the cast because converting an out-of-range float to
                // int is undefined in C++. For example 1080.9 becomes 1080, while 0.7, NaN and 2e6
                // all become 0 and end in a refused capture.
                return std::isfinite(v) && v > 0 && v < 1e6f ? static_cast<int>(v) : 0;
            };
            *width = whole(pixelSize.x);
            *height = whole(pixelSize.y);
            return;
        }
    }
    *width = *height = 0;
}

// With an empty data folder this would give "/cameraCapture.png", at the file system's root, so
// saveCapture checks the folder before calling it.
std::string CatchScreen::CapturePath() const {
    return runtime().persistentDataPath() + "/" + fileName;
}

std::shared_ptr<engine::Texture2D> CatchScreen::capture(engine::Camera& camera, int width,
                                                        int height) {
    if (width < 1 || height < 1) return nullptr;
    // The camera has to be pointed at the target before Render, and the target may be released
    // only once TakePixels has taken its pixels.
    auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
    target->antiAliasing = 8;
    camera.targetTexture = target;
    engine::RenderTexture::SetActive(target);
    camera.Render();
    // The camera draws to no target afterwards (not back to one it had before).
    camera.targetTexture = nullptr;
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32,
                                                       false, true);
    texture->filterMode = engine::FilterMode::Point;
    // The target's pixels become the texture's: the picture is held once, not copied.
    engine::RenderTexture::SetActive(nullptr);
    texture->TakePixels(*target);
    target->Release();
    return texture;
}

// Takes the screen's size and ignores captureSize and pixelSize, which only CaptureDimensions
// looks at.
std::shared_ptr<engine::Texture2D> CatchScreen::capture(engine::Camera& camera) {
    return capture(camera, engine::Screen::width(), engine::Screen::height());
}

bool CatchScreen::saveTexture(const std::string& path, const engine::Texture2D& texture) {
    std::string bytes = texture.EncodeToPNG();
    std::string error;
    // Stopping here means a failed encoding leaves an earlier file at this path as it was.
    if (bytes.empty()) {
        engine::Log::Error("The capture could not be encoded as PNG");
        return false;
    }
    if (!engine::WriteFileAtomic(path, bytes, &error)) {
        engine::Log::Error("The capture could not be written to " + path + ": " + error);
        return false;
    }
    return true;
}

// The camera, size and folder are tested before anything is rendered, so a refused capture costs
// no frame and leaves the preview's picture alone.
bool CatchScreen::saveCapture() {
    engine::Camera* cam = targetCamera.get();
    if (!cam) {
        MLog::Warn("CatchScreen: no camera to capture");
        return false;
    }
    int width = 0, height = 0;
    CaptureDimensions(&width, &height);
    if (width < 1 || height < 1) {
        MLog::Warn("CatchScreen: no capture of {0} x {1} pixels", width, height);
        return false;
    }
    if (runtime().persistentDataPath().empty()) {
        MLog::Warn("CatchScreen: the app has no folder of its own to write the capture to");
        return false;
    }
    std::string path = CapturePath();
    auto texture = capture(*cam, width, height);
    if (!texture) return false;
    // The preview and the PNG writer use one texture, so the picture need not be read back from
    // the file. A missing preview does not stop the file from being written.
    if (auto* preview = UIManager::GetUI<PreviewCaptureUI>(UIEnum::PreviewCaptureUI))
        preview->SetImage_Show(texture);
    else
        MLog::Warn("CatchScreen: the preview screen is not there; the capture is only written");
    // When writing fails the preview already holds the new picture, but OnSaveOver is not reached
    // and the screen is not opened from here.
    if (!saveTexture(path, *texture)) return false;
    OnSaveOver(path);
    return true;
}

// The type is set before Show because the preview's InitData and OnEnable branch on it; the other
// way round they could act on the type of an earlier capture.
void CatchScreen::OnSaveOver(const std::string& path) {
    PreviewCaptureUI::curCaptureType = CaptureType::CatchImage;
    if (UIManager* m = UIManager::Instance())
        m->Show(UIEnum::PreviewCaptureUI, path);
    else
        MLog::Warn("CatchScreen: no screen manager to show the preview");
}

// ---- PreviewCaptureUI ----

void PreviewCaptureUI::SetImage_Show(std::shared_ptr<engine::Texture2D> texture) {
    // A null texture leaves the picture shown so far in place.
    if (!texture) return;
    // The sprite covers the whole texture, with its pivot in the middle (0.5, 0.5).
    auto sprite = engine::Sprite::Create(texture, 0, 0, static_cast<float>(texture->width()),
                                         static_cast<float>(texture->height()), {0.5f, 0.5f});
    // The previous capture's texture and sprite go with the replaced ones.
    shownTexture = std::move(texture);
    if (engine::Image* img = Image_Show.get()) img->SetSprite(sprite);
}

// Each branch switches one view on and the other off, so the same screen can go from a video to a
// picture and back without both showing.
void PreviewCaptureUI::InitData(const std::string& data) {
    capturePath = data;
    engine::Image* img = Image_Show.get();
    if (curCaptureType == CaptureType::CatchVideo) {
        if (img) img->gameObject().SetActive(false);
        if (Object* v = Video_Show.get()) v->SetActive(true);
        // The address must be in place before PlayVideo starts, since Prepare works on the
        // player's current url.
        if (engine::VideoPlayer* p = videoPlayer.get()) p->url = data;
        UmengManager::SendEvent(UmengEvent::ar_record_picture);
        StartRoutine(PlayVideo());
    } else {
        if (Object* v = Video_Show.get()) v->SetActive(false);
        if (img) img->gameObject().SetActive(true);
        UmengManager::SendEvent(UmengEvent::ar_record_video);
    }
}

void PreviewCaptureUI::OnEnable() {
    engine::VideoPlayer* p = videoPlayer.get();
    // Covers the screen being enabled again with a video already set. Before InitData has supplied
    // a url there is nothing to play.
    if (curCaptureType == CaptureType::CatchVideo && p && !p->url.empty()) p->Play();
}

// The handle is tested again after each waited frame because the player can be destroyed
// meanwhile; the routine then ends without touching it.
engine::Routine PreviewCaptureUI::PlayVideo() {
    engine::Handle<engine::VideoPlayer> player = videoPlayer;
    if (!player) co_return;
    player->Prepare();
    while (player && !player->isPrepared()) co_await engine::NextFrame{};
    if (player) player->Play();
}

// The url is taken by value since the routine goes on after its caller has returned, when a
// reference could dangle.
engine::Routine PreviewCaptureUI::DownSprite(std::string url) {
    auto request = engine::Http::Get(url);
    co_await engine::WaitUntil{[request] { return request->isDone; }};
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    std::string error;
    // LoadImage runs only for a successful request. In the error branch, request->ok() therefore
    // tells a picture that would not decode from a download that failed, and picks the matching
    // message.
    if (request->ok() &&
        texture->LoadImage(std::string(request->bytes.begin(), request->bytes.end()), &error)) {
        SetImage_Show(texture);
    } else {
        engine::Log::Error("error" + (request->ok() ? error : request->error));
    }
}

// Only hides the screen: shownTexture and capturePath keep their values until the next capture
// replaces them.
void PreviewCaptureUI::OnCloseButtonPressed() {
    if (UIManager* m = UIManager::Instance()) m->Hide(UIEnum::PreviewCaptureUI);
}

namespace {

// Builds the tree once per screen object and stores handles to the parts that the methods above
// switch or fill. Image and video views have the same 864 x 1920 size, as they take turns in one
// place.
void BuildPreview(Object& root) {
    using namespace engine;
    EnsureRect(root).Stretch();
    auto* ui = root.AddComponent<PreviewCaptureUI>();
    // The same id that saveCapture, OnSaveOver and the close button use to find, show and hide
    // this screen.
    ui->uiEnum = UIEnum::PreviewCaptureUI;
    Object& panel = ui::Node(root, "root");
    EnsureRect(panel).Stretch();
    auto& bg = ui::AddImage(panel, "bg");
    bg.rectTransform().Stretch();
    bg.color = Color{0, 0, 0, 0.85f};
    ui->root = panel.handle();

    auto& image = ui::AddImage(panel, "Image_Show", {864, 1920});
    ui->Image_Show = Handle<Image>(&image);
    Object& video = ui::Node(panel, "Video_Show", {864, 1920});
    ui->videoPlayer = Handle<VideoPlayer>(video.AddComponent<VideoPlayer>());
    ui->Video_Show = video.handle();
    // Starts off, so the picture view is the one active until InitData chooses.
    video.SetActive(false);

    Button& close = ui::AddButton(panel, "CloseBtn", {120, 120});
    close.rectTransform().SetAnchoredPosition({440, 1080});
    ui::AddText(close.gameObject(), "Text", "X", 48);
    if (close.targetGraphic) close.targetGraphic->color = Color{0.16f, 0.42f, 0.78f, 0.95f};
    close.onClick.Bind<&PreviewCaptureUI::OnCloseButtonPressed>(ui);
    Button& save = ui::AddButton(panel, "SaveBtn", {300, 100});
    save.rectTransform().SetAnchoredPosition({-200, -1060});
    ui::AddText(save.gameObject(), "Text", "Save", 36);
    if (save.targetGraphic) save.targetGraphic->color = Color{0.16f, 0.42f, 0.78f, 0.95f};
    save.onClick.Bind<&PreviewCaptureUI::OnSaveButtonPressed>(ui);
    Button& share = ui::AddButton(panel, "ShareBtn", {300, 100});
    share.rectTransform().SetAnchoredPosition({200, -1060});
    ui::AddText(share.gameObject(), "Text", "Share", 36);
    if (share.targetGraphic) share.targetGraphic->color = Color{0.16f, 0.42f, 0.78f, 0.95f};
    share.onClick.Bind<&PreviewCaptureUI::OnShareButtonPressed>(ui);
    ui->ShareBtn = share.gameObject().handle();
}

}  // namespace

// The name equals the one inside UIEnum::PreviewCaptureUI; change both together.
void PreviewCaptureUI::RegisterScreen() {
    UIManager::RegisterScreen("PreviewCaptureUI", BuildPreview);
}
