// The skin catalogue (SkinData_SO::FromJson: one item list per kind). A catalogue
// read without a problem reads the same when a member nobody reads is added, which
// sends it past the quick reader to the full one.
#include <cstring>

#include "economy/catalogue/skin_types.h"
#include "fuzz/fuzz_check.h"

// Reads the input as a catalogue, checks each kind's list, then reads the same text again with one
// extra member added and compares the two results field by field. The second half runs only for a
// catalogue read without a reported problem, since only then must both readings agree.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    auto catalogue = SkinData_SO::FromJson(FuzzText(data, size), "fuzz", &errors);
    if (!catalogue) {
        FuzzCheck(!errors.empty(), "a refused catalogue has a reason");
        return 0;
    }
    for (SkinTypeEnum kind :
         {SkinTypeEnum::Hair, SkinTypeEnum::Clothes, SkinTypeEnum::Shoes,
          SkinTypeEnum::BackgroundNew, SkinTypeEnum::Accessory, SkinTypeEnum::HeadEditor,
          SkinTypeEnum::BodyEditor, SkinTypeEnum::Pet, SkinTypeEnum::DanceAnim, SkinTypeEnum::Food,
          SkinTypeEnum::Animation}) {
        // The item list and the id list of a kind are fetched separately, so their sizes are
        // checked against each other.
        const auto& list = catalogue->ListOf(kind);
        FuzzCheck(catalogue->IdsOf(kind).size() == list.size(), "one id per item");
        for (auto& item : list)
            FuzzCheck(item && item->TypeEnum == kind, "items are of their list's kind");
    }
    const std::string text = FuzzText(data, size);
    const size_t open = text.find_first_not_of(" \t\n\r");
    // The last closing brace ends the top-level object; the extra member goes just before it, and
    // whatever follows the brace is kept.
    const size_t close = text.find_last_of('}');
    // The npos test comes before text[open], which would otherwise index past the text.
    if (!errors.empty() || open == std::string::npos || text[open] != '{' || close <= open)
        return 0;
    // An empty object must not get a comma before the new member: {} becomes {"unread": 0}, while
    // {"a": []} becomes {"a": [],"unread": 0}.
    const bool empty = text.find_first_not_of(" \t\n\r", open + 1) == close;
    std::vector<std::string> fullErrors;
    auto full = SkinData_SO::FromJson(
        text.substr(0, close) + (empty ? "" : ",") + "\"unread\": 0" + text.substr(close), "fuzz",
        &fullErrors);
    FuzzCheck(full && fullErrors.empty(), "the full reader takes it too");
    // Pointers to members let one loop body compare the same list in both catalogues.
    for (const auto& l :
         {&SkinData_SO::hairs, &SkinData_SO::clothes, &SkinData_SO::shoes, &SkinData_SO::background,
          &SkinData_SO::accessory, &SkinData_SO::headEditors, &SkinData_SO::bodyEditors,
          &SkinData_SO::pets, &SkinData_SO::danceAnims, &SkinData_SO::foods,
          &SkinData_SO::animations}) {
        const auto& a = (*catalogue).*l;
        const auto& b = (*full).*l;
        FuzzCheck(a.size() == b.size(), "the same items");
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const SkinDataItem &x = *a[i], &y = *b[i];
            // The float fields are compared by their bytes: a NaN then matches an identical NaN,
            // which == would reject, and 0 and -0 count as different.
            FuzzCheck(x.skinId == y.skinId && x.name == y.name && x.skinPath == y.skinPath &&
                          x.pantPath == y.pantPath && x.bikiniAPath == y.bikiniAPath &&
                          x.bikiniBPath == y.bikiniBPath && x.skinImagePath == y.skinImagePath &&
                          x.abName == y.abName && x.gold == y.gold && x.gold_10 == y.gold_10 &&
                          x.canVideoUnlock == y.canVideoUnlock && x.AddEnergy == y.AddEnergy &&
                          x.editorType == y.editorType && x.isColor == y.isColor &&
                          x.AnimationType == y.AnimationType &&
                          std::memcmp(&x.defaultvalue, &y.defaultvalue, sizeof(float)) == 0 &&
                          std::memcmp(&x.editorPosition, &y.editorPosition,
                                      sizeof(engine::Vector3)) == 0 &&
                          std::memcmp(&x.editorRotation, &y.editorRotation,
                                      sizeof(engine::Vector3)) == 0 &&
                          x.danceClipPath == y.danceClipPath && x.audioClipPath == y.audioClipPath,
                      "the same fields");
        }
    }
    return 0;
}
