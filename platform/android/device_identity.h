#pragma once
// The device's unique identifier as the engine reports it. A stand-in setting:
// the player keeps one per data folder; without one set, a random identifier
// lives for the process.
#include <string>

namespace host {

class DeviceIdentity {
  public:
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifier(std::string id);
    /// Reads the identifier from `path`, writing a new random one there when missing;
    /// false when the file cannot be read or written.
    static bool UseIdentifierFile(const std::string& path);
};

}  // namespace host
