#pragma once
// The tape measure: place points on a surface and read the distance between them in
// feet and inches; the aiming reticle snaps to a placed point it comes near.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/scene/pose.h"

namespace engine {
class Text;
}  // namespace engine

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
