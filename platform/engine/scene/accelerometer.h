#pragma once
// The device's accelerometer, in g (gravity included; a phone held upright reads
// about (0, -1, 0)). The headless engine reports what was last set: a host, the
// player or a test sets a reading before a frame.
#include "platform/engine/core/math.h"

namespace engine {

class Accelerometer {
  public:
    /// The current reading.
    static Vector3 acceleration();
    static void Set(Vector3 g);
    /// Back to the resting reading (0, -1, 0).
    static void Reset();
};

}  // namespace engine
