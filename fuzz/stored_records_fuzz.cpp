// The stored records: the input is a preference store, one value a line
// ("<key>\t<i|f|s>\t<value>"), read back the way start-up reads it: the local data
// record, her skin selections and editor values, and DataUtil's lists, arrays,
// vectors and booleans under the key "k".
#include <cstdlib>
#include <sstream>

#include "character/model/role_skin_data.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/stored_values.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = new engine::Runtime();
    engine::PrefStore& store = rt->prefs();
    store.DeleteAll();
    FillStore(store, FuzzText(data, size));

    LocalDataManager record;
    record.ReadData();
    for (const LocalDataManager::UnlockList& list : LocalDataManager::UnlockLists())
        FuzzCheck(record.HasUnlockList(list.kind), "every kind has an unlock list");
    for (const std::string& trial : record.tryuseList) {
        auto parts = engine::Split(trial, '|');
        long long id = 0;
        if (parts.size() != 2 || !engine::ParseInt(parts[1], &id) || id < INT32_MIN ||
            id > INT32_MAX)
            continue;
        for (int k = 0; k <= static_cast<int>(SkinTypeEnum::Animation); ++k)
            if (auto kind = static_cast<SkinTypeEnum>(k); engine::EnumName(kind) == parts[0]) {
                record.IsTryingSkin(kind, static_cast<int>(id));
                record.GetTryDateTime(kind, static_cast<int>(id));
            }
    }

    RoleSkinData skin;
    skin.ReadData();

    DataUtil::GetBool("k");
    DataUtil::GetIntList("k");
    DataUtil::GetStringList("k");
    DataUtil::GetBoolList("k");
    FuzzCheck(!DataUtil::GetIntArray("k").empty(), "an int array has an element");
    FuzzCheck(!DataUtil::GetFloatArray("k").empty(), "a float array has an element");
    FuzzCheck(!DataUtil::GetStringArray("k").empty(), "a string array has an element");
    DataUtil::GetVector2("k");
    DataUtil::GetVector3("k");
    DataUtil::GetQuaternion("k");
    return 0;
}
