/*
 * Declares the pieces that pass a floor along: BoundaryMGR collects corner handles, LineController
 * draws them, and ShapeCreator turns them into a mesh with the help of Trangulator. The components
 * refer to each other through handles, which the code tests before use, so a piece that is not set
 * is skipped.
 */
#pragma once
// The floor tiler: place a floor's corners, turn them into a tiled mesh and read its
// area; the tiles' scale, offset, rotation and material change from its controls.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/scene/pose.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class LineController : public engine::Component {
  public:
    engine::Handle<engine::LineRenderer> pathLine;
    // Order matters: the position in this list is the index of the line's vertex.
    std::vector<engine::Handle<engine::Object>> pathPoints;
    void SetUpLine(const std::vector<engine::Handle<engine::Object>>& points);

  protected:
    void Update() override;
};

// A plain value class that works on its own copy of the outline. Returned indices refer to
// positions in `polygon`, so the caller's vertices must keep the same order.
class Trangulator {
  public:
    explicit Trangulator(std::vector<engine::Vector2> points) : polygon(std::move(points)) {}
    std::vector<engine::Vector2> polygon;
    /// Ear clipping of a simple polygon: indices of its triangles, all of one winding.
    std::vector<int> Triangulate() const;
    /// Half the sum of cross products over consecutive corners.
    float Area() const;

  private:
    // Tells whether corner v can be cut off. u, v and w are positions in V, which holds the n
    // corners still left, and V's entries index `polygon`.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C,
                               engine::Vector2 P);
};

class ShapeCreator : public engine::Component {
  public:
    float offsetX = 5, offsetY = 5, tileScale = 2;
    // Corner positions as placed; outline2D holds the same corners as (x, z), and uvs runs
    // parallel to both.
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> outline2D;
    // The fan passed to Trangulator(); the area and the mesh are taken from `triangles` instead.
    std::vector<int> givenIndices;
    std::vector<int> triangles;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    // The choices for ChangedTile, by index; null entries are skipped when the tiling changes.
    std::vector<engine::MaterialPtr> materials;
    engine::Handle<engine::Text> areaText;
    engine::Handle<engine::Object> floorAreaPanel;
    engine::Handle<engine::Slider> tilling;
    engine::Handle<engine::Object> go, selectorPanel;
    // Becomes true once SetupShape has had at least one live point.
    bool shapeReady = false;
    engine::MeshPtr mesh;
    std::vector<engine::Vector2> uvs;

    void SetupShape(const std::vector<engine::Handle<engine::Object>>& points);
    void Trangulator(const std::vector<int>& array);
    /// The area of the triangles, square metres.
    float Area() const;
    static std::string AreaText(float squareMetres);
    void ChangeTilling(float value);
    void ChangeOffsetX(float value);
    void ChangeOffsetY(float value);
    // One call turns the UVs by a single frame's share of 45 degrees; the left turn is its mirror
    // image.
    void UVRotationRight() { RotateUVs(45); }
    void UVRotationLeft() { RotateUVs(-45); }
    void ChangedTile(int tile);

  protected:
    void Start() override;

  private:
    void RotateUVs(float degreesPerSecond);
};

class BoundaryMGR : public engine::Component {
  public:
    engine::Handle<engine::Object> placementIndicator;
    engine::Handle<LineController> line;
    engine::Handle<ShapeCreator> shape;
    bool shapeIsSet = false;
    engine::Pose hitPose{};
    // While false, PlaceObject does nothing and the placement indicator stays hidden.
    bool hitPoseIsValid = false;
    engine::Vector3 lastPointPosition{};
    int pointCount = 0;
    // Three indices per corner from the third on, each triangle starting at corner 0.
    std::vector<int> fanIndices;
    std::vector<engine::Handle<engine::Object>> boundaryPoints;
    engine::Handle<engine::Button> goButton;
    engine::Handle<engine::Object> place, go, back, startPanel, lineRenderer;
    engine::Handle<engine::LineRenderer> boundaryLine;
    engine::MaterialPtr lineRendererShadowMtl;
    float indicatorScalePerMetre = 2;
    float indicatorScale = 0;
    engine::Handle<engine::Object> mainCameraObject;
    std::string objectToPlace;  // template of a corner
    // The y of the first corner, used for all that follow.
    float floorHeight = 0;

    void UpdatePlacementPose() {}
    void SetHitPose(const engine::Pose& pose, bool valid);
    void PlaceObject();
    void SetShape();
    void GoBack();
    void Clear();
    void GoToMenu();

  protected:
    void Start() override;
    void Update() override;
};
