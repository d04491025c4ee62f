/*
 * Keeps a single PerRuntime reading that starts at rest; a value given to Set holds across frames
 * until Set or Reset replaces it.
 */
#include "platform/engine/scene/accelerometer.h"

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace engine {

namespace {
constexpr Vector3 kResting{0, -1, 0};
PerRuntime<Vector3> reading = kResting;
}  // namespace

Vector3 Accelerometer::acceleration() {
    return reading;
}

void Accelerometer::Set(Vector3 g) {
    reading = g;
}

void Accelerometer::Reset() {
    reading = kResting;
}

}  // namespace engine
