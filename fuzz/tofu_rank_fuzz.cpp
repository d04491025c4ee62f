// The ranking reply reader and the rows it fills: never throws, and the rows
// never outnumber the longest list read.
#include "activities/tofu/tofu_rank.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    tofu::TofuGameRankUI ui;
    ui.Show();
    ui.OnReply(true, text, 7);
    auto r = tofu::ParseRankDatas(text);
    size_t n = (r && r->ok) ? r->us.size() : 0;
    FuzzCheck(ui.rows.size() == n, "one row per entry of an accepted reply");
    FuzzCheck(ui.loadImgShown == !(r && r->ok), "the indicator hides only on an accepted reply");
    return 0;
}
