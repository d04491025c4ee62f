#pragma once
// Poses and the rotation maths the placement scenes lean on: Euler angles in the
// engine's convention, spherical interpolation, and the engine's approximate
// equality of vectors and rotations.
#include "platform/engine/core/math.h"

namespace engine {

/// A position and a rotation (a surface hit, a camera's pose).
struct Pose {
    Vector3 position{};
    Quaternion rotation{};
};

/// The Euler angles (degrees, each in [0, 360)) that Quaternion::Euler turns back
/// into `q`: z applied first, then x, then y.
Vector3 EulerAngles(Quaternion q);

/// Dot product of two rotations.
float QuaternionDot(Quaternion a, Quaternion b);
/// Spherical interpolation along the shorter arc; `t` is clamped to 0..1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
/// True when the two rotations are the same turn (dot product above 1 - 1e-6).
bool SameRotation(Quaternion a, Quaternion b);
/// True when two points are closer than 1e-5 (the engine's vector equality).
bool SamePoint(Vector3 a, Vector3 b);
float Distance(Vector3 a, Vector3 b);

}  // namespace engine
