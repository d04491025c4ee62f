// The capture: its size, the picture written whole at its path, the preview's
// two cases, and what happens when the file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "activities/ar/catch_screen.h"
#include "economy/sdk/umeng_manager.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/rendering/video_player.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/widgets.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Color32;

// A decoded PNG. Pixels run row by row, so the one at x, y is pixels[y * width + x].
struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
};

// Reads and decodes the file at path, reporting a failure against the running test. It uses EXPECT
// because gtest's ASSERT macros need a void function, so after a failure the caller still gets a
// Picture, possibly 0 by 0 with no pixels.
Picture Decode(const std::string& path) {
    Picture p;
    auto bytes = engine::ReadFile(path);
    std::string error;
    // The check on bytes comes first, so a file that cannot be read is never dereferenced; the
    // message then shows the path with an empty error.
    EXPECT_TRUE(bytes && engine::DecodePng(*bytes, &p.width, &p.height, &p.pixels, &error))
        << path << ": " << error;
    return p;
}

// A red box four units in front of a black-backed camera, with the catcher pointed at that camera.
// Tests change only the size kind, the file name or the box.
class Capture : public ::testing::Test {
  protected:
    // Declared before rt and so destroyed after it: the folder outlives the runtime that has it as
    // its data path.
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    engine::Camera* cam = nullptr;
    CatchScreen* catcher = nullptr;
    engine::Object* box = nullptr;

    void SetUp() override {
        engine::Runtime::Options o;
        o.persistentDataPath = dir.path.string();
        rt = std::make_unique<engine::Runtime>(o);
        engine::Screen::SetSize(120, 80);
        auto* c = rt->CreateObject("Camera");
        cam = c->AddComponent<engine::Camera>();
        // Opaque black makes a pixel off the box exactly {0, 0, 0, 255}, which the tests compare
        // without tolerance.
        cam->backgroundColor = {0, 0, 0, 1};
        box = rt->CreateObject("Box");
        box->transform().localPosition = {0, 0, 4};
        box->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh({1, 1, 1});
        auto m = std::make_shared<engine::Material>();
        m->SetColor({1, 0, 0, 1});
        box->AddComponent<engine::MeshRenderer>()->SetMaterial(m);
        catcher = rt->CreateObject("Button")->AddComponent<CatchScreen>();
        catcher->targetCamera = engine::Handle<engine::Camera>(cam);
    }
};

TEST_F(Capture, TheSizeComesFromTheCameraTheScreenOrTheFixedSizeCutTowardZero) {
    struct Case {
        CatchScreen::CaptureSize kind;
        engine::Vector2 fixed;
        int w, h;
    };
    // A fixed size loses its fraction: 640.9 by 10.2 gives 640 by 10, and 0.9 gives 0. Negative
    // and NAN sides also give 0; C++ leaves the conversion of NAN to int undefined, so that 0
    // cannot rest on a plain cast.
    for (Case c : {Case{CatchScreen::CaptureSize::CameraSize, {}, 120, 80},
                   Case{CatchScreen::CaptureSize::ScreenResolution, {}, 120, 80},
                   Case{CatchScreen::CaptureSize::FixedSize, {640.9f, 10.2f}, 640, 10},
                   Case{CatchScreen::CaptureSize::FixedSize, {0.9f, 10}, 0, 10},
                   Case{CatchScreen::CaptureSize::FixedSize, {-5, NAN}, 0, 0}}) {
        catcher->captureSize = c.kind;
        catcher->pixelSize = c.fixed;
        // Starting at -1 keeps an output that was never written from passing as one of the
        // expected zeros.
        int w = -1, h = -1;
        catcher->CaptureDimensions(&w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

TEST_F(Capture, ThePictureIsWrittenAtItsPathAndTwoCapturesLeaveOneFileWithTheSecond) {
    std::string path = dir.File("cameraCapture.png");
    ASSERT_TRUE(catcher->saveCapture());
    Picture first = Decode(path);
    EXPECT_EQ(first.width, 120);
    EXPECT_EQ(first.height, 80);
    // Row 40, column 60 of a 120 by 80 picture: index 40 * 120 + 60 = 4860, the middle.
    Color32 centre = first.pixels[40 * 120 + 60];
    EXPECT_GT(centre.r, 100);  // the red box in the middle
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(first.pixels[0], (Color32{0, 0, 0, 255}));
    EXPECT_EQ(cam->targetTexture, nullptr);  // the camera draws to no target afterwards
    // The active render target is shared state; left set, it would still be in force for whatever
    // draws next.
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);

    // With the box hidden the second picture must be black throughout, so a red pixel could only
    // come from the first.
    box->SetActive(false);
    catcher->captureSize = CatchScreen::CaptureSize::FixedSize;
    // 64.7 is cut to 64. The new size also shows that the file was replaced as a whole.
    catcher->pixelSize = {64.7f, 32};
    ASSERT_TRUE(catcher->saveCapture());
    Picture second = Decode(path);
    EXPECT_EQ(second.width, 64);
    // ASSERT stops at the first wrong pixel; EXPECT could report up to 64 * 32 = 2048 of them.
    for (const auto& p : second.pixels) ASSERT_EQ(p, (Color32{0, 0, 0, 255}));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

TEST_F(Capture, WithNoSizeOrAnUnwritableFolderNothingIsWrittenAndThePreviewStaysShut) {
    catcher->captureSize = CatchScreen::CaptureSize::FixedSize;
    // The width is cut to 0 while the height stays 100: one empty side is enough to refuse the
    // capture.
    catcher->pixelSize = {0.5f, 100};
    // A marker for the last check: the catcher takes pictures, so finding the video kind still set
    // shows that no preview was begun for one.
    PreviewCaptureUI::curCaptureType = CaptureType::CatchVideo;
    EXPECT_FALSE(catcher->saveCapture());
    EXPECT_FALSE(std::filesystem::exists(dir.File("cameraCapture.png")));
    // The app's folder is a file: the write fails and the preview is not opened.
    catcher->captureSize = CatchScreen::CaptureSize::CameraSize;
    // A plain file takes the name that the capture path below needs as a folder, so the write has
    // nowhere to go.
    std::string blocker = dir.File("blocker");
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomic(blocker, "x", &error));
    catcher->fileName = "blocker/cameraCapture.png";
    EXPECT_FALSE(catcher->saveCapture());
    EXPECT_EQ(PreviewCaptureUI::curCaptureType, CaptureType::CatchVideo);
}

// A preview with an image view and a video view, of which InitData shows the one matching
// curCaptureType.
class Preview : public ::testing::Test {
  protected:
    engine::Runtime rt;
    PreviewCaptureUI* ui = nullptr;
    engine::Image* image = nullptr;
    engine::Object* video = nullptr;
    engine::VideoPlayer* player = nullptr;
    void SetUp() override {
        rt.Instantiate("UmengManager");  // the analytics manager takes the events
        auto* o = rt.CreateObject("Preview");
        ui = o->AddComponent<PreviewCaptureUI>();
        image = &engine::ui::AddImage(*o, "Image_Show");
        ui->Image_Show = engine::Handle<engine::Image>(image);
        video = rt.CreateObject("Video_Show", o);
        player = video->AddComponent<engine::VideoPlayer>();
        ui->videoPlayer = engine::Handle<engine::VideoPlayer>(player);
        ui->Video_Show = video->handle();
    }
    // Looks for the name among the events sent so far, whichever call sent them; the values are
    // ignored.
    bool Sent(const std::string& name) const {
        for (auto& [n, v] : UmengManager::SentEvents())
            if (n == name) return true;
        return false;
    }
};

TEST_F(Preview, AnImageShowsTheImageViewAndReportsTheVideoEvent) {
    auto tex = std::make_shared<engine::Texture2D>(4, 2);
    ui->SetImage_Show(tex);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width, 4);
    PreviewCaptureUI::curCaptureType = CaptureType::CatchImage;
    ui->InitData(std::string("/data/cameraCapture.png"));
    EXPECT_EQ(ui->capturePath, "/data/cameraCapture.png");
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_FALSE(video->activeSelf());
    EXPECT_TRUE(Sent("ar_record_video"));
    EXPECT_FALSE(Sent("ar_record_picture"));
    // A second picture replaces the first, which is let go.
    std::weak_ptr<engine::Texture2D> old = tex;
    // Drops the test's own reference. Otherwise the texture would live on and the expiry check
    // below could not succeed.
    tex.reset();
    ui->SetImage_Show(std::make_shared<engine::Texture2D>(8, 8));
    EXPECT_TRUE(old.expired());
    ui->OnSaveButtonPressed();
    ui->OnShareButtonPressed();
    // Saving and sharing leave the shown picture in place: still the 8 wide one, not the 4 wide
    // first.
    EXPECT_EQ(image->sprite->width, 8);
}

TEST_F(Preview, AVideoPlaysOnceItIsPreparedAndReportsThePictureEvent) {
    PreviewCaptureUI::curCaptureType = CaptureType::CatchVideo;
    ui->InitData(std::string("file:///data/clip.mp4"));
    EXPECT_FALSE(image->gameObject().activeSelf());
    EXPECT_TRUE(video->activeSelf());
    EXPECT_EQ(player->url, "file:///data/clip.mp4");
    EXPECT_TRUE(Sent("ar_record_picture"));
    EXPECT_FALSE(player->isPlaying());
    // Playback does not begin inside InitData; the player gets ready while frames run, and three
    // are enough here.
    for (int i = 0; i < 3; ++i) rt.Step(0.016f);
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
