// The tape measure's texts and points, the floor tiler's triangulation, area and
// corners.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/ar/ar_configurator.h"
#include "activities/ar/ar_demo_handlers.h"
#include "activities/ar/ar_draw_rect.h"
#include "activities/ar/ar_floor_tiler.h"
#include "activities/ar/ar_tape_measure.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/plane_tracking.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(TapeMeasure, DistancesReadInFeetAndInchesAboveAYard) {
    struct Case {
        float inches;
        const char* text;
    };
    // Up to and including 36 inches the text is in inches with one decimal. Above that it is whole
    // feet and whole inches, both cut: 36.5 gives 3' 0" and 47.9 gives 3' 11", not 4' 0". NAN
    // reads as zero.
    for (Case c : {Case{0.9f * PlacementMGR::kInchesPerMetre, "35.4\""},
                   Case{1.0f * PlacementMGR::kInchesPerMetre, "3' 3\""}, Case{36, "36.0\""},
                   Case{36.5f, "3' 0\""}, Case{47.9f, "3' 11\""}, Case{0, "0.0\""},
                   Case{120.2f, "10' 0\""}, Case{NAN, "0.0\""}})
        EXPECT_EQ(PlacementMGR::DistanceText(c.inches), c.text) << c.inches;
}

// Wires a PlacementMGR by hand to its line, camera, mark, reticle and texts. Tests supply the
// surface hit themselves through Aim instead of tracking a real surface.
class Measuring : public ::testing::Test {
  protected:
    engine::Runtime rt;
    PlacementMGR* mgr = nullptr;
    engine::Object* mark = nullptr;
    void SetUp() override {
        auto* scene = rt.CreateObject("Scene");
        auto* o = rt.CreateObject("Measure", scene);
        mgr = o->AddComponent<PlacementMGR>();
        auto* line = o->AddComponent<engine::LineRenderer>();
        line->SetPositionCount(2);
        mgr->measureLine = engine::Handle<engine::LineRenderer>(line);
        mgr->objectToPlace = "ARMeasurePoint";
        mgr->midPointObject = "ARMeasureMidPoint";
        auto* cam = rt.CreateObject("Cam", scene);
        // About 1.41 m from the origin, inside the two metre limit, so aiming there raises no
        // warning.
        cam->transform().localPosition = {0, 1, -1};
        mgr->arCamera = cam->handle();
        mark = rt.CreateObject("Mark", scene);
        mgr->indicator = mark->handle();
        mgr->placementIndicator = rt.CreateObject("Reticle", scene)->handle();
        auto* text = rt.CreateObject("Text", scene);
        mgr->distanceText = engine::Handle<engine::Text>(text->AddComponent<engine::Text>());
        auto* warning = rt.CreateObject("Warning", scene);
        mgr->warningText = warning->handle();
        rt.Step(0.01f);
    }
    // Moves the hit pose and the mark together, as if the mark had already reached the aim, then
    // runs a frame so that the live text and the warning follow.
    void Aim(Vector3 at) {
        mgr->SetPlacementPose({at, engine::Quaternion::identity()}, true);
        mark->transform().SetPosition(at);
        rt.Step(0.01f);
    }
};

TEST_F(Measuring, PointsAlternateBetweenStartingAndClosingAMeasurement) {
    mgr->SetPlacementPose({}, false);
    mgr->PlaceObject();
    EXPECT_EQ(mgr->pointCount, 0);  // no surface under the aim: nothing
    Aim({0, 0, 0});
    mgr->PlaceObject();
    EXPECT_TRUE(mgr->isMeasuring);
    Aim({0.9f, 0, 0});
    EXPECT_EQ(mgr->distanceText->text, "35.4\"");  // live
    mgr->PlaceObject();
    EXPECT_FALSE(mgr->isMeasuring);
    // Each placed point has its own entry. The line belongs to the point that closes the
    // measurement, so entry 1 holds both ends and entry 0 stays empty.
    ASSERT_EQ(mgr->midPoints.size(), 2u);
    auto* segment = mgr->midPoints[1]->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(segment->positionCount(), 2);
    EXPECT_NEAR(segment->GetPosition(1).x, 0.9f, 1e-5f);
    EXPECT_EQ(mgr->midPoints[0]->GetComponent<engine::LineRenderer>()->positionCount(), 0);
    // The text must also survive a frame after closing, when it no longer follows the aim.
    rt.Step(0.01f);
    EXPECT_EQ(mgr->distanceText->text, "35.4\"");  // between the last two points
    // About 2.45 m from the camera: beyond the warning distance, yet a point can still be placed.
    Aim({2, 0, 0});
    mgr->PlaceObject();  // a third point starts a new measurement
    EXPECT_TRUE(mgr->isMeasuring);
    EXPECT_EQ(mgr->pointCount, 3);
}

TEST_F(Measuring, FartherThanTwoMetresTheWarningShowsAndTheMarkHides) {
    Aim({0, 0, 3});  // about 4.1 m away
    EXPECT_TRUE(mgr->warningText->activeSelf());
    EXPECT_FALSE(mark->activeSelf());
    // The scale is twice the distance to the camera: the square root of 1 + 16 is about 4.12,
    // which gives about 8.25.
    EXPECT_NEAR(mgr->indicatorScale, std::sqrt(1.0f + 16.0f) * 2, 1e-4f);
    Aim({0, 0, 0});  // close again: the warning goes
    EXPECT_FALSE(mgr->warningText->activeSelf());
    EXPECT_TRUE(mark->activeSelf());
    // One warning at a time, however many frames are too far.
    size_t before = rt.RoutineCount();
    for (int i = 0; i < 30; ++i) Aim({0, 0, 3});
    // A routine started in each of the 30 frames would push the count far above this.
    EXPECT_LE(rt.RoutineCount(), before + 1);
}

// The reticle snaps within a fiftieth of its scale: twice the distance to the camera.
TEST_F(Measuring, TheSnapRadiusGrowsWithTheReticlesDistance) {
    engine::Object* reticle = mgr->placementIndicator.get();
    auto* ind = reticle->AddComponent<Indicator>();
    ind->indicator = mark->handle();
    Aim({0, 0, 0});
    mgr->PlaceObject();
    ASSERT_EQ(mgr->placedPoints.size(), 1u);
    struct Case {
        Vector3 camera;
        float radius;
        bool snaps;
    };
    // A point 0.04 m from the aim: out of reach with the camera 0.5 m away (radius
    // 0.02), in reach from 1.5 m (0.06).
    for (const Case& c : {Case{{0, 0.5f, 0}, 0.02f, false}, Case{{0, 1.5f, 0}, 0.06f, true}}) {
        // Only the camera's height changes between the cases. The gap between aim and point stays
        // 0.04 m, so the radius alone decides the snap.
        mgr->arCamera->transform().localPosition = c.camera;
        Aim({0.04f, 0, 0});
        rt.Step(0.01f);
        // The camera is at x 0 and the aim at x 0.04, so the sideways part counts as well: 0.5 m
        // up gives about 0.5016.
        const float d = std::sqrt(c.camera.y * c.camera.y + 0.04f * 0.04f);
        EXPECT_NEAR(ind->triggerRadius, d * 2 / 50, 1e-6f);
        // The looser tolerance allows for that sideways part: 0.5016 * 2 / 50 is 0.02006, not
        // 0.02.
        EXPECT_NEAR(ind->triggerRadius, c.radius, 1e-4f);
        EXPECT_EQ(ind->isSnapped, c.snaps) << c.radius;
    }
}

// The cross product of two sides: twice the triangle's area, positive when it runs
// counter-clockwise and negative when clockwise. t is the position of its first index in tri, so
// it goes up in threes. For (0,0), (2,0), (2,1) it gives 2, an area of 1.
double SignedArea(const std::vector<Vector2>& pts, const std::vector<int>& tri, size_t t) {
    Vector2 a = pts[tri[t]], b = pts[tri[t + 1]], c = pts[tri[t + 2]];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(Triangulation, BothWindingsGiveTrianglesOfOneWindingThatCoverTheOutline) {
    std::vector<Vector2> ccw = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L
    std::vector<Vector2> cw(ccw.rbegin(), ccw.rend());
    // Set by the very first triangle and kept for both outlines, so the reversed outline must give
    // the same winding as the first, not merely one of its own.
    double firstSign = 0;
    for (const auto& outline : {ccw, cw}) {
        std::vector<int> tri = Trangulator(outline).Triangulate();
        // Six corners make 6 - 2 = 4 triangles, with three indices each.
        ASSERT_EQ(tri.size(), 12u);
        double area = 0;
        for (size_t t = 0; t < tri.size(); t += 3) {
            double s = SignedArea(outline, tri, t);
            if (firstSign == 0) firstSign = s > 0 ? 1 : -1;
            // A triangle without area gives 0 and fails as well.
            EXPECT_GT(s * firstSign, 0);
            area += std::fabs(s) / 2;
        }
        // The L is a 2 by 1 strip with a 1 by 1 square on top. Too large a sum would mean overlap
        // or spill, too small a sum a gap.
        EXPECT_NEAR(area, 3, 1e-5);
    }
    EXPECT_TRUE(Trangulator({{0, 0}, {1, 0}}).Triangulate().empty());
    // All on one line: no ear anywhere, what was found (nothing) comes back.
    EXPECT_TRUE(Trangulator({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).Triangulate().empty());
}

// A BoundaryMGR that collects corners and hands them to a ShapeCreator, which builds the floor
// mesh and writes its area.
class Tiling : public ::testing::Test {
  protected:
    engine::Runtime rt;
    BoundaryMGR* mgr = nullptr;
    ShapeCreator* shape = nullptr;
    void SetUp() override {
        auto* scene = rt.CreateObject("Scene");
        mgr = rt.CreateObject("Boundary", scene)->AddComponent<BoundaryMGR>();
        mgr->objectToPlace = "ARTileCorner";
        auto* floor = rt.CreateObject("Floor", scene);
        shape = floor->AddComponent<ShapeCreator>();
        auto* text = rt.CreateObject("Area", scene);
        shape->areaText = engine::Handle<engine::Text>(text->AddComponent<engine::Text>());
        auto& go = engine::ui::AddButton(*scene, "Go");
        mgr->goButton = engine::Handle<engine::Button>(&go);
        mgr->shape = engine::Handle<ShapeCreator>(shape);
        rt.Step(0.01f);
    }
    // Reports a surface hit at the given place and puts a corner there. No frame needs to run in
    // between.
    void Corner(Vector3 at) {
        mgr->SetHitPose({at, engine::Quaternion::identity()}, true);
        mgr->PlaceObject();
    }
};

TEST_F(Tiling, FourCornersOfATwoByOneAndAHalfFloorGiveThreeSquareMetres) {
    EXPECT_FALSE(mgr->goButton->IsInteractable());
    Corner({0, 0.02f, 0});
    Corner({2, 0.05f, 0});  // later corners take the first one's height
    // Two corners enclose nothing; the button opens with the third.
    EXPECT_FALSE(mgr->goButton->IsInteractable());
    Corner({2, 0, 1.5f});
    EXPECT_TRUE(mgr->goButton->IsInteractable());
    Corner({0, 0, 1.5f});
    // The triangles fan out from corner 0, each new corner from the third on adding one: 0, 1, 2
    // and then 0, 2, 3.
    EXPECT_EQ(mgr->fanIndices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // This corner was aimed at a height of 0.05 and lies at the first one's 0.02, which keeps the
    // floor flat.
    EXPECT_NEAR(mgr->boundaryPoints[1]->transform().position().y, 0.02f, 1e-6f);
    mgr->SetShape();
    // 2 by 1.5 is 3, written with one decimal.
    EXPECT_EQ(shape->areaText->text, "3.0 m");
    ASSERT_TRUE(shape->mesh);
    EXPECT_EQ(shape->mesh->triangles.size(), 6u);
    // One UV for each of the four corners, while the two triangles share corners through their six
    // indices.
    EXPECT_EQ(shape->mesh->uv.size(), 4u);
    EXPECT_EQ(shape->givenIndices, mgr->fanIndices);
    // Every corner tagged as a tile target is hidden with the shape set.
    for (auto& h : mgr->boundaryPoints) EXPECT_FALSE(h->activeSelf());
}

TEST_F(Tiling, CornersInALineGiveFiniteUVsAndASecondShapeDoesNotPileThemUp) {
    // Three corners along z leave the outline no width in x, so a UV divided by that width would
    // not be finite.
    Corner({0, 0, 0});
    Corner({0, 0, 1});
    Corner({0, 0, 2});
    mgr->SetShape();
    ASSERT_EQ(shape->uvs.size(), 3u);
    for (auto uv : shape->uvs) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    // Setting up the same three corners again must replace the lists: 3 UVs, not 6.
    shape->SetupShape(mgr->boundaryPoints);
    EXPECT_EQ(shape->uvs.size(), 3u);
    EXPECT_EQ(shape->areaText->text, "0.0 m");
}

TEST_F(Tiling, WithoutASurfaceUnderTheAimNoCornerIsPlaced) {
    // The false marks the pose as no hit, so the default position in it must not become a corner.
    mgr->SetHitPose({}, false);
    mgr->PlaceObject();
    EXPECT_TRUE(mgr->boundaryPoints.empty());
}

}  // namespace

namespace {

TEST(Configurator, ColourButtonsStepDown130PixelsAndRecolourTheObjectsFirstPart) {
    engine::Runtime rt;
    auto* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto& anchor = engine::ui::Node(*canvas, "Anchor");
    engine::EnsureRect(anchor).SetAnchoredPosition({400, 900});
    auto* config = canvas->AddComponent<ConfiguratorController>();
    config->qualityControlButton = anchor.handle();
    config->textures = {{"red", {1, 0, 0, 1}}, {"blue", {0, 0, 1, 1}}};
    rt.Step(0.01f);
    std::vector<engine::Object*> buttons;
    // Picks the buttons out by name, since the canvas also holds the anchor. They come in the
    // order of the textures, so index 1 is blue.
    for (auto* c : canvas->children())
        if (c->name() == "ColorButton") buttons.push_back(c);
    ASSERT_EQ(buttons.size(), 2u);
    auto* rect = buttons[1]->GetComponent<engine::RectTransform>();
    // The second button lies two steps of 130 below the anchor: 900 - 260 = 640. The anchor's own
    // place stays free.
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{400, 900 - 260}));
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{100, 100}));
    EXPECT_EQ(buttons[1]->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 1, 1}));
    // Nothing to recolour yet: the click is harmless.
    EXPECT_TRUE(engine::UIInput::Tap(*buttons[1]));
    auto* sofa = rt.CreateObject("Sofa");
    auto* body = rt.CreateObject("Body", sofa);
    auto m = std::make_shared<engine::Material>();
    // The test keeps its own pointer to the material, so the change is seen only if the click
    // alters this very material and does not swap in another.
    body->AddComponent<engine::MeshRenderer>()->SetMaterial(m);
    config->configuredObject = sofa->handle();
    EXPECT_TRUE(engine::UIInput::Tap(*buttons[1]));
    EXPECT_EQ(m->GetTextureName("_MainTex"), "blue");
}

TEST(Door, TheCameraWalkingInShowsTheWayAndWalkingOutHidesIt) {
    engine::Runtime rt;
    auto* door = rt.CreateObject("Door");
    door->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    auto* h = door->AddComponent<PlayerHandler>();
    auto* green = rt.CreateObject("green");
    auto* red = rt.CreateObject("red");
    h->green = green->handle();
    h->red = red->handle();
    auto* cam = rt.CreateObject("AR Camera");
    // Starts well outside the door's box, which is one unit deep. The later positions 0 and 5 are
    // inside it and beyond it on the far side.
    cam->transform().localPosition = {0, 0, -5};
    // With the camera outside, the first frame must already set red on and green off, as both
    // objects were created active.
    rt.Step(0.01f);
    EXPECT_FALSE(green->activeSelf());
    EXPECT_TRUE(red->activeSelf());
    cam->transform().localPosition = {0, 0, 0};
    rt.Step(0.01f);
    EXPECT_TRUE(green->activeSelf());
    cam->transform().localPosition = {0, 0, 5};
    rt.Step(0.01f);
    EXPECT_FALSE(green->activeSelf());
    EXPECT_TRUE(red->activeSelf());
}

}  // namespace

namespace {

TEST(Snapping, TheReticleVibratesOncePerEntryAndItsMarkGlidesOntoThePoint) {
    engine::Runtime rt;
    auto* point = rt.CreateObject("Point");
    point->tag = "Point";
    point->transform().localPosition = {1, 0, 0};
    auto* reticle = rt.CreateObject("Reticle");
    reticle->tag = "Indicator";
    auto* mark = rt.CreateObject("Mark");
    auto* ind = reticle->AddComponent<Indicator>();
    ind->indicator = mark->handle();
    // The count is not reset for a test, so the checks compare against its value here.
    int before = engine::PlaneTracking::vibrations();
    rt.Step(0.01f);
    EXPECT_EQ(engine::PlaneTracking::vibrations(), before);
    // 0.02 from the point, near enough to enter its range.
    reticle->transform().localPosition = {1.02f, 0, 0};
    rt.Step(0.01f);
    EXPECT_TRUE(ind->isSnapped);
    EXPECT_EQ(engine::PlaneTracking::vibrations(), before + 1);
    for (int i = 0; i < 60; ++i) rt.Step(0.01f);
    EXPECT_EQ(engine::PlaneTracking::vibrations(), before + 1);  // staying is one entry
    // The mark settles on the point at 1 while the reticle stays at 1.02; the tolerance is small
    // enough to tell the two apart.
    EXPECT_NEAR(mark->transform().position().x, 1, 1e-4f);       // on the point
    reticle->transform().localPosition = {2, 0, 0};
    // Leaving takes frames too, as the mark glides back to the reticle instead of jumping.
    for (int i = 0; i < 60; ++i) rt.Step(0.01f);
    EXPECT_FALSE(ind->isSnapped);
    EXPECT_NEAR(mark->transform().position().x, 2, 1e-4f);  // back with the reticle
    reticle->transform().localPosition = {1, 0, 0};
    rt.Step(0.01f);
    // Having left, the reticle may vibrate again: the second entry adds one more.
    EXPECT_EQ(engine::PlaneTracking::vibrations(), before + 2);
}

}  // namespace

namespace {

TEST(RectDrawer, EachRectangleIsAFaintGreenFillWithAGreenOutline) {
    engine::Runtime rt;
    engine::Screen::SetSize(100, 100);
    auto* d = rt.CreateObject("Draw")->AddComponent<DrawRect>();
    EXPECT_EQ(DrawRect::Instance->get(), d);
    // The corners are given from high to low and must still span 20 to 60 on both axes.
    d->SetDrawInfo({RectToDrawInfo({60, 60}, {20, 20})});  // corners in either order
    engine::RenderTexture target(100, 100);
    // Opaque black everywhere, so a green value read later is exactly what was drawn.
    std::fill(target.pixels().begin(), target.pixels().end(), engine::Color32{0, 0, 0, 255});
    engine::SoftwareRenderer::DrawScreenWidgets(rt, target);
    // Turns the row around: screen y counts upwards while row 0 is the top, so y 0 reads row 99.
    auto at = [&](int x, int y) { return target.pixels()[static_cast<size_t>(99 - y) * 100 + x]; };
    // x 20 is the rectangle's left edge, and y 40 is halfway up it.
    EXPECT_EQ(at(20, 40).g, 255);  // the outline
    // 0.1 * 255 = 25.5, which is stored as 26.
    EXPECT_EQ(at(40, 40).g, 26);   // 0.1 of green over black
    EXPECT_EQ(at(40, 40).r, 0);
    EXPECT_EQ(at(10, 10).g, 0);  // outside
}

}  // namespace
