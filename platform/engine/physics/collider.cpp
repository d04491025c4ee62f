/*
 * Computes a box's world-space corners and tests rays against them by the slab method: each axis
 * cuts down the stretch of ray inside the box, and a hit is a stretch that is not empty.
 */
#include "platform/engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Absolute values keep the low corner below the high one under a negative scale: size 2 at scale
// -3 gives 3.
Vector3 HalfExtent(const BoxCollider& c) {
    Vector3 s = c.transform().lossyScale();
    return {std::fabs(c.size.x * s.x) / 2, std::fabs(c.size.y * s.y) / 2,
            std::fabs(c.size.z * s.z) / 2};
}
}  // namespace

Vector3 BoxCollider::worldMin() const {
    return transform().TransformPoint(center) - HalfExtent(*this);
}

Vector3 BoxCollider::worldMax() const {
    return transform().TransformPoint(center) + HalfExtent(*this);
}

void BoxCollider::WorldBounds(Vector3& lo, Vector3& hi) const {
    const Vector3 c = transform().TransformPoint(center), h = HalfExtent(*this);
    lo = c - h;
    hi = c + h;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float* distance) const {
    Vector3 lo, hi;
    WorldBounds(lo, hi);
    float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    float mn[3] = {lo.x, lo.y, lo.z}, mx[3] = {hi.x, hi.y, hi.z};
    // Starting at 0 rejects boxes behind the origin and gives distance 0 from inside.
    float tNear = 0, tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // Parallel to this axis's planes, where dividing would blow up, only the origin decides.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < mn[i] || o[i] > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o[i]) / d[i], t2 = (mx[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tNear > maxDistance) return false;
    if (distance) *distance = tNear;
    return true;
}

}  // namespace engine
