// The battery listener's record, as the device panel reads it.
#include "framework/screens/setting_ui.h"
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime rt;
    // The panel and its two labels are built once and reused for every input.
    static SystemUI* panel = [] {
        engine::Object* o = rt.CreateObject("System");
        auto* p = o->AddComponent<SystemUI>();
        p->cpuTemperature =
            engine::Handle<engine::Text>(rt.CreateObject("T", o)->AddComponent<engine::Text>());
        p->percent =
            engine::Handle<engine::Text>(rt.CreateObject("P", o)->AddComponent<engine::Text>());
        return p;
    }();
    // Cleared first, since a label left over from the previous input would otherwise be checked as
    // if this one had written it.
    panel->cpuTemperature->text = "";
    panel->percent->text = "";
    panel->ReceiveStatus(FuzzText(data, size));
    // An empty label is accepted here and below, meaning the record set no value; a filled one
    // must carry its prefix, and the charge must also end in a percent sign.
    const std::string& t = panel->cpuTemperature->text;
    FuzzCheck(t.empty() || t.rfind("CPU温度", 0) == 0, "the temperature keeps its form");
    const std::string& p = panel->percent->text;
    FuzzCheck(p.empty() || (p.rfind("电量:", 0) == 0 && p.back() == '%'),
              "the charge keeps its form");
    return 0;
}
