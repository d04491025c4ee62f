/*
 * Walks an object tree depth first to set its layer, reads the frame step from the current
 * runtime, and formats a float through a fixed buffer.
 */
#include "activities/ar/ar_common.h"

#include <cstdio>

#include "platform/engine/core/runtime.h"

using engine::Object;

void SetLayerRecursively(Object& o, int layer) {
    o.layer = layer;
    for (Object* c : o.children()) SetLayerRecursively(*c, layer);
}

namespace ar {

float FrameTime() {
    return engine::Runtime::Current().time().deltaTime;
}

std::string OneDecimal(float v) {
    // Room for the longest float: 39 digits, a sign, the point, one decimal and the terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

}  // namespace ar
