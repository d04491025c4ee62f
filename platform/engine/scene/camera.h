#pragma once
// Cameras: perspective or orthographic projection of the scene onto the screen.
//
// A camera looks along its transform's forward (+z), with its right (+x) and up (+y)
// as the screen's x and y. Screen points are pixels with the origin at the bottom
// left of the screen (engine::Screen); their z is the depth in world units along the
// camera's forward. Nothing is drawn: the projection is what the system reads.
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;  // draw order; the system only stores it

    /// The enabled camera on an active object tagged "MainCamera" (the first made), or nullptr.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// A world point on the screen; a point behind a perspective camera gets a negative z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The ray from the near plane through a screen point (x, y in pixels; z unused).
    Ray ScreenPointToRay(Vector3 screen) const;
    /// The world point at depth `screen.z` under a screen point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
