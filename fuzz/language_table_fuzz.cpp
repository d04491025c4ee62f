// The language table (tab-separated, header "key" plus the column names).
#include "framework/language/language_manager.h"
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/enum_name.h"

// Parses the input as a table, builds the key lookup from its rows and checks that rows and lookup
// agree.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    auto table = LanguageData_SO::Parse(FuzzText(data, size), &problems);
    FuzzCheck(table != nullptr, "a table is always made");
    table->InitLanaguage();
    // Rows that share a key share one entry, so three rows over two keys give two entries.
    FuzzCheck(table->languageDic.size() <= table->language.size(), "one entry per key");
    for (auto& item : table->language) {
        FuzzCheck(engine::EnumName(item.key) == item.name, "each row has the key it names");
        FuzzCheck(table->languageDic.count(item.key) == 1, "every key is looked up");
    }
    return 0;
}
