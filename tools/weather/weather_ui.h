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
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/ui/widgets.h"
#include "tools/weather/weather_data.h"

namespace engine {
class HttpRequest;
}

/// One day row of the panel: its texts and its icon, downloaded from the
/// forecast service.
class WeatherItem : public engine::Component {
  public:
    engine::Handle<engine::Text> day, desc, min, max;
    engine::Handle<engine::Image> iconImage;
    /// The icon shown now, by its address ("" before the first).
    std::string iconShown;

    /// Shows the texts and starts the icon's download (none without an address).
    void SetData(const std::string& dayText, const std::string& descText,
                 const std::string& maxText, const std::string& iconUrl);
    bool iconLoading() const { return iconRequest_ != nullptr; }

  protected:
    void Update() override;

  private:
    std::shared_ptr<engine::HttpRequest> iconRequest_;
    std::string iconUrl_;
};

class WeatherUI : public BaseInstance<WeatherUI> {
  public:
    static void RegisterTemplates();

    // Settings (a deployment's; the programs may change them before start).
    static constexpr const char* kDefaultGeoBase = "https://geo.norra-app.example";
    static constexpr const char* kDefaultForecastBase = "https://weather.norra-app.example";
    static constexpr const char* kDefaultIconBase = "https://weather.norra-app.example";
    static inline engine::PerRuntime<std::string> geoBaseUrl = kDefaultGeoBase;
    static inline engine::PerRuntime<std::string> forecastBaseUrl = kDefaultForecastBase;
    static inline engine::PerRuntime<std::string> iconBaseUrl = kDefaultIconBase;
    static constexpr const char* kDefaultApiKey = "00000000000000000000000000000000";
    static inline engine::PerRuntime<std::string> apiKey = kDefaultApiKey;
    /// The service's key form: 32 hexadecimal characters.
    static bool IsApiKey(const std::string& key);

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

    // The panel's widgets (built by the template; absent ones are skipped).
    engine::Handle<engine::Object> root, uiRoot, loadingMark, cBtn, fBtn, closeBtn;
    engine::Handle<engine::Text> cityText, descText, curText, maxText;
    /// The six day rows, under the rows' parent.
    std::vector<engine::Handle<WeatherItem>> rows;

    void Show();
    void OnClickHide();
    void OnClickCF();
    void GetWeatherStart(float wait);
    void GetLatLong();
    void GetWeather(const LatLong& latLong);
    /// Requests in flight.
    bool Busy() const;

  protected:
    void OnInit() override;
    void Update() override;

  private:
    void Render();
    /// Puts the model's texts, rows and marks on the widgets.
    void ShowOnWidgets();
    engine::Tween scaleTween_;
    std::shared_ptr<engine::HttpRequest> locationRequest_, forecastRequest_;
    float waitTimer_ = -1;
};
