#include "platform/engine/scene/accelerometer.h"

#include "platform/engine/core/runtime.h"

namespace engine {

namespace {
constexpr Vector3 kResting{0, -1, 0};
Vector3 reading = kResting;
const bool kReset = (StaticResets::Add([] { reading = kResting; }), true);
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
