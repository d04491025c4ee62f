#include "tools/weather/weather_ui.h"

#include "framework/core/mlog.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/network/http.h"

namespace {
constexpr const char* kNextKey = "NextGetWeatherTime";

std::string TrimNumber(double v) {
    std::string s = std::to_string(v);  // fixed, six decimals: never an exponent
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void WeatherUI::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"WeatherUI", [](engine::Object& root) { root.AddComponent<WeatherUI>(); }});
}

void WeatherUI::OnInit() {
    isCelsius = DataUtil::GetBoolOrDefault("WeatherIsC", false);
    // Each run fetches at its first opening.
    DataUtil::SetString(kNextKey, TimeUtil::Now().ToText());
}

void WeatherUI::Show() {
    shown = true;
    GetWeatherStart(0.5f);
}

void WeatherUI::OnClickHide() {
    shown = false;
}

void WeatherUI::OnClickCF() {
    isCelsius = !isCelsius;
    DataUtil::SetBool("WeatherIsC", isCelsius);
    if (!forecast)
        GetWeatherStart(0);
    else
        Render();
}

void WeatherUI::GetWeatherStart(float wait) {
    // Stops what is in flight first.
    locationRequest_.reset();
    forecastRequest_.reset();
    waitTimer_ = -1;
    if (wait <= 0)
        GetLatLong();
    else
        waitTimer_ = wait;
}

void WeatherUI::GetLatLong() {
    auto next = engine::DateTime::Parse(DataUtil::GetString(kNextKey, ""));
    if (!next) {
        // Missing or unreadable: now.
        next = TimeUtil::Now();
        DataUtil::SetString(kNextKey, next->ToText());
    }
    // A next time more than 30 minutes ahead is left from a clock since set back.
    const engine::DateTime now = TimeUtil::Now();
    if (*next > now && *next <= now.AddMinutes(30) && !ChangeLanguageByPlayer) return;
    ChangeLanguageByPlayer = false;
    locationRequest_ = engine::Http::Get(geoBaseUrl + "/json/");
    loading = true;
}

void WeatherUI::GetWeather(const LatLong& l) {
    const std::string lang =
        LanguageManager::IsInit() ? LanguageManager::Instance()->GetWeatherLanguage() : "en";
    forecastRequest_ = engine::Http::Get(forecastBaseUrl + "/data/2.5/onecall",
                                         {{"exclude", "hourly,minutely,alerts"},
                                          {"lat", TrimNumber(l.latitude)},
                                          {"lon", TrimNumber(l.longitude)},
                                          {"units", "imperial"},
                                          {"lang", lang},
                                          {"appid", apiKey}});
}

void WeatherUI::Update() {
    if (waitTimer_ >= 0) {
        waitTimer_ -= runtime().time().deltaTime;
        if (waitTimer_ < 0) GetLatLong();
    }
    if (locationRequest_ && locationRequest_->isDone) {
        auto r = std::move(locationRequest_);
        std::string why;
        auto l = r->ok() ? LatLong::Parse(r->text(), &why) : std::nullopt;
        if (l) {
            city = l->region;
            MLog::Log("Weather latLong:" + TrimNumber(l->latitude) + " " +
                      TrimNumber(l->longitude));
            GetWeather(*l);
        } else {
            MLog::Warn("Weather: the location failed (" +
                       (r->ok()            ? why
                        : r->error.empty() ? "status " + std::to_string(r->responseCode)
                                           : r->error) +
                       ")");
        }
    }
    if (forecastRequest_ && forecastRequest_->isDone) {
        auto r = std::move(forecastRequest_);
        loading = false;
        std::string why;
        auto w = r->ok() ? WeatherDatas::Parse(r->text(), &why) : std::nullopt;
        if (w) {
            forecast = std::move(w);
            MLog::Log("Weather 加载天气完成");
            Render();
            DataUtil::SetString(kNextKey, TimeUtil::Now().AddMinutes(30).ToText());
        } else {
            MLog::Warn("Weather: the forecast failed (" +
                       (r->ok() ? why : "status " + std::to_string(r->responseCode)) + ")");
        }
    }
}

void WeatherUI::Render() {
    if (!forecast) return;
    const WeatherDatas& f = *forecast;
    for (size_t i = 0; i + 1 < items.size() && i < 5; ++i) {
        Row& row = items[i];
        if (i + 1 >= f.daily.size()) {
            row.active = false;
            continue;
        }
        const WeatherData& d = f.daily[i + 1];
        const engine::DateTime day = TimeUtil::GetSpanTime(d.dt);
        row.active = true;
        row.day = std::to_string(day.Day()) + "/" + std::to_string(day.Month());
        row.desc = d.weather.empty() ? "" : d.weather[0].description;
        row.max = d.temp.GetMax(isCelsius) + "~" + d.temp.GetMin(isCelsius);
        row.iconUrl = d.weather.empty() || d.weather[0].icon.empty()
                          ? ""
                          : iconBaseUrl + "/img/wn/" + d.weather[0].icon + "@2x.png";
    }
    max = f.daily[0].temp.GetMax(isCelsius) + "~" + f.daily[0].temp.GetMin(isCelsius);
    desc = f.current.weather[0].description;
    cur = f.current.GetCur(isCelsius);
}
