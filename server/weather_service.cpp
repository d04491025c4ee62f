#include "server/weather_service.h"

#include <cmath>
#include <cstdlib>

namespace server {
namespace {
struct City {
    const char* region;
    double lat, lon;
    float baseF;  // a typical high, °F
    const char* descs[3];
    const char* icons[3];
};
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
    if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > limit)
        return std::nullopt;
    return v;
}
}  // namespace

nlohmann::json LocationReply() {
    const City& c = kCities[0];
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
        const double d = (c.lat - *la) * (c.lat - *la) + (c.lon - *lo) * (c.lon - *lo);
        if (d < bestD) bestD = d, best = &c;
    }
    auto temp = [&](float f) {
        return units == "imperial" ? f : std::round((f - 32) / 1.8f * 10) / 10;
    };
    const long long noon = static_cast<long long>(now) / 86400 * 86400 + 43200;
    nlohmann::json daily = nlohmann::json::array();
    for (int i = 0; i < 7; ++i) {
        const float high = best->baseF + static_cast<float>((i * 3) % 7);
        daily.push_back(
            {{"dt", noon + i * 86400LL},
             {"temp", {{"min", temp(high - 14)}, {"max", temp(high)}}},
             {"weather", {{{"description", best->descs[i % 3]}, {"icon", best->icons[i % 3]}}}}});
    }
    return nlohmann::json{
        {"lat", *la},
        {"lon", *lo},
        {"current",
         {{"dt", static_cast<long long>(now)},
          {"temp", temp(best->baseF - 5)},
          {"weather", {{{"description", best->descs[0]}, {"icon", best->icons[0]}}}}}},
        {"daily", daily}};
}
}  // namespace server
