#pragma once
// The placement component of the multi-object scene: a chosen object appears on a
// surface growing from a small size, slides to its place, and is then dragged,
// pinched and twisted through the shared gesture components, whose multi-object
// branch calls the static operations here on the touched object.
#include <memory>
#include <string>
#include <vector>

#include "activities/ar/ar_placement.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/rendering/mesh.h"

namespace engine {
class Camera;
}

class PrefabMaterialHandler : public engine::Component {
  public:
    std::vector<engine::MaterialPtr> ObjectMaterials;
    static engine::PerRuntime<std::vector<engine::MaterialPtr>> SpawningObjectMaterials;
    void SetMaterials() { SpawningObjectMaterials = ObjectMaterials; }
};

struct SpawningObj {
    engine::Handle<engine::MeshRenderer> meshRenderer;
    std::vector<std::string> shaders;
};

class MultipleObjectPlacement : public engine::Component {
  public:
    engine::Handle<engine::Object> PointerIndicator, canvas, canvasPartner;
    static engine::PerRuntime<engine::Handle<engine::Object>> spawnedObject;
    engine::Handle<engine::Object> arCameraObject;
    static engine::PerRuntime<bool> isObjectPlaced;
    static engine::PerRuntime<engine::Vector3> spawnScale;

    engine::Quaternion lastRotation{};
    engine::Vector3 lastPosition{};
    bool isDragging = false, isMultiTouch = false;

    engine::Vector3 startMarker{}, endMarker{};
    float speed = 100;
    float moveStartTime = 0, growthEndTime = 0, journeyLength = 0;
    float rotationSpeed = 2.5f;
    float growthSpeed = 5;
    bool isMoving = false, isGrowing = false, moveArmed = false;
    engine::Handle<PrefabMaterialHandler> materialHandler;

    TouchGrab grab;

    static engine::PerRuntime<engine::Handle<engine::Object>> percentageIndicator,
        percentageIndicatorPrefab, scanSurface;
    std::string planeKind;
    bool spawnRequested = false, moveTimerStarted = false, canvasToggled = false;

    static constexpr float kStartScale = 0.1f;
    static constexpr float kSlideWait = 0.15f;

    /// Instantiates the template `templateName` under this component's object.
    engine::Object* spawnObject(const std::string& templateName);
    /// "Vertical" or "Horizontal" from the surface's Euler angles (whole degrees,
    /// halves to even).
    std::string PlaneRecognizor(engine::Quaternion ArPlaneRotation);
    static std::string RecognizePlane(engine::Quaternion rotation);
    /// The same from the Euler angles (degrees, 0..360).
    static std::string RecognizeEuler(engine::Vector3 euler);
    void showHideCanvas();
    void MultipleTouchHandler();
    bool TryGetTouchPosition(engine::Vector2& touchPosition);

    static void showTouchIndicator();
    static void hideTouchIndicator();
    static void ShowScalePercentageIndicator(const std::string& Percentage);
    static void hideScalePercentageIndicator();
    static void resetToInitialScale();
    static bool IsPointerOverUIObject();

    void freezePositionWhenRotate();
    void SendObjectToDetectedPosition();

    /// Starts the appearance of the spawned object at `from`, sliding to `to`.
    void StartAppearance(engine::Vector3 from, engine::Vector3 to);
    /// A drag of the touched object to `to` (the slide without the growth).
    void StartSlide(engine::Vector3 to);
    /// Where the touched object stands now is where a twist keeps it.
    void RememberPose();

  private:
    engine::Camera* arCamera() const;
};
