// What pictures show: skinned meshes where their bones stand now, moved by blend shapes
// and coloured by their material; colliders only when asked for; pictures on meshes and
// sprites from their files; the screen as its cameras draw it in depth order; and text
// in the machine's font at the widget's size, colour and alignment.
#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/font.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/scene/model.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace {

using engine::Color32;
using engine::Vector3;

// A square of 0.4 units about bone "B" (at 0, 1, 0), following it, and a blend shape
// that moves its right edge 0.4 further right.
const char* kSquare = R"({"name": "S", "skin": "M",
  "nodes": [{"name": "A", "children": [{"name": "B", "position": [0, 1, 0]}]},
            {"name": "M", "skinnedMesh": {"mesh": "M", "bones": ["A", "B"], "blendShapes": ["wide"],
               "materials": [{"name": "M", "color": [1, 0, 0, 1]}],
               "vertices": [-0.2, 0.8, 0, 0.2, 0.8, 0, 0.2, 1.2, 0, -0.2, 1.2, 0],
               "triangles": [0, 1, 2, 0, 2, 3],
               "boneWeights": [[1, 1], [1, 1], [1, 1], [1, 1]],
               "blendShapeDeltas": [[1, 0.4, 0, 0, 2, 0.4, 0, 0]]}}]})";

class Pictures : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::Camera* cam = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(200, 200);
        auto* o = rt.CreateObject("Camera");
        o->transform().localPosition = {0, 1, -3};
        cam = o->AddComponent<engine::Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override { engine::SoftwareRenderer::drawColliders = false; }
    engine::RenderTexture Draw() {
        engine::RenderTexture t(200, 200);
        engine::SoftwareRenderer::DrawScene(rt, *cam, t);
        return t;
    }
    static Color32 At(const engine::RenderTexture& t, Vector3 screen) {
        int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        return t.pixels()[static_cast<size_t>(t.height() - 1 - y) * t.width() + x];
    }
    Color32 AtWorld(const engine::RenderTexture& t, Vector3 world) {
        return At(t, cam->WorldToScreenPoint(world));
    }
    static size_t Lit(const engine::RenderTexture& t) {
        size_t n = 0;
        for (auto p : t.pixels()) n += p.r + p.g + p.b > 0;
        return n;
    }
};

constexpr Color32 kBlack{0, 0, 0, 255};

TEST_F(Pictures, ASkinnedMeshIsDrawnWhereItsBonesStandNowWithItsShapesAndColour) {
    std::string error;
    auto d = engine::ModelDescriptor::Parse(kSquare, &error);
    ASSERT_TRUE(d) << error;
    engine::Object* root = rt.Instantiate(d->AsTemplate("S"));
    auto* smr = engine::FindDeep(*root, "M")->GetComponent<engine::SkinnedMeshRenderer>();
    engine::Object* bone = engine::FindDeep(*root, "B");

    auto bound = Draw();
    EXPECT_GT(AtWorld(bound, {0, 1, 0}).r, 60);
    EXPECT_EQ(AtWorld(bound, {0, 1, 0}).g, 0);
    EXPECT_EQ(AtWorld(bound, {0.45f, 1, 0}), kBlack);

    // The bone moves right and up: the square goes with it, not with the model's root.
    bone->transform().localPosition = {0.6f, 1.3f, 0};
    auto moved = Draw();
    EXPECT_EQ(AtWorld(moved, {0, 1, 0}), kBlack);
    EXPECT_GT(AtWorld(moved, {0.6f, 1.3f, 0}).r, 60);
    // Turned a quarter about z, its corner stays inside the turned square.
    bone->transform().localPosition = {0, 1, 0};
    bone->transform().localRotation = engine::Quaternion::Euler(0, 0, 45);
    auto turned = Draw();
    EXPECT_EQ(AtWorld(turned, {0.19f, 1.19f, 0}), kBlack);  // a corner turned away
    EXPECT_GT(AtWorld(turned, {0, 1.25f, 0}).r, 60);        // a corner turned up
    bone->transform().localRotation = engine::Quaternion::identity();

    // The shape at full weight widens it; half weight half as far.
    smr->SetBlendShapeWeight(0, 100);
    EXPECT_GT(AtWorld(Draw(), {0.45f, 1, 0}).r, 60);
    smr->SetBlendShapeWeight(0, 50);
    auto half = Draw();
    EXPECT_GT(AtWorld(half, {0.3f, 1, 0}).r, 60);
    EXPECT_EQ(AtWorld(half, {0.5f, 1, 0}), kBlack);

    // A tint of the renderer's own material is what is drawn.
    smr->material()->SetColor("_Color", {0, 0, 1, 1});
    Color32 tinted = AtWorld(Draw(), {0, 1, 0});
    EXPECT_EQ(tinted.r, 0);
    EXPECT_GT(tinted.b, 60);
}

TEST_F(Pictures, CollidersAreDrawnOnlyWhenTheDebugViewAsksForThem) {
    auto* o = rt.CreateObject("Box");
    o->transform().localPosition = {0, 1, 0};
    o->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    EXPECT_EQ(Lit(Draw()), 0u);
    engine::SoftwareRenderer::drawColliders = true;
    EXPECT_GT(AtWorld(Draw(), {0, 1, -0.5f}).r + AtWorld(Draw(), {0, 1, -0.5f}).g, 0);
}

TEST_F(Pictures, AMeshShowsItsPictureAndAnImageItsSpriteFile) {
    // A 2 x 1 picture, red on the left, green on the right, as a bundle holds it (PNG).
    auto picture = std::make_shared<engine::SpriteAsset>();
    picture->width = 2;
    picture->height = 1;
    std::string png = engine::EncodePng(2, 1, {Color32{255, 0, 0, 255}, Color32{0, 255, 0, 255}});
    picture->bytes.assign(png.begin(), png.end());

    auto* o = rt.CreateObject("Plane");
    o->transform().localPosition = {0, 1, 0};
    auto quad = std::make_shared<engine::Mesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    o->AddComponent<engine::MeshFilter>()->mesh = quad;
    auto mat = std::make_shared<engine::Material>();
    mat->SetTexture("_MainTex", picture);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(mat);
    auto t = Draw();
    EXPECT_EQ(AtWorld(t, {-0.5f, 1, 0}), (Color32{255, 0, 0, 255}));  // unlit, as it is
    EXPECT_EQ(AtWorld(t, {0.5f, 1, 0}), (Color32{0, 255, 0, 255}));

    auto* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto& img = engine::ui::AddImage(*canvas, "Icon", {40, 20});
    img.SetSprite(picture);
    img.color = {1, 1, 1, 1};
    engine::SoftwareRenderer::DrawScreenWidgets(rt, t);
    EXPECT_EQ(At(t, {90, 100, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(t, {110, 100, 0}), (Color32{0, 255, 0, 255}));
}

TEST_F(Pictures, TheScreenIsEveryCameraInDepthOrderAndNoCameraIsAnError) {
    engine::RenderTexture t(200, 200);
    std::fill(t.pixels().begin(), t.pixels().end(), Color32{9, 9, 9, 255});
    cam->SetEnabled(false);
    std::string error;
    EXPECT_FALSE(engine::SoftwareRenderer::DrawScreen(rt, t, &error));
    EXPECT_EQ(error, "no camera draws the screen");
    EXPECT_EQ(t.pixels()[0], (Color32{9, 9, 9, 255}));  // untouched
    cam->SetEnabled(true);

    // Behind: a camera of depth -1 clearing to blue; in front: this one, depth only.
    auto* back = rt.CreateObject("Back")->AddComponent<engine::Camera>();
    back->depth = -1;
    back->backgroundColor = {0, 0, 1, 1};
    cam->clearFlags = engine::CameraClearFlags::Depth;
    auto* o = rt.CreateObject("Box");
    o->transform().localPosition = {0, 1, 0};
    o->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh({0.5f, 0.5f, 0.5f});
    std::vector<engine::Camera*> drawn;
    ASSERT_TRUE(engine::SoftwareRenderer::DrawScreen(rt, t, &error, &drawn));
    EXPECT_EQ(drawn, (std::vector<engine::Camera*>{back, cam}));
    EXPECT_EQ(t.pixels()[0], (Color32{0, 0, 255, 255}));  // the back camera's background
    EXPECT_NE(AtWorld(t, {0, 1, -0.25f}), (Color32{0, 0, 255, 255}));  // the box over it
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    ASSERT_TRUE(engine::SoftwareRenderer::DrawScreen(rt, t, &error));
    EXPECT_EQ(t.pixels()[0], kBlack);  // this camera clears what the one before drew
}

// ---- text ----

class Letters : public Pictures {
  protected:
    engine::Text* text = nullptr;
    void SetUp() override {
        Pictures::SetUp();
        ASSERT_GT(engine::FontRasterizer::Shared().fonts(), 0u)
            << "no font under /usr/share/fonts (scripts/setup.sh installs them)";
        auto* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* o = rt.CreateObject("Label", canvas);
        engine::EnsureRect(*o).SetSizeDelta({180, 60});
        text = o->AddComponent<engine::Text>();
        text->fontSize = 40;
        text->color = {1, 1, 0, 1};
    }
    engine::RenderTexture Shown(const std::string& s) {
        text->text = s;
        engine::RenderTexture t(200, 200);
        std::fill(t.pixels().begin(), t.pixels().end(), kBlack);
        engine::SoftwareRenderer::DrawScreenWidgets(rt, t);
        return t;
    }
    // The columns and rows with ink: {min x, max x, min row, max row}.
    static std::array<int, 4> Ink(const engine::RenderTexture& t) {
        std::array<int, 4> b{t.width(), -1, t.height(), -1};
        for (int row = 0; row < t.height(); ++row)
            for (int x = 0; x < t.width(); ++x)
                if (t.pixels()[static_cast<size_t>(row) * t.width() + x] != kBlack) {
                    b[0] = std::min(b[0], x);
                    b[1] = std::max(b[1], x);
                    b[2] = std::min(b[2], row);
                    b[3] = std::max(b[3], row);
                }
        return b;
    }
};

TEST_F(Letters, EachLetterIsItsOwnShapeInTheTextsColour) {
    auto h = Shown("H"), n = Shown("N"), o = Shown("O");
    EXPECT_NE(h.pixels(), n.pixels());  // blocks would be alike
    EXPECT_NE(n.pixels(), o.pixels());
    // Inside the O's ring there is no ink; the H's bar crosses its middle.
    auto ink = Ink(o);
    int midX = (ink[0] + ink[1]) / 2, midRow = (ink[2] + ink[3]) / 2;
    EXPECT_EQ(o.pixels()[static_cast<size_t>(midRow) * 200 + midX], kBlack);
    auto hi = Ink(h);
    Color32 bar = h.pixels()[static_cast<size_t>((hi[2] + hi[3]) / 2) * 200 + (hi[0] + hi[1]) / 2];
    EXPECT_GT(bar.r, 200);  // yellow, at full cover
    EXPECT_GT(bar.g, 200);
    EXPECT_EQ(bar.b, 0);
    // About the widget's size: a capital is most of 40 pixels high.
    EXPECT_GT(hi[3] - hi[2], 20);
    EXPECT_LT(hi[3] - hi[2], 40);
}

TEST_F(Letters, TheAlignmentPlacesTheLineInItsBox) {
    const struct {
        engine::TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    } cases[] = {{engine::TextAnchor::UpperLeft, 0, 0},
                 {engine::TextAnchor::MiddleCenter, 1, 1},
                 {engine::TextAnchor::LowerRight, 2, 2}};
    // The box is 180 x 60 about the centre: x 10..190, rows 70..130 (top row first).
    int rows[3] = {0, 0, 0};
    for (const auto& c : cases) {
        text->alignment = c.anchor;
        auto ink = Ink(Shown("Ab"));
        const int centreX = (ink[0] + ink[1]) / 2;
        rows[c.row] = (ink[2] + ink[3]) / 2;
        EXPECT_GE(ink[2], 70);  // inside the box
        EXPECT_LE(ink[3], 130);
        if (c.column == 0) {
            EXPECT_LT(ink[0], 16);
        }
        if (c.column == 1) {
            EXPECT_NEAR(centreX, 100, 4);
        }
        if (c.column == 2) {
            EXPECT_GT(ink[1], 184);
        }
    }
    EXPECT_LT(rows[0] + 3, rows[1]);  // upper above middle above lower
    EXPECT_LT(rows[1] + 3, rows[2]);
    EXPECT_NEAR(rows[1], 100, 6);
}

TEST_F(Letters, LongTextWrapsToMoreLinesAndChineseHasItsLetters) {
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    text->fontSize = 20;
    auto one = Ink(Shown("word"));
    auto many = Ink(Shown("word word word word word word"));
    EXPECT_GT(many[3] - many[2], 2 * (one[3] - one[2]));
    // Letters the Latin font lacks come from the fallback: two different letters differ.
    ASSERT_GT(engine::FontRasterizer::Shared().fonts(), 1u);
    EXPECT_NE(Shown("金币").pixels(), Shown("设置").pixels());
    EXPECT_NE(engine::FontRasterizer::Shared().Get(U'金', 20), nullptr);
}

}  // namespace
