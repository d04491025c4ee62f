// The software renderer and PNG pictures: what a camera sees lands where the
// projection says, nearer things cover farther ones, widgets are drawn over the
// scene, and pictures survive a trip through PNG.
#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace {

using engine::Color32;
using engine::Vector3;

// The camera keeps its default place at the origin, looking along +z. Its background is black, so
// a pixel with colour in it was drawn by something.
class Rendering : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::Camera* cam = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(200, 100);
        auto* o = rt.CreateObject("Camera");
        cam = o->AddComponent<engine::Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
    }
    // Each box gets a material of its own, so one box's colour can't reach another.
    engine::Object& Box(const char* name, Vector3 at, Vector3 size, engine::Color c) {
        auto* o = rt.CreateObject(name);
        o->transform().localPosition = at;
        o->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh(size);
        auto m = std::make_shared<engine::Material>();
        m->SetColor(c);
        o->AddComponent<engine::MeshRenderer>()->SetMaterial(m);
        return *o;
    }
    // Here y counts up from the bottom while rows are stored top first: in a target 100 high, y =
    // 2 reads row 97.
    static Color32 At(const engine::RenderTexture& t, int x, int y) {
        return t.pixels()[static_cast<size_t>(t.height() - 1 - y) * t.width() + x];
    }
};

TEST_F(Rendering, ABoxIsDrawnWhereTheCameraProjectsItAndTheNearerOneCoversTheFarther) {
    Box("far", {0, 0, 10}, {2, 2, 2}, {0, 0, 1});
    Box("near", {0, 0, 5}, {0.5f, 0.5f, 0.5f}, {1, 0, 0});
    engine::RenderTexture target(200, 100);
    engine::SoftwareRenderer::DrawScene(rt, *cam, target);
    Color32 centre = At(target, 100, 50);
    EXPECT_GT(centre.r, 100);  // the near red box, shaded
    EXPECT_EQ(centre.b, 0);
    // The near box reaches x = 0.25 at z = 4.75, a slope of about 0.053. This point's slope is 0.8
    // / 9, about 0.089, so the line of sight passes beside the near box and meets the far one's
    // front face.
    Vector3 side = cam->WorldToScreenPoint({0.8f, 0, 9});  // on the far box only
    Color32 far = At(target, static_cast<int>(side.x), static_cast<int>(side.y));
    EXPECT_GT(far.b, 100);
    EXPECT_EQ(far.r, 0);
    EXPECT_EQ(At(target, 2, 2), (Color32{0, 0, 0, 255}));  // the background
}

TEST_F(Rendering, ObjectsOffTheCullingMaskOrBehindTheCameraAreNotDrawn) {
    Box("behind", {0, 0, -5}, {3, 3, 3}, {0, 1, 0});
    auto& hidden = Box("hidden", {0, 0, 5}, {1, 1, 1}, {1, 0, 0});
    hidden.layer = 3;
    // Clears the bit of layer 3 alone. The box stands straight ahead of the camera, so the mask is
    // all that keeps it out of the picture.
    cam->cullingMask = ~(1u << 3);
    engine::RenderTexture target(200, 100);
    engine::SoftwareRenderer::DrawScene(rt, *cam, target);
    for (const auto& p : target.pixels()) ASSERT_EQ(p, (Color32{0, 0, 0, 255}));
}

TEST_F(Rendering, WidgetsOnACanvasAreDrawnOverTheSceneScaledToTheTarget) {
    Box("box", {0, 0, 5}, {4, 4, 1}, {0, 0, 1});
    auto* canvasObj = rt.CreateObject("Canvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto& img = engine::ui::AddImage(*canvasObj, "Panel", {40, 20});  // centred
    img.color = {1, 1, 1, 1};
    engine::RenderTexture target(400, 200);  // twice the screen
    engine::SoftwareRenderer::DrawScene(rt, *cam, target);
    // Must follow DrawScene: the blue box covers the centre and would be painted over the panel.
    engine::SoftwareRenderer::DrawScreenWidgets(rt, target);
    EXPECT_EQ(At(target, 200, 100), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(target, 200 + 35, 100), (Color32{255, 255, 255, 255}));  // 40 px wide, doubled
    // The doubled panel is 80 wide about x = 200, so it spans 160 to 240: 235 is inside, 245
    // outside.
    EXPECT_NE(At(target, 200 + 45, 100), (Color32{255, 255, 255, 255}));
}

TEST_F(Rendering, APreRenderHandlerRunsBeforeTheCameraDrawsIntoItsTarget) {
    // Changes the camera on its own object, so it has to be added beside the Camera; elsewhere
    // GetComponent would find none.
    struct Recolour : engine::Component, engine::IPreRenderHandler {
        int calls = 0;
        void OnPreRender() override {
            ++calls;
            gameObject().GetComponent<engine::Camera>()->backgroundColor = {0, 1, 0, 1};
        }
    };
    auto* r = cam->gameObject().AddComponent<Recolour>();
    EXPECT_FALSE(cam->Render());  // no target: the handler runs, nothing is drawn
    EXPECT_EQ(r->calls, 1);
    cam->targetTexture = std::make_shared<engine::RenderTexture>(8, 4);
    // With a target set the camera's width is the target's, no longer the screen's 200.
    EXPECT_EQ(cam->pixelWidth(), 8);
    ASSERT_TRUE(cam->Render());
    // Green in this same picture shows the handler ran before the background was cleared.
    EXPECT_EQ(cam->targetTexture->pixels()[0], (Color32{0, 255, 0, 255}));
}

TEST(Png, PixelsComeBackFromTheBytesAsTheyWent) {
    std::vector<Color32> px;
    // The channels run differently, so swapped ones would show, and alpha alternates between 255
    // and 128, so partly clear pixels must keep their colour too. The largest product is 17 * 13 =
    // 221, which fits a byte.
    for (int i = 0; i < 6 * 3; ++i)
        px.push_back({static_cast<uint8_t>(i * 13), static_cast<uint8_t>(255 - i),
                      static_cast<uint8_t>(i), static_cast<uint8_t>(i % 2 ? 255 : 128)});
    std::string bytes = engine::EncodePng(6, 3, px);
    // Stops the test here if the encoder gave nothing, since substr(1, 3) throws on an empty
    // string.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    int w = 0, h = 0;
    std::vector<Color32> back;
    std::string error;
    ASSERT_TRUE(engine::DecodePng(bytes, &w, &h, &back, &error)) << error;
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(back, px);
}

TEST(Png, BrokenOrOversizedFilesAreErrorsNotCrashes) {
    std::string good = engine::EncodePng(4, 4, std::vector<Color32>(16, Color32{1, 2, 3, 255}));
    // A header whose size was changed (its checksum no longer matches).
    std::string huge = good;
    // Byte 16 is the width's highest: 8 bytes of signature, 4 of chunk length and 4 of chunk type
    // come first. The width turns from 4 into more than two billion.
    huge[16] = 0x7f;
    int w = 0, h = 0;
    std::vector<Color32> px;
    // In turn: no bytes, a wrong signature, a cut inside the header chunk (which ends at byte 33),
    // a lost end, and the changed width.
    for (const std::string& bad : {std::string(), std::string("not a png"), good.substr(0, 30),
                                   good.substr(0, good.size() - 20), huge}) {
        // Fresh for each file, so a message left by the one before can't pass for this one's.
        std::string error;
        EXPECT_FALSE(engine::DecodePng(bad, &w, &h, &px, &error));
        EXPECT_FALSE(error.empty());
    }
    // The encoder has no error text; an empty string is its refusal.
    EXPECT_TRUE(engine::EncodePng(0, 4, {}).empty());
    EXPECT_TRUE(engine::EncodePng(2, 2, std::vector<Color32>(3)).empty());  // too few pixels
}

TEST(Texture, ReadPixelsTakesTheActiveTargetOfTheSameSizeOnly) {
    engine::Runtime rt;
    auto target = std::make_shared<engine::RenderTexture>(3, 2);
    target->pixels()[0] = {9, 8, 7, 255};
    engine::Texture2D tex(3, 2);
    EXPECT_FALSE(tex.ReadPixels());  // nothing active
    // The active target is shared by the whole class, not passed to ReadPixels, so the refusal
    // above has to be checked before this call.
    engine::RenderTexture::SetActive(target);
    ASSERT_TRUE(tex.ReadPixels());
    EXPECT_EQ(tex.GetPixel(0, 0), (Color32{9, 8, 7, 255}));
    engine::Texture2D other(2, 2);
    EXPECT_FALSE(other.ReadPixels());
    // The size still matches, so it is the release that makes the next read fail. The texture
    // keeps what it read earlier, and the sprites below are cut from those pixels.
    target->Release();
    EXPECT_FALSE(tex.ReadPixels());
    auto sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(tex), 0, 0, 3, 2, {0.5f, 0.5f});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_TRUE(sprite->bytes.empty());  // the whole texture: its pixels are shown, not copied
    const unsigned char* shown = engine::SoftwareRenderer::PixelsOf(*sprite);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown[0], 9);  // the top row first
    // The rectangle's y counts from the bottom: y = 1 with height 1 in a texture 2 high is the top
    // row, where the 9 is.
    auto part =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(tex), 0, 1, 2, 1, {0.5f, 0.5f});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bytes.size(), 2u * 1 * 4);  // a part of it is copied
    EXPECT_EQ(part->bytes[0], 9);
}

}  // namespace
