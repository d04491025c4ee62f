#include "framework/guide/guide_manager.h"

#include "framework/data/data_util.h"

namespace {
bool g_showing = false;
int g_shows = 0;
const bool kReset = (engine::StaticResets::Add([] {
                         g_showing = false;
                         g_shows = 0;
                     }),
                     true);
}  // namespace

bool GuideManager::isAllGuideComplete() {
    // Read by the app layer's show and the touch step each frame: never throws.
    return DataUtil::GetBoolOrDefault("isGuideAll", false);
}

void GuideUI::Show() {
    g_showing = true;
    ++g_shows;
    MLog::Log("GuideUI Show");
}
void GuideUI::Hide() {
    g_showing = false;
}
bool GuideUI::isShowing() {
    return g_showing;
}
int GuideUI::showCount() {
    return g_shows;
}
