#pragma once
// Whole-file reads and writes. A write that must never be seen half done goes to
// a temporary name and is renamed into place.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file's bytes, or nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes `data` to `file` whole or not at all (creating its folder); on failure
/// returns false with the reason in `error` and leaves any earlier file as it was.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error);

}  // namespace engine
