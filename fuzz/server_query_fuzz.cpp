// norra-server's strict query reader: a query either is refused with a reason or
#include <cctype>
// gives pairs with non-empty, distinct keys and UTF-8 texts that, encoded again,
// read back the same.
#include <set>

#include "fuzz/fuzz_check.h"
#include "server/server_query.h"

namespace {
std::string Encode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto pairs = server::ParseQuery(FuzzText(data, size), &error);
    if (!pairs) {
        FuzzCheck(!error.empty(), "a refused query says why");
        return 0;
    }
    std::set<std::string> keys;
    std::string again;
    for (auto& [k, v] : *pairs) {
        FuzzCheck(!k.empty() && keys.insert(k).second, "keys are non-empty and distinct");
        FuzzCheck(server::IsUtf8(k) && server::IsUtf8(v), "texts are UTF-8");
        again += (again.empty() ? "" : "&") + Encode(k) + "=" + Encode(v);
    }
    auto back = server::ParseQuery(again, &error);
    FuzzCheck(back && *back == *pairs, "encoded again, the pairs read back the same");
    return 0;
}
