#pragma once
// Ray casts against the scene's box colliders (picking through a camera).
//
// Every enabled BoxCollider on an active object takes part, except on objects of
// the layer kIgnoreRaycastLayer (markers such as the speech-bubble anchors). The
// nearest hit wins; of two hits at the same distance the one found first in scene
// order wins, so a pick is repeatable.
#include <limits>

#include "platform/engine/core/math.h"

namespace engine {

class BoxCollider;
class Camera;
class Object;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    float distance = 0;        // along the ray, in world units
    Vector3 point{};
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kIgnoreRaycastLayer = 2;
    /// The nearest collider the ray meets within `maxDistance`; false when none.
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity);
    /// The ray from `camera` through a screen point (pixels), cast up to its far plane.
    static bool RaycastFromScreen(const Camera& camera, Vector3 screenPoint, RaycastHit* hit);
};

}  // namespace engine
