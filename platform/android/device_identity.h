#pragma once
// The device's unique identifier as the engine reports it. A stand-in setting:
// the player keeps one per data folder; without one set, a random identifier
// lives for the process.
//
// Beside it the device keeps a proof: a random secret that never leaves it except
// to the app server that created its user, which asks for it before handing the
// user's record (and signature) out again. The identifier alone is not enough.
#include <string>

namespace host {

class DeviceIdentity {
  public:
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifier(std::string id);
    /// The device's proof (random, 64 hex digits), made with the identifier.
    static std::string Proof();
    static void SetProof(std::string proof);
    /// Reads the identifier and the proof from `path` (one per line), writing new
    /// random ones when missing; the file is readable by its owner only. False when
    /// the file cannot be read or written.
    static bool UseIdentifierFile(const std::string& path);
};

}  // namespace host
