#pragma once
// A looping path: a closed polyline of points in world space. A distance along it
// wraps around at the end (and below zero), so movers can walk it for ever.
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class LoopPath : public Component {
  public:
    /// The corners, in order; the last joins the first.
    std::vector<Vector3> points;

    float length() const;
    /// The point at `distance` along the path (the first point for a path without length).
    Vector3 GetPointAtDistance(float distance) const;
    /// The heading at `distance`: forward along the path, up the world's up.
    Quaternion GetRotationAtDistance(float distance) const;

  private:
    // The segment that holds `distance` (wrapped) and how far into it.
    bool Locate(float distance, size_t* segment, float* into) const;
};

}  // namespace engine
