// The location, forecast and icon services' routes over their replies
// (weather_service.h).
#include <ctime>
#include <string>

#include "server/routes.h"
#include "server/weather_service.h"

namespace server {

void AddWeatherRoutes(Routes& r, const std::string& weatherKey) {
    // The location and forecast services, from a few authored cities. The forecast
    // checks its key as the real service does: a wrong key gets 401 and its error.
    r.Add("/json/", false,
          [weatherKey](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({});
              Reply(res, server::LocationReply());
          });
    r.Add(
        "/data/2.5/onecall", false,
        [weatherKey](const Args& a, const httplib::Request&, httplib::Response& res) {
            a.Only({"exclude", "lat", "lon", "units", "lang", "appid"});
            if (a["appid"] != weatherKey) {
                res.status = 401;
                return Reply(res, json{{"cod", 401},
                                       {"message",
                                        "Invalid API key. Please see "
                                        "https://openweathermap.org/faq#error401 "
                                        "for more info."}});
            }
            auto forecast =
                server::ForecastReply(a["lat"], a["lon"], a["units"], std::time(nullptr));
            if (!forecast) {
                res.status = 400;
                return Reply(res, json{{"cod", "400"}, {"message", "wrong latitude or longitude"}});
            }
            Reply(res, *forecast);
        });

    // The day icons, by the forecast's icon codes (two digits, day or night).
    r.Add("/img/wn/[0-9]{2}[dn]@2x\\.png", false,
          [weatherKey](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({});
              res.set_content(server::IconPicture(), "image/png");
          });
}

}  // namespace server
