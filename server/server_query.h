#pragma once
// Reading a request's raw query strictly: "key=value" pairs joined by "&", each
// percent-decoded (UTF-8). A pair without "=", a bad "%" escape, an empty or
// repeated key, or a decoded text that is not UTF-8 makes the query malformed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

using Query = std::vector<std::pair<std::string, std::string>>;

/// The pairs of `raw` (the part after "?") in order, or nullopt with `error`.
std::optional<Query> ParseQuery(const std::string& raw, std::string* error);
/// Decodes "%XX" escapes ("+" stays "+"); nullopt on a bad escape.
std::optional<std::string> PercentDecode(const std::string& text);
bool IsUtf8(const std::string& text);

}  // namespace server
