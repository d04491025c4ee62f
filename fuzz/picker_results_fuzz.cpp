// The editors' readers of the phone pickers' results: the alarm editor's time
// ("H:M") and the note editor's date ("Y/M/D") and time. The input is split at
// its first newline: the note's date before it, the time after it (also the
// alarm's). What the editors accept is a real time of day, or a real date and
// time in the stored form; anything else leaves what they showed.
#include "fuzz/fuzz_check.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "tools/clock/clock_ui.h"
#include "tools/notes/node_ui.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
struct Editors {
    engine::Runtime rt;
    std::shared_ptr<host::SimulatedAndroidHost> phone =
        std::make_shared<host::SimulatedAndroidHost>();
    ClockItemUI* clock = nullptr;
    NodeItemUI* note = nullptr;
    Editors() {
        LiveWallpaperManagerDroid::Initialize(phone);
        engine::Object* c = rt.CreateObject("ClockItemUI");
        clock = c->AddComponent<ClockItemUI>();
        clock->timeText =
            engine::Handle<engine::Text>(rt.CreateObject("T", c)->AddComponent<engine::Text>());
        engine::Object* n = rt.CreateObject("NodeItemUI");
        note = n->AddComponent<NodeItemUI>();
        note->timeText =
            engine::Handle<engine::Text>(rt.CreateObject("T", n)->AddComponent<engine::Text>());
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Editors e;
    const std::string text = FuzzText(data, size);
    const size_t cut = text.find('\n');
    const std::string date = cut == std::string::npos ? "" : text.substr(0, cut);
    const std::string time = cut == std::string::npos ? text : text.substr(cut + 1);

    e.clock->InitData(0);
    e.clock->TimeChange(time);
    FuzzCheck(e.clock->pickedHour >= 0 && e.clock->pickedHour <= 23 && e.clock->pickedMin >= 0 &&
                  e.clock->pickedMin <= 59,
              "the alarm's time is a time of day");
    const std::string& shown = e.clock->timeText->text;
    FuzzCheck(shown.size() == 5 && shown[2] == ':', "the alarm's time shows as HH:MM");

    e.note->InitData(0);
    e.note->OnPickContoller();
    e.note->DateChange(date);
    e.note->TimeChange(time);
    const std::string& when = e.note->timeText->text;
    if (!when.empty()) {
        auto parsed = engine::DateTime::Parse(when);
        FuzzCheck(parsed.has_value(), "the note's time reads back");
        FuzzCheck(parsed->Second() == 0, "the note's time has no seconds");
    }
    e.phone->Flush();
    return 0;
}
