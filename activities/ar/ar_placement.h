#pragma once
// Placing one object (the character) on a detected surface: the per-object
// settings, the placement component of the single-object scene, and the three
// per-frame gesture components (touch picking with its indicator, pinch and
// twist, double tap) that the multi-object scene shares.
//
// The gesture components meet through statics (the touched object and whether a
// finger holds it); they run in creation order, so a scene creates the touch
// handler before the two that read what it found.
#include <string>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/scene/input.h"

namespace engine {
class Camera;
}

/// Per-object settings of a placeable object.
class SpawningObjectDetails : public engine::Component {
  public:
    bool _enbleDragFeature = true;
    bool _enableRotateFeature = true;
    int _rotateFactor = 750;
    bool _enableScaleFeature = true;
    bool _enableARQualityControl = true;
    int _scaleFactor = 400;
    bool _enableShadowPlane = true;
    engine::Handle<engine::Object> _shadowPlane;
    bool _enableTouchIndicator = true;
    engine::Handle<engine::Object> _touchIndicator;
    /// Its first child's first child carries the label text.
    engine::Handle<engine::Object> _scalePersentageIndicator;
    engine::Vector3 _boxColliderSize{};

    bool enbleDragFeature() const { return _enbleDragFeature; }
    bool enableRotateFeature() const { return _enableRotateFeature; }
    int rotateFactor() const { return _rotateFactor; }
    bool enableScaleFeature() const { return _enableScaleFeature; }
    bool enableARQualityControl() const { return _enableARQualityControl; }
    int scaleFactor() const { return _scaleFactor; }
    bool enableShadowPlane() const { return _enableShadowPlane; }
    engine::Object* shadowPlane() const { return _shadowPlane.get(); }
    bool enableTouchIndicator() const { return _enableTouchIndicator; }
    engine::Object* touchIndicator() const { return _touchIndicator.get(); }
    engine::Object* scalePersentageIndicator() const { return _scalePersentageIndicator.get(); }
    engine::Vector3 getBoxColliderSize() const { return _boxColliderSize; }

    engine::Vector3 initialScale{1, 1, 1};
    engine::Vector3 minimumScaleValue{}, maximumScaleValue{}, limitScaleValue{};
    engine::Quaternion initialRotation{};
    engine::Quaternion initialPlacedRotation{};

    /// Shows or hides the touch indicator / the percentage indicator (when present).
    void SetTouchIndicator(bool on) const;
    void SetPercentageIndicator(bool on) const;
    /// Shows the percentage indicator with `text` + "%".
    void ShowPercentage(const std::string& text) const;
    /// The label text under the percentage indicator ("" when there is none).
    std::string percentageText() const;

    /// The details of the object a collider belongs to: on it or on an object above it.
    static SpawningObjectDetails* Of(engine::Object* o);

  protected:
    void Start() override;
};

/// Where the one finger took hold of an object: a drag keeps the object under the same
/// point of the finger rather than jumping its centre to the fingertip.
struct TouchGrab {
    engine::Vector2 grabTouchPosition{};
    engine::Vector3 grabScreenPoint{};
    engine::Vector2 grabOffset{};

    /// Follows the one touch over `grabbed` (seen by `camera`; either may be missing):
    /// writes where the object's centre should go and answers true while one finger is
    /// down, setting `isDragging` once it moves; answers false, with the touch
    /// indicator's hold released, for no touch or several.
    bool TryGetTouchPosition(engine::Camera* camera, engine::Object* grabbed, bool& isDragging,
                             engine::Vector2& touchPosition);
    /// Lifting every finger or putting a second one down lets go of the grab;
    /// `isMultiTouch` follows whether two fingers are down.
    void FollowFingerCount(bool& isMultiTouch);
};

/// The placement component of the single-object scene.
class PlaceOnPlane : public engine::Component {
  public:
    engine::Handle<engine::Object> spawnedObject;
    float maxColliderSize = 0;
    engine::Handle<engine::Object> ArCamera;

    static engine::PerRuntime<bool> isObjectPlaced;
    static engine::PerRuntime<engine::Vector3> initialObjectScale;
    static engine::PerRuntime<bool> IsAR_Scale_Guiding;

    engine::Quaternion lastRotation{}, initRotation{};
    engine::Vector3 lastPosition{};
    bool isDragging = false, isMultiTouch = false;

    engine::Vector3 startMarker{}, endMarker{};
    float speed = 100;
    float moveStartTime = 0, journeyLength = 0;
    engine::Quaternion targetRotation{}, startRotation{};
    float rotationSpeed = 2.5f;
    bool isRotatingToTarget = false, isMovingToTarget = false;

    TouchGrab grab;

    engine::Handle<engine::Object> TipsObj;
    bool isInitialised = false;
    engine::Handle<engine::Object> CatchScreen;
    engine::Handle<engine::Object> RecordVideo_Start, RecordVideo_Stop;
    engine::Handle<engine::Object> Guide_Scale_Obj;

    static constexpr const char* kGuideKey = "Guide_AR_Scale";

    void change_to_recognizing();
    void Init();
    void keepObjectWithInClippingValue(engine::Object* Obj);
    void onScanPlaneSuccess();
    void MultipleTouchHandler();
    bool TryGetTouchPosition(engine::Vector2& touchPosition);
    void SendObjectToDetectedPosition();
    void freezePositionWhenRotate();
    void showTouchIndicator();
    void hideTouchIndicator();
    static void ShowScalePercentageIndicator(const std::string& Percentage);
    static void hideScalePercentageIndicator();
    void resetToInitialScale();
    static bool IsPointerOverUIObject();
    void delayToShowSpawnedObject() {}

    /// Starts the animated move (and turn) of the object to `target`.
    void StartMoveTo(engine::Vector3 target, engine::Quaternion rotation);
    /// Where the object stands now is where a twist keeps it.
    void RememberPose();

  protected:
    void OnEnable() override;

  private:
    engine::Camera* arCamera() const;
    SpawningObjectDetails* details() const;
};

/// Picks the touched object by a ray from the main camera and keeps it a while.
class TouchIndicatorHandler : public engine::Component {
  public:
    static engine::PerRuntime<engine::Handle<engine::Object>> hitObject;
    static engine::PerRuntime<engine::Handle<engine::Object>> previousHitObject;
    static engine::PerRuntime<bool> isTouchedTheObject;

    bool releasePending = false;
    float lastTouchTime = 0;
    bool touchOnObject = false;

    static constexpr float kReleaseSeconds = 0.6f;

  protected:
    void Update() override;

  private:
    bool Pick(engine::Vector2 screen);
    void ReleaseStep();
};

/// Two fingers: pinch to scale the touched object, twist to turn it.
class ScaleRotateHandler : public engine::Component {
  public:
    int scaleFactorValue = 400;
    int rotateFactorValue = 750;
    float startDistance = 0, currentDistance = 0, previousDistance = 0;
    engine::Vector3 gestureStartScale{};
    bool isScaling = false, scalingLatched = false, canScale = true;
    float startAngle = 0, currentAngle = 0, previousAngle = 0;
    bool isRotating = false, rotationLatched = false;
    bool rotateEnabled = true, scaleEnabled = true;

    static constexpr float kAngleThreshold = 0.065f;
    static constexpr float kDistanceThreshold = 40.0f;
    static constexpr float kPinchInRate = 0.7f;
    static constexpr float kFloor = 0.4f, kShrinkAbove = 10.0f, kCeiling = 12.0f;

    /// The cosine of the direction of the line through both fingers; `fallback`
    /// when the two touches are on the same point (no direction).
    static float AngleMeasure(engine::Vector2 one, engine::Vector2 two, float fallback);
    /// The percentage text of a scale against the initial one ("250" at 2.5 times).
    static std::string PercentageOf(engine::Vector3 scale, engine::Vector3 initial);

    /// The direction of the line from the first finger to the second, degrees
    /// counter-clockwise from the screen's x axis (`fallback` for one point).
    static float LineDegrees(engine::Vector2 one, engine::Vector2 two, float fallback);

    float getRotateFactor(float current);
    float getScaleFactor(float current);

  protected:
    void Update() override;

  private:
    void Reset();
    void ScaleLimitStep(engine::Object& target, const SpawningObjectDetails& d);
    void changeRotation(engine::Object& target, float lineDegrees);
    float previousLine_ = 0;
    void ShowLabel(const std::string& text);
    void HideLabel();
};

/// Two taps within half a second (the multi-object scene resets the scale).
class DoubleTap : public engine::Component {
  public:
    int tapCount = 0;
    bool isCounting = false;
    float elapsed = 0;
    float maxInterval = 0;

  protected:
    void Start() override { maxInterval = 0.5f; }
    void Update() override;
};
