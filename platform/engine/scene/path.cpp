/*
 * Maps a distance to a place on a closed polyline: Locate wraps it and finds the segment, from
 * which the two queries take a point or a heading.
 */
#include "platform/engine/scene/path.h"

#include <cmath>

namespace engine {

float LoopPath::length() const {
    float total = 0;
    for (size_t i = 0; i < points.size(); ++i)
        total += (points[(i + 1) % points.size()] - points[i]).Magnitude();
    return total;
}

bool LoopPath::Locate(float distance, size_t* segment, float* into) const {
    const float total = length();
    if (points.size() < 2 || !(total > 0) || !std::isfinite(distance)) return false;
    float d = std::fmod(distance, total);
    // fmod keeps the sign: on a loop of length 10, -13 leaves -3, which becomes 7 here.
    if (d < 0) d += total;
    for (size_t i = 0; i < points.size(); ++i) {
        float seg = (points[(i + 1) % points.size()] - points[i]).Magnitude();
        // The last segment takes whatever rounding leaves over, and Clamp01 then keeps the
        // fraction at 1 or below.
        if (d <= seg || i + 1 == points.size()) {
            *segment = i;
            *into = seg > 0 ? Clamp01(d / seg) : 0;
            return true;
        }
        d -= seg;
    }
    return false;
}

Vector3 LoopPath::GetPointAtDistance(float distance) const {
    if (points.empty()) return {};
    size_t i = 0;
    float t = 0;
    if (!Locate(distance, &i, &t)) return points.front();
    return Vector3::Lerp(points[i], points[(i + 1) % points.size()], t);
}

Quaternion LoopPath::GetRotationAtDistance(float distance) const {
    size_t i = 0;
    float t = 0;
    if (!Locate(distance, &i, &t)) return Quaternion::identity();
    return Quaternion::LookRotation(points[(i + 1) % points.size()] - points[i]);
}

}  // namespace engine
