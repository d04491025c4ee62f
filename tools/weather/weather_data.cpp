/*
 * Turns the JSON replies of the location and forecast services into plain structs and temperatures
 * into display text. Both Parse methods go through Guard, which accepts only a JSON object, and
 * then read each field with small helpers that check type and range. A missing required field
 * gives nullopt and, if the caller passed one, an error text; optional texts fall back to empty.
 * Temperatures stay in °F and are converted only when shown.
 */
#include "tools/weather/weather_data.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Accepts a JSON number or a text that is a number from end to end: "48.85" passes, "48.85N" does
// not, because strtod stops before the last character. The limit itself is allowed, so 90 is a
// valid latitude and 90.1 is not.
std::optional<double> Coordinate(const json& j, const char* key, double limit) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    double v = 0;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s.empty() || s.size() > 32) return std::nullopt;
        char* end = nullptr;
        v = std::strtod(s.c_str(), &end);
        if (end != s.c_str() + s.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // strtod also reads "nan" and "inf", and a NaN would pass the range comparison, so finiteness
    // is tested separately.
    if (!std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

std::optional<float> Number(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // The bound also keeps the later casts to int in TemperatureText within range.
    if (!std::isfinite(v) || std::fabs(v) > 1000) return std::nullopt;
    return static_cast<float>(v);
}

bool IconCode(const std::string& s) {
    // "10d" passes; "1d" and "10x" do not. The cast is needed because isdigit is undefined for
    // negative char values.
    return s.size() == 3 && std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::isdigit(static_cast<unsigned char>(s[1])) && (s[2] == 'd' || s[2] == 'n');
}

std::vector<WeatherDesc> Descs(const json& j) {
    std::vector<WeatherDesc> out;
    auto it = j.find("weather");
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& w : *it) {
        if (!w.is_object()) continue;
        WeatherDesc d{Str(w, "description"), Str(w, "icon")};
        // A bad icon code costs only the icon; the description is still kept.
        if (!IconCode(d.icon)) d.icon.clear();
        out.push_back(std::move(d));
    }
    return out;
}

template <class F>
auto Guard(const std::string& text, std::string* error, F&& f) -> decltype(f(json())) {
    // With exceptions switched off, broken text yields a discarded value, which is tested next.
    // The return type is taken from `f`, which must therefore return an optional.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    return f(j);
}
}  // namespace

std::optional<LatLong> LatLong::Parse(const std::string& text, std::string* error) {
    return Guard(text, error, [&](const json& j) -> std::optional<LatLong> {
        LatLong l;
        l.ip = Str(j, "ip");
        l.version = Str(j, "version");
        l.region = Str(j, "region");
        auto lat = Coordinate(j, "latitude", 90);
        auto lon = Coordinate(j, "longitude", 180);
        if (!lat || !lon) {
            if (error) *error = "no readable latitude and longitude";
            return std::nullopt;
        }
        l.latitude = *lat;
        l.longitude = *lon;
        return l;
    });
}

std::optional<WeatherDatas> WeatherDatas::Parse(const std::string& text, std::string* error) {
    return Guard(text, error, [&](const json& j) -> std::optional<WeatherDatas> {
        WeatherDatas w;
        auto daily = j.find("daily");
        auto current = j.find("current");
        if (daily == j.end() || !daily->is_array() || current == j.end() || !current->is_object()) {
            if (error) *error = "no daily list or current conditions";
            return std::nullopt;
        }
        for (const auto& d : *daily) {
            // An unreadable day is left out instead of failing the whole reply.
            if (!d.is_object()) continue;
            auto dt = d.find("dt");
            auto temp = d.find("temp");
            if (dt == d.end() || !dt->is_number_integer() || temp == d.end() || !temp->is_object())
                continue;
            auto mn = Number(*temp, "min"), mx = Number(*temp, "max");
            const long long t = dt->get<long long>();
            // The upper bound is there because dt is stored as an int.
            if (!mn || !mx || t < 0 || t > INT32_MAX) continue;
            w.daily.push_back({static_cast<int>(t), {*mn, *mx}, Descs(d)});
        }
        auto cur = Number(*current, "temp");
        w.current.weather = Descs(*current);
        // A successful parse therefore promises at least one day and one current description.
        // WeatherUI::Render relies on this when it takes element 0 of both unchecked.
        if (w.daily.empty() || !cur || w.current.weather.empty()) {
            if (error) *error = "no today or no current conditions";
            return std::nullopt;
        }
        w.current.temp = *cur;
        return w;
    });
}

// The cast drops the fraction in both units: 75.9 °F shows 75, and 20 °F is about -6.67 °C and
// shows -6, not -7.
std::string TemperatureText(float f, bool isC) {
    if (!isC) return std::to_string(static_cast<int>(f)) + "\u2109";
    const float c = (f - 32.0f) / 1.8f;
    return std::to_string(static_cast<int>(c)) + "\u2103";
}

std::string WeatherTemp::GetMax(bool isC) const {
    return TemperatureText(max, isC);
}
std::string WeatherTemp::GetMin(bool isC) const {
    return TemperatureText(min, isC);
}
std::string WeatherCurrent::GetCur(bool isC) const {
    return TemperatureText(temp, isC);
}
