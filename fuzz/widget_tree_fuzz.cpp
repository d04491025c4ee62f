// A screen's widget tree ("screens/<name>.json"), built with every component kind
// the app registers, and the screen list ("screens/screens.json") read from the
// same text.
#include "app/app_registration.h"
#include "framework/ui/widget_tree.h"
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterApp(), true);
    (void)registered;
    static engine::Runtime rt;
    const std::string text = FuzzText(data, size);

    engine::Object* root = rt.CreateObject("Screen");
    std::vector<std::string> errors;
    const bool built = WidgetTree::BuildText(*root, text, &errors, "fuzz.json");
    FuzzCheck(built || root->children().empty(), "a text that is no object builds nothing");
    FuzzCheck(built || !errors.empty(), "a refused text says why");
    rt.DestroyImmediate(root);

    for (const auto& name : ScreenList::Parse(text, &errors))
        FuzzCheck(!name.empty() && name.find_first_of("/\\.") == std::string::npos,
                  "listed screen names are plain file names");
    return 0;
}
