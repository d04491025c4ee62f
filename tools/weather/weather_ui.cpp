/*
 * Runs the weather panel: it fetches the location, then the forecast for it, and shows today with
 * the days that follow. Show starts a short wait; Update counts it down and moves the chain on as
 * each request finishes, and Render turns the parsed forecast into texts and icon addresses. The
 * stored next time limits how often a new fetch starts. ShowOnWidgets copies the state to the
 * widgets, and each WeatherItem loads its own icon.
 */
#include "tools/weather/weather_ui.h"

#include <algorithm>

#include "framework/core/mlog.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/network/http.h"
#include "platform/engine/rendering/texture.h"

namespace {
constexpr const char* kNextKey = "NextGetWeatherTime";

// Shortens a coordinate for the query: 48.850000 becomes "48.85" and 120.000000 becomes "120".
// Zeros go first and the point last, so the zeros of a whole number such as 120 stay.
std::string TrimNumber(double v) {
    std::string s = std::to_string(v);  // fixed, six decimals: never an exponent
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void WeatherUI::RegisterTemplates() {
    using namespace engine;
    TemplateRegistry::Register(
        {"WeatherUI", [](Object& o) {
             // Its own canvas over the screens, so a finger reaches its buttons.
             o.AddComponent<Canvas>()->sortingOrder = 10;
             auto* w = o.AddComponent<WeatherUI>();
             // The component sits on the outer object and only this child is switched off, so
             // hiding the panel does not switch off the object that runs Update.
             Object& root = ui::Node(o, "root", {1080, 2400});
             root.SetActive(false);
             w->root = Handle<Object>(&root);
             Object& panel = ui::Node(root, "uiRoot", {900, 1300});
             w->uiRoot = Handle<Object>(&panel);
             w->cityText = Handle<Text>(&ui::AddText(panel, "city", "", 40));
             w->descText = Handle<Text>(&ui::AddText(panel, "desc", "", 32));
             w->curText = Handle<Text>(&ui::AddText(panel, "cur", "", 96));
             w->maxText = Handle<Text>(&ui::AddText(panel, "max", "", 32));
             Button& c = ui::AddButton(panel, "cBtn", {100, 80});
             // Both unit buttons call the same toggle. ShowOnWidgets shows just the one for the
             // current unit.
             c.onClick.Bind<&WeatherUI::OnClickCF>(w);
             w->cBtn = Handle<Object>(&c.gameObject());
             Button& f = ui::AddButton(panel, "fBtn", {100, 80});
             f.onClick.Bind<&WeatherUI::OnClickCF>(w);
             w->fBtn = Handle<Object>(&f.gameObject());
             Object& content = ui::Node(panel, "content", {860, 900});
             for (int i = 0; i < 6; ++i) {
                 Object& row = ui::Node(content, "day" + std::to_string(i + 1), {860, 150});
                 auto* item = row.AddComponent<WeatherItem>();
                 item->day = Handle<Text>(&ui::AddText(row, "day", "", 32));
                 item->desc = Handle<Text>(&ui::AddText(row, "desc", "", 32));
                 item->min = Handle<Text>(&ui::AddText(row, "min", "", 32));
                 item->max = Handle<Text>(&ui::AddText(row, "max", "", 32));
                 item->iconImage = Handle<Image>(&ui::AddImage(row, "iconImage", {100, 100}));
                 // A row stays hidden until Render has a day for it.
                 row.SetActive(false);
                 w->rows.emplace_back(item);
             }
             Button& close = ui::AddButton(panel, "closeBtn", {80, 80});
             close.onClick.Bind<&WeatherUI::OnClickHide>(w);
             w->closeBtn = Handle<Object>(&close.gameObject());
             Object& loading = ui::Node(panel, "loading", {120, 120});
             loading.SetActive(false);
             w->loadingMark = Handle<Object>(&loading);
         }});
}

void WeatherUI::OnInit() {
    isCelsius = DataUtil::GetBoolOrDefault("WeatherIsC", false);
    // Each run fetches at its first opening.
    DataUtil::SetString(kNextKey, TimeUtil::Now().ToText());
    // Puts the stored unit and the starting texts on the widgets before any forecast exists.
    ShowOnWidgets();
}

bool WeatherUI::IsApiKey(const std::string& key) {
    // Checks only the form, 32 hexadecimal digits in either case; the service is not asked.
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

bool WeatherUI::Busy() const {
    // The wait before a fetch counts as busy too, and so does an icon still loading after the
    // forecast has arrived.
    if (locationRequest_ || forecastRequest_ || waitTimer_ >= 0) return true;
    for (const auto& r : rows)
        if (const WeatherItem* item = r.get(); item && item->iconLoading()) return true;
    return false;
}

void WeatherUI::Show() {
    shown = true;
    if (engine::Object* r = root.get()) r->SetActive(true);
    if (engine::Object* panel = uiRoot.get()) {
        // The running tween may be the closing one, whose completion switches the root off. It has
        // to be stopped first, or a quick reopening could end up hidden.
        scaleTween_.Kill();
        panel->transform().localScale = {0.2f, 0.2f, 0.2f};
        scaleTween_ =
            engine::Tweens::LocalScale(*panel, {1, 1, 1}, 0.2f).SetEase(engine::Ease::InOutSine);
    }
    // The half second lets the opening animation, 0.2 s long, finish before a request starts.
    GetWeatherStart(0.5f);
}

void WeatherUI::OnClickHide() {
    shown = false;
    engine::Object* panel = uiRoot.get();
    if (!panel) {
        if (engine::Object* r = root.get()) r->SetActive(false);
        return;
    }
    scaleTween_.Kill();
    // The callback holds its own copy of the handle and tests it when the tween ends, so it needs
    // nothing from this component. The root is switched off only then, because earlier the
    // shrinking would not be seen.
    engine::Handle<engine::Object> r = root;
    scaleTween_ = engine::Tweens::LocalScale(*panel, {0, 0, 0}, 0.2f)
                      .SetEase(engine::Ease::InOutSine)
                      .OnComplete([r] {
                          if (engine::Object* o = r.get()) o->SetActive(false);
                      });
}

void WeatherUI::OnClickCF() {
    isCelsius = !isCelsius;
    DataUtil::SetBool("WeatherIsC", isCelsius);
    // The forecast is held in °F, so a unit change needs only a new Render. Without a forecast the
    // press serves as a request to fetch at once.
    if (!forecast)
        GetWeatherStart(0);
    else
        Render();
    ShowOnWidgets();
}

void WeatherUI::GetWeatherStart(float wait) {
    // Stops what is in flight first.
    locationRequest_.reset();
    forecastRequest_.reset();
    // A negative timer means that no wait is running; Busy and Update both test for this.
    waitTimer_ = -1;
    if (wait <= 0)
        GetLatLong();
    else
        waitTimer_ = wait;
}

void WeatherUI::GetLatLong() {
    const std::string text = DataUtil::GetString(kNextKey, "");
    auto next = engine::DateTime::Parse(text);
    if (!next) {
        // Missing or unreadable: now.
        if (DataUtil::HasKey(kNextKey))
            MLog::Warn(std::string(kNextKey) + " \"" + text +
                       "\" is not a date-time; it reads as missing");
        // `now` is read again below and is normally not earlier than this value, so the fetch goes
        // ahead.
        next = TimeUtil::Now();
        DataUtil::SetString(kNextKey, next->ToText());
    }
    // A next time more than 30 minutes ahead is left from a clock since set back.
    const engine::DateTime now = TimeUtil::Now();
    // With a next time of 12:30, a call at 12:10 returns without a request and one at 12:31
    // fetches. With the clock set back to 11:00 the next time is 90 minutes ahead, beyond the
    // limit, so it fetches as well. A language change by the player skips the wait once, because
    // the descriptions come in the requested language.
    if (*next > now && *next <= now.AddMinutes(30) && !ChangeLanguageByPlayer) return;
    ChangeLanguageByPlayer = false;
    locationRequest_ = engine::Http::Get(*geoBaseUrl + "/json/");
    loading = true;
}

void WeatherUI::GetWeather(const LatLong& l) {
    // Falls back to English while there is no language manager. The units below must stay
    // imperial, since WeatherTemp and TemperatureText take the values as °F.
    const std::string lang =
        LanguageManager::IsInit() ? LanguageManager::Instance()->GetWeatherLanguage() : "en";
    forecastRequest_ = engine::Http::Get(*forecastBaseUrl + "/data/2.5/onecall",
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
        // Runs once per wait: crossing below zero also marks the timer as idle.
        if (waitTimer_ < 0) GetLatLong();
    }
    if (locationRequest_ && locationRequest_->isDone) {
        // Moving the request out empties the member, so the reply is handled once and GetWeather
        // can fill the next stage in this same Update.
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
        // A failed or unreadable reply leaves the old forecast in place and the next time
        // unchanged. The 30 minutes are counted from a successful reply only, so after a failure
        // the next opening may ask again.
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
    ShowOnWidgets();
}

void WeatherUI::Render() {
    if (!forecast) return;
    const WeatherDatas& f = *forecast;
    // Day 0 is today and belongs to the panel's head, so row i shows daily[i + 1]. With four days
    // in the forecast, rows 0 to 2 are filled and rows 3 and 4 are switched off.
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
        // Despite its name this text holds the whole range, highest first, such as "75℉~60℉".
        row.max = d.temp.GetMax(isCelsius) + "~" + d.temp.GetMin(isCelsius);
        // Without a usable icon code the address stays empty, and SetData then leaves the row's
        // picture alone.
        row.iconUrl = d.weather.empty() || d.weather[0].icon.empty()
                          ? ""
                          : *iconBaseUrl + "/img/wn/" + d.weather[0].icon + "@2x.png";
    }
    // Element 0 needs no test here or in the next line, because WeatherDatas::Parse refuses a
    // reply without a day or a current description.
    max = f.daily[0].temp.GetMax(isCelsius) + "~" + f.daily[0].temp.GetMin(isCelsius);
    desc = f.current.weather[0].description;
    cur = f.current.GetCur(isCelsius);
    for (size_t i = 0; i < rows.size() && i < items.size(); ++i) {
        WeatherItem* item = rows[i].get();
        if (!item) continue;
        item->gameObject().SetActive(items[i].active);
        if (items[i].active)
            item->SetData(items[i].day, items[i].desc, items[i].max, items[i].iconUrl);
    }
    ShowOnWidgets();
}

void WeatherUI::ShowOnWidgets() {
    // Shown every frame, changed about once an hour.
    auto show = [](engine::Handle<engine::Text>& widget, const std::string& text) {
        // A widget that is not there is skipped, so the panel also works with only some of them.
        if (auto* t = widget.get()) t->Set(text);
    };
    show(cityText, city);
    show(descText, desc);
    show(curText, cur);
    show(maxText, max);
    if (engine::Object* c = cBtn.get()) c->SetActive(isCelsius);
    if (engine::Object* f = fBtn.get()) f->SetActive(!isCelsius);
    if (engine::Object* mark = loadingMark.get()) mark->SetActive(loading);
}

// ---- a day row

void WeatherItem::SetData(const std::string& dayText, const std::string& descText,
                          const std::string& maxText, const std::string& iconUrl) {
    if (auto* t = day.get()) t->text = dayText;
    if (auto* t = desc.get()) t->text = descText;
    if (auto* t = max.get()) t->text = maxText;
    // A re-render (the unit switch) keeps the icon it has or is fetching.
    if (iconUrl.empty() || iconUrl == iconShown || (iconRequest_ && iconUrl == iconUrl_)) return;
    // iconUrl_ names what iconRequest_ is fetching, so the two change together. A new address
    // replaces the earlier request, whose picture is then not shown.
    iconUrl_ = iconUrl;
    iconRequest_ = engine::Http::Get(iconUrl);
}

void WeatherItem::Update() {
    gameObject().transform().localScale = {1, 1, 1};
    if (!iconRequest_ || !iconRequest_->isDone) return;
    // Taken out of the member first, so that iconLoading and the next SetData no longer count it
    // as running, whether it succeeded or not.
    auto r = std::move(iconRequest_);
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    std::string why;
    // A failed download, or one that is no picture, leaves the icon it had.
    if (!r->ok() || !texture->LoadImage(r->text(), &why)) {
        MLog::Warn("Weather: an icon failed (" +
                   (r->ok() ? why : "status " + std::to_string(r->responseCode)) + ")");
        return;
    }
    if (auto* img = iconImage.get()) {
        // The size is read after loading, since the texture starts as 2 by 2. The sprite covers
        // the whole picture with its pivot in the middle.
        img->SetSprite(engine::Sprite::Create(texture, 0, 0, static_cast<float>(texture->width()),
                                              static_cast<float>(texture->height()), {0.5f, 0.5f}));
        // Set only once the picture is in place. After a failure it keeps the old address, so the
        // next SetData with the wanted one downloads again.
        iconShown = iconUrl_;
    }
}
