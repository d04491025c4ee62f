#include "platform/sdk/common/platform.h"

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace sdk {
namespace {
engine::PerRuntime<DevicePlatform> g_platform = DevicePlatform::Android;
}  // namespace

DevicePlatform Device::platform() {
    return g_platform;
}
void Device::SetPlatform(DevicePlatform p) {
    g_platform = p;
}

}  // namespace sdk
