#pragma once
// Cameras: perspective or orthographic projection of the scene onto the screen.
//
// A camera looks along its transform's forward (+z), with its right (+x) and up (+y)
// as the screen's x and y. Screen points are pixels with the origin at the bottom
// left of the screen (engine::Screen); their z is the depth in world units along the
// camera's forward. Nothing is drawn: the projection is what the system reads.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class RenderTexture;

/// A 4 x 4 matrix, row major; the identity by default.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool operator==(const Matrix4x4&) const = default;
};

/// A component on a camera's object that runs just before that camera renders.
class IPreRenderHandler {
  public:
    virtual ~IPreRenderHandler() = default;
    virtual void OnPreRender() = 0;
};

/// What a camera clears before it draws: its background colour and depth, or depth only
/// (it draws over the cameras before it).
enum class CameraClearFlags { SolidColor = 2, Depth = 3 };

enum class StereoTargetEyeMask { None = 0, Left = 1, Right = 2, Both = 3 };
enum class GateFitMode { None = 0, Vertical = 1, Horizontal = 2, Fill = 3, Overscan = 4 };

class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;  // draw order; the system only stores it
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// The object layers the camera draws, one bit per layer (all by default).
    unsigned cullingMask = ~0u;

    // Projection settings a tracking layer hands over (they do not change how this
    // stand-in projects; a camera that copies another copies them too).
    Matrix4x4 cullingMatrix{};
    Matrix4x4 nonJitteredProjectionMatrix{};
    Matrix4x4 projectionMatrix{};
    bool useJitteredProjectionMatrixForTransparentRendering = true;
    Matrix4x4 worldToCameraMatrix{};
    float stereoConvergence = 10;
    float stereoSeparation = 0.022f;
    StereoTargetEyeMask stereoTargetEye = StereoTargetEyeMask::Both;
    Vector2 sensorSize{36, 24};
    GateFitMode gateFit = GateFitMode::Horizontal;

    /// Where Render draws; none draws nowhere (the screen is not drawn here).
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera on an active object tagged "MainCamera" (the first made), or nullptr.
    static Camera* main();
    /// Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    /// The target texture's size, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;

    /// A world point on the screen; a point behind a perspective camera gets a negative z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The ray from the near plane through a screen point (x, y in pixels; z unused).
    Ray ScreenPointToRay(Vector3 screen) const;
    /// The world point at depth `screen.z` under a screen point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// Runs the pre-render handlers on this camera's object, then draws the scene
    /// into `targetTexture` (software renderer); false when there is no target.
    bool Render();
    /// Runs the pre-render handlers on this camera's object (as Render does first).
    void RunPreRender();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
