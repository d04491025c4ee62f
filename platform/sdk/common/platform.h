#pragma once
// What kind of device the SDKs believe they run on. The stand-ins report a phone
// (Android), so every path of the SDK wrappers runs here; a test can claim a
// desktop to see the wrappers' log-only path.
namespace sdk {

enum class DevicePlatform { Android, Desktop };

class Device {
  public:
    static DevicePlatform platform();
    static void SetPlatform(DevicePlatform p);
    /// Android or iOS: the SDKs are there.
    static bool IsMobile() { return platform() == DevicePlatform::Android; }
    /// A debug build (the SDKs' own logging follows it).
    static constexpr bool IsDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
};

}  // namespace sdk
