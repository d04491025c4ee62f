#pragma once
// The tape measure (place points on a surface and read the distance between them
// in feet and inches) and the floor tiler (place a floor's corners, turn them into
// a tiled mesh and read its area).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/random.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/scene/pose.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

// ---- Tape measure ----

/// The label of a midpoint between two placed points.
class MeasurementPlacement : public engine::Component {
  public:
    engine::Handle<engine::Text> m_Object;
    engine::Handle<engine::Object> midTextObject;
    std::string labelText;
    void changeMeasurement(const std::string& mesurement) { labelText = mesurement; }

  protected:
    void Start() override;
    void Update() override;
};

/// The segment drawn from a midpoint's measurement.
class LineHandler : public engine::Component {
  public:
    engine::Handle<engine::LineRenderer> segmentLine;
    void AddLine(engine::Vector3 from, engine::Vector3 to);
};

class PlacementMGR;

/// A placed point: keeps the pose it was placed at and pulls the reticle onto itself.
class Points : public engine::Component {
  public:
    engine::Pose placementPose{};
    engine::Handle<PlacementMGR> measureManager;
    /// The reticle entered / left this point's trigger.
    void OnIndicatorEnter(engine::Object& indicator);
    void OnIndicatorExit(engine::Object& indicator);

  protected:
    void Start() override;
};

/// The aiming reticle: its mark follows it, and snaps (with a short vibration) to a
/// placed point whose trigger it enters.
class Indicator : public engine::Component {
  public:
    bool isSnapped = false;
    engine::Handle<engine::Object> indicator;
    /// How close (metres) the reticle must come to a point to be in its trigger: the
    /// tape measure sets it to its indicator's scale / 50 with each aim.
    float triggerRadius = 0.03f;
    static constexpr float kGlideSeconds = 0.5f;

    void OnTriggerEnter(engine::Object& point);
    void OnTriggerExit(engine::Object& point);

  protected:
    void Update() override;

  private:
    engine::Routine GlideTo(engine::Handle<engine::Object> point);
    engine::Routine GlideBack();
    engine::Handle<engine::Object> inside_;
    int glide_ = 0;
};

class PlacementMGR : public engine::Component {
  public:
    engine::Handle<engine::LineRenderer> measureLine;
    engine::Handle<engine::Object> indicator;
    engine::Handle<engine::Object> warningText;
    bool poseIsValid = false, isMeasuring = false;
    float currentInches = 0;
    float indicatorScalePerMetre = 2;
    float indicatorScale = 0;
    engine::Vector3 pointScale{}, midPointPosition{}, lastPointPosition{};
    std::string distanceLabel;
    int pointCount = 0;
    std::vector<engine::Handle<engine::Object>> placedPoints;
    std::vector<engine::Handle<engine::Object>> midPoints;
    engine::Pose placementPose{};
    engine::Handle<engine::Text> distanceText;
    engine::Handle<engine::Object> placementIndicator;
    std::string objectToPlace;   // template of a point
    std::string midPointObject;  // template of a midpoint
    engine::Handle<engine::Object> arCamera;
    engine::Handle<engine::Object> measurementText;
    engine::Handle<engine::Object> scanSurfaceAnim;
    /// The radius of the placement indicator's trigger (scale / 50).
    float indicatorTriggerRadius = 0;

    static constexpr float kInchesPerMetre = 39.37008f;
    static constexpr float kWarnBeyond = 2;
    static constexpr float kWarningSeconds = 1;

    /// Feet and inches above 36 inches ("3' 3\""), else inches with one decimal ("35.4\"").
    static std::string DistanceText(float inches);

    void UpdatePlacementPose() {}
    /// The tracking layer's pose under the screen's centre (or none).
    void SetPlacementPose(const engine::Pose& pose, bool valid);
    void PlaceObject();
    void Clear();
    void Back();

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Vector3 MarkPosition() const;
    engine::Routine ShowWarning();
    double warningUntil_ = -1;
};

// ---- Floor tiler ----

class LineController : public engine::Component {
  public:
    engine::Handle<engine::LineRenderer> pathLine;
    std::vector<engine::Handle<engine::Object>> pathPoints;
    void SetUpLine(const std::vector<engine::Handle<engine::Object>>& points);

  protected:
    void Update() override;
};

class Trangulator {
  public:
    explicit Trangulator(std::vector<engine::Vector2> points) : polygon(std::move(points)) {}
    std::vector<engine::Vector2> polygon;
    /// Ear clipping of a simple polygon: indices of its triangles, all of one winding.
    std::vector<int> Triangulate() const;
    /// Half the sum of cross products over consecutive corners.
    float Area() const;

  private:
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C,
                               engine::Vector2 P);
};

class ShapeCreator : public engine::Component {
  public:
    float offsetX = 5, offsetY = 5, tileScale = 2;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> outline2D;
    std::vector<int> givenIndices;
    std::vector<int> triangles;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    std::vector<engine::MaterialPtr> materials;
    engine::Handle<engine::Text> areaText;
    engine::Handle<engine::Object> floorAreaPanel;
    engine::Handle<engine::Slider> tilling;
    engine::Handle<engine::Object> go, selectorPanel;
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
    bool hitPoseIsValid = false;
    engine::Vector3 lastPointPosition{};
    int pointCount = 0;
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

// ---- Configurator and small handlers ----

struct ColorButton {
    std::string texture;
    engine::Color color;
};

class ConfiguratorController : public engine::Component {
  public:
    std::vector<ColorButton> textures;
    engine::Handle<engine::Object> qualityControlButton;
    std::string ColorButtonSprite;
    float buttonOffsetY = 0;
    engine::Handle<engine::Object> configuredObject;
    void ChangeColor(const std::string& texture);

  protected:
    void Start() override;
};

struct RectToDrawInfo {
    RectToDrawInfo(engine::Vector2 start, engine::Vector2 end) : startPoint(start), endPoint(end) {}
    engine::Vector2 startPoint, endPoint;
};

struct DataRect {
    float min = 0, max = 0, spaceMin = 0, spaceMax = 0;
};

/// Draws rectangles over the screen on each GUI pass: a faint green fill with a
/// green outline.
class DrawRect : public engine::Component, public engine::IGuiHandler {
  public:
    engine::MaterialPtr rectMat;
    std::vector<RectToDrawInfo> rects;
    static engine::PerRuntime<engine::Handle<DrawRect>> Instance;
    void SetDrawInfo(std::vector<RectToDrawInfo> toDrawInfos) { rects = std::move(toDrawInfos); }
    void OnGUI(engine::GuiPainter& painter) override;

  protected:
    void Awake() override;
};

class CardRotation : public engine::Component {
  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Handle<engine::Object> camera_;
};

class SettingsPanel : public engine::Component {
  public:
    engine::Handle<engine::Object> panel;
    engine::Handle<engine::Button> button;
    bool isOpen = false;
    void HideSettings() { isOpen = !isOpen; }

  protected:
    void Start() override { isOpen = false; }
    void Update() override;
};

/// A door a visitor walks through: the phone's camera (the object named "AR Camera")
/// inside this object's box shows the way in; leaving it shows the way out.
class PlayerHandler : public engine::Component {
  public:
    engine::Handle<engine::Object> green, red, occulusionDoor, occulusionOut;
    void OnTriggerEnter(engine::Object& other);
    void OnTriggerExit(engine::Object& other);

  protected:
    void Start() override;
    void Update() override;

  private:
    bool inside_ = false;
};

/// The pizza demo: pick a topping, tap the dough to drop it on, then bake.
/// Toppings are templates named in `toppingTemplates`, in the order of the six
/// `Adding...` buttons; fire and smoke are effect objects shown while they play.
class PizzaHandler : public engine::Component {
  public:
    enum Topping { Cheese, Tommato, Olive, Sausages01, Sausages02, Leaves, kToppingCount };

    engine::Handle<engine::AudioSource> fireSound;
    engine::MaterialPtr pizzaMaterial, itemsMaterial;
    std::vector<std::string> pizzaTransformAnimTextures, itemsTexture;
    std::vector<engine::Handle<engine::Object>> instructionPanels;
    engine::Handle<engine::Object> hint, toppingArea, fireParticles, smoke;
    engine::Handle<engine::Button> processButton;
    std::vector<engine::Handle<engine::Button>> toppingButtons;
    std::vector<std::string> toppingTemplates;
    engine::Random random;

    int selectedTopping = -1;
    bool toppingPlaced = false, baking = false;

    void AddingCheese() { Select(Cheese); }
    void AddingTommato() { Select(Tommato); }
    void AddingOlive() { Select(Olive); }
    void AddingSausages01() { Select(Sausages01); }
    void AddingSausages02() { Select(Sausages02); }
    void AddingLeaves() { Select(Leaves); }
    void Process();
    /// The topping area's scale for each topping, in the buttons' order.
    static engine::Vector3 AreaScale(Topping t);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Select(Topping t);
    void PlaceAt(engine::Vector3 point);
};

class WaterPumpHandler : public engine::Component {
  public:
    std::vector<engine::Handle<engine::MeshRenderer>> pipes;
    engine::MaterialPtr spriteMaterial;
    engine::Handle<engine::Slider> transparencySlider;
    bool pipesVisible = true;
    void MakePipeVisible();

  protected:
    void Start() override { pipesVisible = true; }
    void Update() override;
};
