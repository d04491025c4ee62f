#pragma once
// The replies of the location and forecast services, read strictly: a reply that
// is not the expected shape reads as nothing, so the panel keeps what it shows.
#include <optional>
#include <string>
#include <vector>

struct LatLong {
    std::string ip, version, region;
    /// Read as numbers (text or JSON numbers), in range, so that nothing else
    /// reaches the forecast query.
    double latitude = 0;
    double longitude = 0;
    static std::optional<LatLong> Parse(const std::string& json, std::string* error = nullptr);
};

struct WeatherDesc {
    std::string description;
    std::string icon;  // the service's code: two digits and "d" or "n"; else ""
};
struct WeatherTemp {
    float min = 0, max = 0;  // °F
    std::string GetMax(bool isC) const;
    std::string GetMin(bool isC) const;
};
struct WeatherData {
    int dt = 0;  // Unix seconds
    WeatherTemp temp;
    std::vector<WeatherDesc> weather;
};
struct WeatherCurrent {
    float temp = 0;
    std::vector<WeatherDesc> weather;
    std::string GetCur(bool isC) const;
};
struct WeatherDatas {
    std::vector<WeatherData> daily;
    WeatherCurrent current;
    /// Needs today's entry in `daily` and a current description.
    static std::optional<WeatherDatas> Parse(const std::string& json, std::string* error = nullptr);
};

/// °F as shown: truncated toward zero, "℉"; or in °C ((f − 32) / 1.8 in single
/// precision, truncated), "℃".
std::string TemperatureText(float fahrenheit, bool isC);
