/*
 * Answers location, forecast and icon requests from fixed data, without any outside service.
 * ForecastReply checks the coordinates, picks the nearest city in kCities and derives seven days
 * from that city's base temperature. The result depends only on the arguments, so equal calls give
 * equal forecasts.
 */
#include "server/weather_service.h"

#include <cmath>
#include <cstdlib>

namespace server {
namespace {
// descs and icons are parallel: entry k of one belongs to entry k of the other. Entry 0 also
// serves as the current weather.
struct City {
    const char* region;
    double lat, lon;
    float baseF;  // a typical high, °F
    const char* descs[3];
    const char* icons[3];
};
// The order matters: LocationReply serves the first entry.
const City kCities[] = {
    {"Auvergne-Rhone-Alpes",
     45.76,
     4.83,
     61,
     {"light rain", "clear sky", "few clouds"},
     {"10d", "01d", "02d"}},
    {"Ontario", 43.65, -79.38, 48, {"snow", "overcast clouds", "clear sky"}, {"13d", "04d", "01d"}},
    {"New South Wales",
     -33.87,
     151.21,
     77,
     {"clear sky", "scattered clouds", "light rain"},
     {"01d", "03d", "10d"}},
    {"Tokyo", 35.68, 139.69, 58, {"few clouds", "light rain", "clear sky"}, {"02d", "10d", "01d"}},
};

std::optional<double> Decimal(const std::string& s, double limit) {
    if (s.empty() || s.size() > 32) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so comparing end refuses "45x". It also
    // accepts "nan", which would pass the limit test, hence isfinite.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > limit)
        return std::nullopt;
    return v;
}
}  // namespace

nlohmann::json LocationReply() {
    const City& c = kCities[0];
    // to_string makes the coordinates text with six decimals, "45.760000", not JSON numbers.
    return {{"ip", "127.0.0.1"},
            {"version", "IPv4"},
            {"region", c.region},
            {"latitude", std::to_string(c.lat)},
            {"longitude", std::to_string(c.lon)}};
}

std::optional<nlohmann::json> ForecastReply(const std::string& lat, const std::string& lon,
                                            const std::string& units, std::time_t now) {
    auto la = Decimal(lat, 90), lo = Decimal(lon, 180);
    if (!la || !lo) return std::nullopt;
    const City* best = &kCities[0];
    double bestD = 1e18;
    for (const City& c : kCities) {
        // Squared distance in degrees is enough to rank the cities. For 48.85, 2.35 the first
        // entry gives about 9.5 + 6.2 = 15.7 and wins; on a tie the earlier entry stays.
        const double d = (c.lat - *la) * (c.lat - *la) + (c.lon - *lo) * (c.lon - *lo);
        if (d < bestD) bestD = d, best = &c;
    }
    // The table is in °F; any units other than "imperial" give °C to a tenth: 61 becomes 29 / 1.8
    // = 16.11, then 16.1.
    auto temp = [&](float f) {
        return units == "imperial" ? f : std::round((f - 32) / 1.8f * 10) / 10;
    };
    // Integer division drops the time of day, giving noon UTC: 100000 becomes 86400 + 43200 =
    // 129600.
    const long long noon = static_cast<long long>(now) / 86400 * 86400 + 43200;
    nlohmann::json daily = nlohmann::json::array();
    for (int i = 0; i < 7; ++i) {
        // Over the seven days the offsets are 0, 3, 6, 2, 5, 1, 4, so the highs vary without
        // randomness.
        const float high = best->baseF + static_cast<float>((i * 3) % 7);
        daily.push_back(
            {{"dt", noon + i * 86400LL},
             {"temp", {{"min", temp(high - 14)}, {"max", temp(high)}}},
             {"weather", {{{"description", best->descs[i % 3]}, {"icon", best->icons[i % 3]}}}}});
    }
    // lat and lon repeat the request's values, not the chosen city's.
    return nlohmann::json{
        {"lat", *la},
        {"lon", *lo},
        {"current",
         {{"dt", static_cast<long long>(now)},
          {"temp", temp(best->baseF - 5)},
          {"weather", {{{"description", best->descs[0]}, {"icon", best->icons[0]}}}}}},
        {"daily", daily}};
}

// The length is passed explicitly because the data holds zero bytes, at the first of which a plain
// literal would end. The string is built once, so the returned reference stays valid.
const std::string& IconPicture() {
    // A 4 x 4 blue square, PNG (RGBA, deflated).
    static const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04"
        "\x00\x00\x00\x04\x08\x06\x00\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x12\x49\x44\x41"
        "\x54\x78\x9c\x63\x70\x6b\x3a\xf1\x1f\x19\x33\x90\x2e\x00\x00\x5c\xe7\x28\xf1\xe7"
        "\xf1\x2c\xc5\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        75);
    return png;
}
}  // namespace server
