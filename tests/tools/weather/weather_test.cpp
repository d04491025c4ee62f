// The weather panel: strict reading of the two replies, the temperature texts,
// the 30-minute cache and the failure states.
#include <gtest/gtest.h>

#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/rendering/texture.h"
#include "tools/weather/weather_ui.h"

namespace {
using engine::DateTime;

// Checks the weather code in two layers: first the pure functions that turn replies into data and
// degrees into text, then the whole panel against a fake HTTP client. Forecast and Picture build
// the replies. The panel's routes return the fixture's location, forecast and icon at the moment
// of the request, so a test changes the server by assigning one of them before Open. Open then
// runs frames until the panel is idle and its animation has had time to end. Moving the clock or
// setting ChangeLanguageByPlayer gets past the cache.
TEST(WeatherData, TemperatureTexts) {
    struct Case {
        float f;
        bool c;
        const char* want;
    };
    // The value is converted first and then cut toward zero. 31 gives -0.56 and shows as 0 without
    // a minus sign; -3.7 shows as -3, where rounding down would give -4. 33.8f is stored slightly
    // below 33.8, so it gives just under 1 and shows 0.
    const Case cases[] = {{50, false, "50\u2109"},   {50, true, "10\u2103"},
                          {31, true, "0\u2103"},     {-40, true, "-40\u2103"},
                          {212, true, "100\u2103"},  {33.8f, true, "0\u2103"},
                          {-3.7f, false, "-3\u2109"}};
    for (const auto& c : cases) EXPECT_EQ(TemperatureText(c.f, c.c), c.want) << c.f;
}

TEST(WeatherData, LocationNeedsNumericCoordinates) {
    struct Case {
        const char* json;
        bool ok;
    };
    // Coordinates may be strings or numbers, but the whole string must be a number: text after it
    // would otherwise end up in the forecast's query. 91 is beyond the highest latitude, 90, and
    // "nan" is accepted by common number readers, so both need a check of their own. A missing
    // region is not what fails the third row.
    const Case cases[] = {
        {R"({"region":"Lyon","latitude":"45.76","longitude":"4.83"})", true},
        {R"({"region":"Lyon","latitude":45.76,"longitude":4.83})", true},
        {R"({"latitude":"45.76&appid=x","longitude":"4.83"})", false},
        {R"({"latitude":"91","longitude":"4.83"})", false},
        {R"({"latitude":"nan","longitude":"4.83"})", false},
        {R"({"region":"Lyon"})", false},
        {R"([1,2])", false},
        {"{\"latitude\":", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LatLong::Parse(c.json).has_value(), c.ok) << c.json;
}

TEST(WeatherData, ForecastNeedsTodayAndCurrentConditions) {
    // Current conditions are present, but without a daily entry there is no today.
    EXPECT_FALSE(WeatherDatas::Parse(R"({"daily":[],"current":{"temp":50,"weather":[{}]}})"));
    // Here today is present and the list of current conditions is empty.
    EXPECT_FALSE(WeatherDatas::Parse(
        R"({"daily":[{"dt":1,"temp":{"min":1,"max":2}}],"current":{"temp":50,"weather":[]}})"));
    auto w = WeatherDatas::Parse(
        R"({"daily":[{"dt":1,"temp":{"min":1,"max":2},"weather":[{"description":"sun","icon":"../x"}]}],
            "current":{"temp":50,"weather":[{"description":"clear","icon":"01d"}]}})");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->daily[0].weather[0].icon, "");  // not an icon code: no download
    EXPECT_EQ(w->current.weather[0].icon, "01d");
}

std::string Forecast(int days) {
    std::string daily;
    // Runs to days inclusive: entry 0 is today, so Forecast(5) has six entries with highs from 60
    // to 65. Noon UTC keeps the local date the same from 12 hours behind UTC to 11 hours ahead.
    for (int i = 0; i <= days; ++i) {
        // 2025-03-12 12:00 UTC plus i days.
        daily += (i ? "," : "") + std::string(R"({"dt":)") +
                 std::to_string(1741780800 + i * 86400) + R"(,"temp":{"min":41,"max":)" +
                 std::to_string(60 + i) + R"(},"weather":[{"description":"day )" +
                 std::to_string(i) + R"(","icon":"10d"}]})";
    }
    return R"({"daily":[)" + daily +
           R"(],"current":{"temp":50.5,"weather":[{"description":"light rain","icon":"10d"}]}})";
}

// Encodes a real PNG, so the panel's decoding runs too; the width later identifies the picture.
std::string Picture(int width, int height) {
    engine::Texture2D t(width, height);
    t.SetPixels(std::vector<engine::Color32>(static_cast<size_t>(width * height),
                                             engine::Color32{10, 20, 200, 255}));
    return t.EncodeToPNG();
}

class WeatherPanel : public ::testing::Test {
  protected:
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(DateTime::Make(2025, 3, 12, 8, 0, 0));
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
    engine::HttpOutcome location = engine::HttpOutcome::Reply(
        200, R"({"region":"Lyon","latitude":"45.76","longitude":"4.83"})");
    engine::HttpOutcome forecast = engine::HttpOutcome::Reply(200, Forecast(5));
    engine::HttpOutcome icon = engine::HttpOutcome::Reply(200, Picture(3, 2));
    engine::LogCapture log;
    WeatherUI* w = nullptr;

    void SetUp() override {
        engine::Runtime::Options o;
        o.clock = clock;
        rt = std::make_unique<engine::Runtime>(o);
        MLog::SetLogger(true, true, true);
        // The lambda reads the member when a request comes in, not now, which is why a later
        // assignment changes the reply.
        http->RoutePrefix("https://geo.test/json/",
                          [this](const engine::HttpRequest&) { return location; });
        http->RoutePrefix("https://weather.test/data/2.5/onecall",
                          [this](const engine::HttpRequest&) { return forecast; });
        engine::Http::SetClient(http);
        WeatherUI::geoBaseUrl = "https://geo.test";
        WeatherUI::forecastBaseUrl = "https://weather.test";
        WeatherUI::apiKey = "0123456789abcdef0123456789abcdef";
        WeatherUI::iconBaseUrl = "https://icons.test";
        http->RoutePrefix("https://icons.test/img/wn/",
                          [this](const engine::HttpRequest&) { return icon; });
        WeatherUI::RegisterTemplates();
        w = rt->Instantiate("WeatherUI")->GetComponent<WeatherUI>();
        w->OnCreate();
    }
    void Open() {
        w->Show();
        // Runs at least 40 frames even when nothing is fetched, and up to 60 while the panel is
        // busy, so a request that never ends cannot hang the test.
        for (int i = 0; i < 60 && (w->Busy() || i < 40); ++i) rt->Step(1.0f / 60);
    }
};

TEST_F(WeatherPanel, ShowsTheForecastAndFetchesAgainOnlyAfterHalfAnHour) {
    Open();
    EXPECT_EQ(w->city, "Lyon");
    EXPECT_EQ(w->desc, "light rain");
    EXPECT_EQ(w->cur, "50\u2109");
    // The high comes first, then the low, both from entry 0.
    EXPECT_EQ(w->max, "60\u2109~41\u2109");
    EXPECT_TRUE(w->items[0].active);
    // The rows start with tomorrow: row 0 is entry 1, 13 March, and row 4 is entry 5 with its high
    // of 65.
    EXPECT_EQ(w->items[0].day, "13/3");
    EXPECT_EQ(w->items[4].max, "65\u2109~41\u2109");
    EXPECT_EQ(w->items[0].iconUrl, *WeatherUI::iconBaseUrl + "/img/wn/10d@2x.png");
    // Five days ahead fill rows 0 to 4, so the sixth stays off.
    EXPECT_FALSE(w->items[5].active);
    ASSERT_EQ(http->Count("/data/2.5/onecall"), 1u);
    std::string url;
    for (const auto& r : http->requests())
        if (r->url.find("/data/2.5/onecall") != std::string::npos) url = r->url;
    EXPECT_NE(url.find("exclude=hourly%2Cminutely%2Calerts&lat=45.76&lon=4.83&units=imperial"),
              std::string::npos)
        << url;
    // Half of the key is searched for, so a shortened key in the log would be found as well.
    EXPECT_FALSE(log.Contains("0123456789abcdef"));
    EXPECT_TRUE(log.Contains("Weather 加载天气完成"));

    clock->Set(DateTime::Make(2025, 3, 12, 8, 29, 0));
    Open();
    // A fetch begins with the location, so this count shows whether one started. After 29 minutes
    // the cache still holds; after 31 it does not.
    EXPECT_EQ(http->Count("/json/"), 1u);
    clock->Set(DateTime::Make(2025, 3, 12, 8, 31, 0));
    Open();
    EXPECT_EQ(http->Count("/json/"), 2u);
}

TEST_F(WeatherPanel, FourDaysAheadShowFourRowsAndCelsiusReRenders) {
    // Four days ahead are entries 1 to 4, which fill rows 0 to 3.
    forecast = engine::HttpOutcome::Reply(200, Forecast(4));
    Open();
    EXPECT_TRUE(w->items[3].active);
    EXPECT_FALSE(w->items[4].active);
    w->OnClickCF();
    // 50.5 degrees Fahrenheit are 10.27 Celsius, cut to 10.
    EXPECT_EQ(w->cur, "10\u2103");
    EXPECT_EQ(http->Count("/json/"), 1u);
    EXPECT_TRUE(DataUtil::GetBoolOrDefault("WeatherIsC", false));
}

TEST_F(WeatherPanel, FailuresLeaveThePanelAsItWas) {
    Open();
    ASSERT_EQ(w->desc, "light rain");
    struct Case {
        const char* what;
        engine::HttpOutcome location, forecast;
        bool loading;
    };
    // The rows copy the good location and forecast now, before the loop overwrites these members,
    // so each row has exactly one bad reply.
    const Case cases[] = {
        {"location refused", engine::HttpOutcome::Reply(500, "oops"), forecast, true},
        {"location malformed", engine::HttpOutcome::Reply(200, "{\"latitude\":"), forecast, true},
        {"wrong key", location,
         engine::HttpOutcome::Reply(401, R"({"cod":401,"message":"Invalid API key."})"), false},
        {"forecast malformed", location, engine::HttpOutcome::Reply(200, R"({"daily":[]})"), false},
    };
    for (const auto& c : cases) {
        location = c.location;
        forecast = c.forecast;
        // Set in every round because the clock stands still and the cache from the first Open
        // would answer.
        w->ChangeLanguageByPlayer = true;  // past the cache
        Open();
        EXPECT_EQ(w->desc, "light rain") << c.what;
        EXPECT_EQ(w->city, "Lyon") << c.what;
        // A failure at the location leaves the panel loading; one at the forecast ends the
        // loading.
        EXPECT_EQ(w->loading, c.loading) << c.what;
    }
}

TEST_F(WeatherPanel, TheWidgetsShowTheForecastTheDayIconsAndTheLoadingMark) {
    ASSERT_FALSE(w->root->activeSelf());
    ASSERT_EQ(w->rows.size(), 6u);
    Open();
    EXPECT_TRUE(w->root->activeSelf());
    EXPECT_EQ(w->cityText->text, "Lyon");
    EXPECT_EQ(w->curText->text, "50\u2109");
    EXPECT_EQ(w->maxText->text, "60\u2109~41\u2109");
    EXPECT_TRUE(w->fBtn->activeSelf());
    EXPECT_FALSE(w->cBtn->activeSelf());
    for (int i = 0; i < 5; ++i) {
        WeatherItem& row = *w->rows[static_cast<size_t>(i)];
        EXPECT_TRUE(row.gameObject().activeSelf()) << i;
        EXPECT_EQ(row.day->text, std::to_string(13 + i) + "/3") << i;
        ASSERT_NE(row.iconImage->sprite, nullptr) << i;
        EXPECT_EQ(row.iconImage->sprite->width, 3) << "the whole picture";
    }
    EXPECT_FALSE(w->rows[5]->gameObject().activeSelf()) << "the sixth row is never used";
    // All five days have the same icon code, yet each row fetches its own picture.
    EXPECT_EQ(http->Count("/img/wn/10d@2x.png"), 5u);

    // The unit switch re-renders without fetching the icons again.
    w->OnClickCF();
    EXPECT_TRUE(w->cBtn->activeSelf());
    EXPECT_EQ(w->curText->text, "10\u2103");
    // Row 0 is tomorrow with 61 and 41, which give 16.1 and exactly 5.
    EXPECT_EQ(w->rows[0]->max->text, "16\u2103~5\u2103");
    // A few frames give an unwanted icon request the chance to start before the count is read.
    for (int i = 0; i < 5; ++i) rt->Step(1.0f / 60);
    EXPECT_EQ(http->Count("/img/wn/"), 5u);

    // A failed icon keeps the picture it had.
    const auto* before = w->rows[0]->iconImage->sprite.get();
    // Forgetting the shown icon makes this row alone ask again, which is why the count below rises
    // from 5 to 6.
    w->rows[0]->iconShown.clear();
    // The status is a success, so the failure comes only from decoding the body.
    icon = engine::HttpOutcome::Reply(200, "not a picture");
    w->ChangeLanguageByPlayer = true;
    Open();
    EXPECT_EQ(http->Count("/img/wn/"), 6u);
    EXPECT_EQ(w->rows[0]->iconImage->sprite.get(), before);
    EXPECT_FALSE(w->loadingMark->activeSelf());
    // A location failure leaves the loading mark showing.
    location = engine::HttpOutcome::Reply(500, "oops");
    w->ChangeLanguageByPlayer = true;
    Open();
    EXPECT_TRUE(w->loadingMark->activeSelf()) << "the location failed: still loading";
    // Still Celsius: the failed fetch resets neither the text nor the unit.
    EXPECT_EQ(w->curText->text, "10\u2103") << "the panel keeps what it showed";

    // Closing scales the panel away, then deactivates it.
    w->OnClickHide();
    // Still active right after the tap, because the closing animation needs the object; 15 frames,
    // a quarter of a second, are enough for it to end.
    EXPECT_TRUE(w->root->activeSelf());
    for (int i = 0; i < 15; ++i) rt->Step(1.0f / 60);
    EXPECT_FALSE(w->root->activeSelf());
}

TEST_F(WeatherPanel, TheKeyMustHaveTheServicesForm) {
    // The form is exactly 32 hexadecimal digits in either case. The others have 31 characters, a
    // "g" at the end, and a valid key followed by more text, which would add a parameter to the
    // request.
    EXPECT_TRUE(WeatherUI::IsApiKey("0123456789abcdefABCDEF0123456789"));
    EXPECT_FALSE(WeatherUI::IsApiKey("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(WeatherUI::IsApiKey("0123456789abcdef0123456789abcdeg"));
    EXPECT_FALSE(WeatherUI::IsApiKey("0123456789abcdef0123456789abcdef&x=1"));
}

}  // namespace
