/*
 * Registers the weather panel's template so that it can be created.
 */
#include "tools/weather/weather_registration.h"

#include "tools/weather/weather_ui.h"

void RegisterToolsWeather() {
    WeatherUI::RegisterTemplates();
}
