#pragma once
// A box collider: an axis-aligned box given by a center and a size in its
// object's local space (scaled and moved by the object's transform, rotation
// ignored). The object's name is the collider's name, which touch picking reports.
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class BoxCollider : public Component {
  public:
    Vector3 center{};
    Vector3 size{1, 1, 1};

    /// World-space box corners.
    Vector3 worldMin() const;
    Vector3 worldMax() const;
    /// Both corners, the same as the two above, for the cost of one.
    void WorldBounds(Vector3& lo, Vector3& hi) const;
    /// True when the ray meets the box in front of its origin within `maxDistance`
    /// (in units of the ray's direction length); `distance` gets the entry point.
    bool Raycast(const Ray& ray, float maxDistance, float* distance) const;
};

}  // namespace engine
