/*
 * Converts quaternions to Euler angles, blends rotations and compares rotations and points within
 * a tolerance. The Euler and interpolation paths normalise their quaternions, while the dot
 * product and SameRotation use them as given and so rely on unit-length input. Nothing is kept
 * between calls.
 */
#include "platform/engine/scene/pose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value just below 0 can round back up to 360.
    return d >= 360.0f ? 0.0f : d;
}

Quaternion Normalize(Quaternion q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A quaternion of almost no length has no direction to keep, so it counts as no turn instead
    // of dividing by near zero.
    if (n < 1e-12f) return Quaternion::identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

Vector3 EulerAngles(Quaternion q) {
    q = Normalize(q);
    // Rotation matrix elements of R = Ry * Rx * Rz; x comes from -m12 = sin(x).
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // Rounding can carry the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        float m01 = 2 * (q.x * q.y - q.w * q.z);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        // With sx at 1, m01 and m00 are the sine and cosine of y - z; at -1, -m01 and m00 are
        // those of y + z.
        y = std::atan2(sx > 0 ? m01 : -m01, m00);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

float QuaternionDot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float d = QuaternionDot(a, b);
    if (d < 0) {
        // q and -q are the same turn, so flipping one end picks the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here theta is below about 1.8 degrees and its sine nears zero as a divisor, so a straight
    // blend replaces the sine weights.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

bool SameRotation(Quaternion a, Quaternion b) {
    return std::fabs(QuaternionDot(a, b)) > 1.0f - 1e-6f;
}

bool SamePoint(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    // Compares squared length with 1e-5 squared, which spares the square root.
    return Vector3::Dot(d, d) < 1e-10f;
}

float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

}  // namespace engine
