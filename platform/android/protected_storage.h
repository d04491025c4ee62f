#pragma once
// Protected storage for values that must not lie in the clear in the preference
// store (login credentials). A value is sealed with AES-256-GCM under a key held
// by the device keystore; the sealed text is "enc1:" followed by the base64 of
// nonce (12 bytes), cipher text and tag (16 bytes).
//
// The keystore here is a stand-in for the phone's hardware-backed one: its key is
// a setting (a key file in the app's data folder, readable by its owner only, or
// a key given by a test); without one, a random key lives for the process. This is
// protection against reading the preference file, not against a reader of the
// key file. The key is never logged.
#include <optional>
#include <string>
#include <vector>

namespace host {

class DeviceKeystore {
  public:
    static constexpr size_t kKeySize = 32;
    /// Uses (and, when missing, creates with owner-only access) the key in `path`;
    /// false with `error` when the file cannot be read or written or has another size.
    static bool UseKeyFile(const std::string& path, std::string* error = nullptr);
    /// Uses the given key (tests); it must be kKeySize bytes.
    static bool UseKey(const std::vector<unsigned char>& key);
    /// The key in use (a random one for this process when none was set).
    static const std::vector<unsigned char>& Key();
    /// Forgets the key (the next use makes a new random one).
    static void Reset();
};

class ProtectedStorage {
  public:
    static constexpr const char* kPrefix = "enc1:";
    /// The sealed form of `plain`.
    static std::string Seal(const std::string& plain);
    /// The plain text of a sealed value; nullopt when `sealed` is not in the sealed
    /// form, or does not open under the key (tampered, another key).
    static std::optional<std::string> Open(const std::string& sealed);
    /// True when `value` has the sealed form's prefix.
    static bool IsSealed(const std::string& value);

    static std::string Base64(const std::vector<unsigned char>& bytes);
    static std::optional<std::vector<unsigned char>> FromBase64(const std::string& text);
};

}  // namespace host
