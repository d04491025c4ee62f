#pragma once
// The weather panel: the location from an IP-geolocation service, then the
// forecast, fetched at most once every 30 minutes; the current conditions,
// today's high and low and five day rows, in °F or °C by the user's choice.
// The service key is a setting and never logged (the forecast URL is not logged).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "tools/weather/weather_data.h"

namespace engine {
class HttpRequest;
}

class WeatherUI : public BaseInstance<WeatherUI> {
  public:
    static void RegisterTemplates();

    // Settings (a deployment's; the programs may change them before start).
    static constexpr const char* kDefaultGeoBase = "https://geo.norra-app.example";
    static constexpr const char* kDefaultForecastBase = "https://weather.norra-app.example";
    static constexpr const char* kDefaultIconBase = "https://weather.norra-app.example";
    static inline std::string geoBaseUrl = kDefaultGeoBase;
    static inline std::string forecastBaseUrl = kDefaultForecastBase;
    static inline std::string iconBaseUrl = kDefaultIconBase;
    static constexpr const char* kDefaultApiKey = "00000000000000000000000000000000";
    static inline std::string apiKey = kDefaultApiKey;

    struct Row {
        bool active = false;
        std::string day, desc, max;
        std::string iconUrl;  // "" when the reply had no icon code
    };

    bool ChangeLanguageByPlayer = false;
    bool isCelsius = false;
    bool shown = false;
    bool loading = false;
    std::string city, desc, cur, max;
    std::vector<Row> items = std::vector<Row>(6);
    std::optional<WeatherDatas> forecast;

    void Show();
    void OnClickHide();
    void OnClickCF();
    void GetWeatherStart(float wait);
    void GetLatLong();
    void GetWeather(const LatLong& latLong);
    /// Requests in flight.
    bool Busy() const { return locationRequest_ || forecastRequest_ || waitTimer_ >= 0; }

  protected:
    void OnInit() override;
    void Update() override;

  private:
    void Render();
    static inline const bool kReset_ = (engine::StaticResets::Add([] {
                                            geoBaseUrl = kDefaultGeoBase;
                                            forecastBaseUrl = kDefaultForecastBase;
                                            iconBaseUrl = kDefaultIconBase;
                                            apiKey = kDefaultApiKey;
                                        }),
                                        true);
    std::shared_ptr<engine::HttpRequest> locationRequest_, forecastRequest_;
    float waitTimer_ = -1;
};
