#pragma once
// MD5 digests as lowercase hexadecimal, the form the bundle version table uses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The MD5 digest of `data` as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view data);
std::string Md5Hex(const std::vector<unsigned char>& data);
/// The digest of a file's bytes; nullopt when the file cannot be read (`error` says why).
std::optional<std::string> Md5HexOfFile(const std::string& path, std::string* error = nullptr);

}  // namespace engine
