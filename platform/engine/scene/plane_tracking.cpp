/*
 * Keeps a list of rectangular surfaces and answers ray casts by testing each of them in turn. The
 * static methods share one TrackingState, reached through State(), so a surface added in one place
 * is seen by later calls elsewhere. The screen-point Raycast only makes a ray from the camera and
 * hands it to the other one.
 */
#include "platform/engine/scene/plane_tracking.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/camera.h"

namespace engine {
namespace {

struct TrackingState {
    std::vector<TrackedPlane> planes;
    bool occlusion = false;
    int vibrations = 0;
};

TrackingState& State() {
    static PerRuntime<TrackingState> s;
    return s;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Quaternion PlaneTracking::SurfaceRotation(PlaneAlignment alignment, float yawDegrees) {
    return alignment == PlaneAlignment::Vertical ? Quaternion::Euler(270, yawDegrees, 0)
                                                 : Quaternion::Euler(0, yawDegrees, 0);
}

bool PlaneTracking::Add(const TrackedPlane& plane) {
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (plane.id.empty() || !(plane.size.x > 0) || !(plane.size.y > 0) ||
        !Finite(plane.pose.position))
        return false;
    auto& planes = State().planes;
    // Replacing in place keeps each id unique, which lets Move and Find stop at the first match.
    for (auto& p : planes)
        if (p.id == plane.id) {
            p = plane;
            return true;
        }
    planes.push_back(plane);
    return true;
}

bool PlaneTracking::Move(const std::string& id, const Pose& pose) {
    if (!Finite(pose.position)) return false;
    for (auto& p : State().planes)
        if (p.id == id) {
            p.pose = pose;
            return true;
        }
    return false;
}

bool PlaneTracking::Remove(const std::string& id) {
    auto& planes = State().planes;
    auto before = planes.size();
    std::erase_if(planes, [&](const TrackedPlane& p) { return p.id == id; });
    return planes.size() != before;
}

void PlaneTracking::Clear() {
    State().planes.clear();
}

const std::vector<TrackedPlane>& PlaneTracking::Planes() {
    return State().planes;
}

// The pointer leads into the list itself, so do not keep it across Add, Remove or Clear.
const TrackedPlane* PlaneTracking::Find(const std::string& id) {
    for (auto& p : State().planes)
        if (p.id == id) return &p;
    return nullptr;
}

bool PlaneTracking::Raycast(const Ray& ray, PlaneHit* hit) {
    bool found = false;
    float best = 0;
    for (const auto& p : State().planes) {
        Vector3 normal = p.pose.rotation * Vector3::up();
        float denom = Vector3::Dot(normal, ray.direction);
        if (std::fabs(denom) < 1e-8f) continue;  // the ray runs along the surface
        float t = Vector3::Dot(p.pose.position - ray.origin, normal) / denom;
        // Drops surfaces behind the origin; at equal distance the surface added earlier stays the
        // hit.
        if (!(t >= 0) || (found && t >= best)) continue;
        Vector3 point = ray.GetPoint(t);
        Vector3 local = p.pose.rotation.Inverse() * (point - p.pose.position);
        // In local space the rectangle is centred on 0: a size of (2, 1) accepts x from -1 to 1
        // and z from -0.5 to 0.5, edges included.
        if (std::fabs(local.x) > p.size.x / 2 || std::fabs(local.z) > p.size.y / 2) continue;
        found = true;
        // Set only after the rectangle test, so a nearer surface that the ray misses cannot hide a
        // farther one.
        best = t;
        if (hit) *hit = PlaneHit{p.id, Pose{point, p.pose.rotation}, t};
    }
    return found;
}

bool PlaneTracking::Raycast(const Camera& camera, Vector2 screenPoint, PlaneHit* hit) {
    return Raycast(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit);
}

bool PlaneTracking::occlusionSupported() {
    return State().occlusion;
}

void PlaneTracking::SetOcclusionSupported(bool on) {
    State().occlusion = on;
}

void PlaneTracking::Vibrate() {
    ++State().vibrations;
}

int PlaneTracking::vibrations() {
    return State().vibrations;
}

}  // namespace engine
