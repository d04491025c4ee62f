#pragma once
// Surface tracking, stood in for: the surfaces a tracking layer would detect
// (floors and tables facing up, walls), which tests and the player add, move and
// remove, and ray casts from screen points against them.
//
// A surface is a rectangle in its own x-z plane, centred on its position; its
// normal is its rotation's up. A horizontal surface has no tilt (its rotation is a
// turn about the world's up); a vertical one is tilted by 270 degrees about x
// first, so that it faces a camera looking along +z when it has no turn.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/scene/pose.h"

namespace engine {

class Camera;

enum class PlaneAlignment { Horizontal, Vertical };

struct TrackedPlane {
    std::string id;
    PlaneAlignment alignment = PlaneAlignment::Horizontal;
    Pose pose{};
    Vector2 size{1, 1};  // along the surface's local x and z, in metres
};

struct PlaneHit {
    std::string planeId;
    Pose pose{};  // the point on the surface, with the surface's rotation
    float distance = 0;
};

class PlaneTracking {
  public:
    /// The rotation of a surface of `alignment` turned by `yawDegrees` about the up axis.
    static Quaternion SurfaceRotation(PlaneAlignment alignment, float yawDegrees);
    /// Adds a surface, or replaces the one with the same id; false for an empty id or
    /// a size that is not positive.
    static bool Add(const TrackedPlane& plane);
    /// Moves a surface; false when there is none with that id.
    static bool Move(const std::string& id, const Pose& pose);
    static bool Remove(const std::string& id);
    static void Clear();
    static const std::vector<TrackedPlane>& Planes();
    static const TrackedPlane* Find(const std::string& id);

    /// The nearest surface the ray meets in front of its origin.
    static bool Raycast(const Ray& ray, PlaneHit* hit);
    /// The ray from `camera` through a screen point (pixels, origin bottom left).
    static bool Raycast(const Camera& camera, Vector2 screenPoint, PlaneHit* hit);

    /// Whether the tracking layer can hide things behind real objects (none here can).
    static bool occlusionSupported();
    static void SetOcclusionSupported(bool on);
    /// The phone's short vibrations so far (the tracking scenes give one on a snap).
    static void Vibrate();
    static int vibrations();
};

}  // namespace engine
