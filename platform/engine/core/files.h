#pragma once
// Whole-file reads and writes. A write that must never be seen half done goes to
// a temporary name and is renamed into place.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file's bytes, or nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes `data` to `file` whole or not at all (creating its folder); on failure
/// returns false with the reason in `error` and leaves any earlier file as it was.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error);

/// Read-only content parsed once per process: the first call reads `path` and
/// parses it with `T::Parse(text, error, path)`; later calls share that result. A
/// file that cannot be read or parsed gives nullptr with `error` set and is tried
/// again next time.
template <class T>
std::shared_ptr<const T> LoadParsedOnce(const std::string& path, std::string* error) {
    static std::map<std::string, std::shared_ptr<const T>> cache;
    if (auto it = cache.find(path); it != cache.end()) {
        if (error) error->clear();
        return it->second;
    }
    auto text = ReadFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return nullptr;
    }
    std::shared_ptr<const T> parsed = T::Parse(*text, error, path);
    if (parsed) cache[path] = parsed;
    return parsed;
}

}  // namespace engine
