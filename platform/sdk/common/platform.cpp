#include "platform/sdk/common/platform.h"

#include "platform/engine/core/runtime.h"

namespace sdk {
namespace {
DevicePlatform g_platform = DevicePlatform::Android;
const bool kReset = (engine::StaticResets::Add([] { g_platform = DevicePlatform::Android; }), true);
}  // namespace

DevicePlatform Device::platform() {
    return g_platform;
}
void Device::SetPlatform(DevicePlatform p) {
    g_platform = p;
}

}  // namespace sdk
