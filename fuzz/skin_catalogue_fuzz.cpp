// The skin catalogue (SkinData_SO::FromJson: one item list per kind).
#include "economy/catalogue/skin_types.h"
#include "fuzz/fuzz_check.h"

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
        const auto& list = catalogue->ListOf(kind);
        FuzzCheck(catalogue->IdsOf(kind).size() == list.size(), "one id per item");
        for (auto& item : list)
            FuzzCheck(item && item->TypeEnum == kind, "items are of their list's kind");
    }
    return 0;
}
