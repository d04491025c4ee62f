// The chat's readers of server replies and message data: the first byte picks the
// record, the rest is the reply text. A reader never throws; what parses writes
// back and reads again the same.
#include "fuzz/fuzz_check.h"
#include "tools/chat/chat_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzText(data + 1, size - 1);
    engine::JsonErrors errors("reply");
    switch (data[0] % 5) {
        case 0:
            if (auto d = UserSigData::FromJson(text, errors))
                if (d->user) {
                    engine::JsonErrors again("again");
                    auto back = UserData::FromJson(d->user->ToJson(), again);
                    FuzzCheck(back.has_value(), "a written user record reads back");
                    FuzzCheck(back->ToJson() == d->user->ToJson(), "and reads back the same");
                }
            break;
        case 1:
            AIChatData::FromJson(text, errors);
            break;
        case 2:
            if (auto h = HistoryData::FromJson(text, errors))
                for (auto& item : h->ms) (void)ReplaceAll(item.nickname, '_', '#');
            break;
        case 3:
            if (auto c = CustomData::FromJson(text, errors); c && errors.empty()) {
                engine::JsonErrors again("again");
                auto back = CustomData::FromJson(c->ToJson(), again);
                FuzzCheck(back && back->msg == c->msg && back->tfscore == c->tfscore,
                          "a written message body reads back the same");
            }
            break;
        default:
            UserData::FromJson(text, errors);
            (void)GroupKey(text);
            break;
    }
    return 0;
}
