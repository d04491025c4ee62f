#pragma once
// The location and forecast services' replies, from a few authored cities.
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server {
/// The first city, as the location service answers for the caller's address.
nlohmann::json LocationReply();
/// Current conditions and seven days from `now` for the city nearest to lat/lon
/// (decimal texts), in °F for "imperial", else °C; none when lat/lon are not numbers
/// in range.
std::optional<nlohmann::json> ForecastReply(const std::string& lat, const std::string& lon,
                                            const std::string& units, std::time_t now);
/// The day icons' picture (one small PNG for every icon code).
const std::string& IconPicture();
}  // namespace server
