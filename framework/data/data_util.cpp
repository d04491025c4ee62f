/*
 * Maps typed values onto the flat key-value store of the current runtime. Plain numbers and texts
 * go straight through, a bool becomes text under a suffixed key, a vector or rotation becomes one
 * float per component, and a list or array becomes one key per item plus a count. A reader must
 * build exactly the keys its writer built, so suffixes have to change in pairs or not at all. Two
 * per-runtime sets remember which bool keys were already reported, so that repeated reads do not
 * flood the log.
 */
#include "framework/data/data_util.h"

#include <set>
#include <stdexcept>

#include "framework/core/mlog.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

namespace {
// Looked up on each call rather than kept, so reads and writes follow a change of the current
// runtime.
engine::PrefStore& Store() {
    return engine::Runtime::Current().prefs();
}

// Unreadable stored bools already reported, by key and text, so that a flag read
// every frame warns once.
std::set<std::string>& ReportedBadBools() {
    static engine::PerRuntime<std::set<std::string>> reported;
    return reported;
}
// Bools read before they were ever stored, already reported.
std::set<std::string>& NotStoredSaid() {
    static engine::PerRuntime<std::set<std::string>> said;
    return said;
}

// The item count stored at `countKey`. Each item is a key of its own, so a count
// that is not below the number of keys in the store cannot belong to a sequence
// that was written whole: it reads as missing (0), with a log line, rather than
// as a loop over millions of items that are not there.
int StoredCount(const std::string& countKey) {
    const int n = Store().GetInt(countKey, 0);
    // Example: a list of 3 items takes 4 keys, the items and the count, so a store of 4 keys
    // accepts a count of 3 and rejects 4. The n > 0 test must come first: a negative count cast to
    // size_t would turn huge. A negative count is returned as it is, and the readers' loops then
    // run zero times.
    if (n > 0 && static_cast<size_t>(n) >= Store().Keys().size()) {
        MLog::Error("unreadable " + countKey + " " + std::to_string(n) +
                    ": more items than the store holds, read as missing");
        return 0;
    }
    return n;
}

// Writes items at countKey + index, from 0, through `set`, which picks the stored type. Writing
// {7, 9} under "aIntList" gives aIntList0 = 7, aIntList1 = 9 and aIntList = 2.
template <class T, class Set>
void WriteSequence(const std::string& countKey, const std::vector<T>& items, Set set) {
    for (size_t i = 0; i < items.size(); ++i) set(countKey + std::to_string(i), items[i]);
    // The count goes last, so a new, longer count is not in the store before its items are. After
    // a shorter write the old items past the count stay stored, but readers stop at the count.
    Store().SetInt(countKey, static_cast<int>(items.size()));
}
}  // namespace

void DataUtil::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void DataUtil::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void DataUtil::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
// A missing key and a stored 0 look the same here; HasKey tells them apart.
int DataUtil::GetInt(const std::string& key) {
    return Store().GetInt(key, 0);
}
int DataUtil::GetInt(const std::string& key, int defaultvalue) {
    return Store().GetInt(key, defaultvalue);
}
float DataUtil::GetFloat(const std::string& key) {
    return Store().GetFloat(key, 0);
}
float DataUtil::GetFloat(const std::string& key, float defaultvalue) {
    return Store().GetFloat(key, defaultvalue);
}
std::string DataUtil::GetString(const std::string& key) {
    return Store().GetString(key, "");
}
std::string DataUtil::GetString(const std::string& key, const std::string& defaultvalue) {
    return Store().GetString(key, defaultvalue);
}
// Tests the key exactly as given. After SetBool("x", true) it is "xBool" that exists, not "x".
bool DataUtil::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
// Removes this one key and adds no suffix, so a bool, list or vector stored under the same name
// stays.
void DataUtil::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

void DataUtil::SetBool(const std::string& key, bool value) {
    Store().SetString(key + "Bool", value ? "True" : "False");
    // Forgets the earlier report, so if the key is deleted later, the next read of it is logged
    // again.
    NotStoredSaid().erase(key + "Bool");
}

bool DataUtil::GetBool(const std::string& key) {
    const std::string k = key + "Bool";
    if (!Store().HasKey(k)) {
        // Nothing was ever written: no text failed to parse. Said once per key (the
        // app asks some keys every few seconds), until the key is written.
        if (NotStoredSaid().insert(k).second) MLog::Log(k + " is not stored; it reads as False");
        return false;
    }
    std::string text = Store().GetString(k, "");
    bool v = false;
    if (!engine::ParseBool(text, &v)) {
        MLog::Log("String '" + text + "' was not recognized as a valid Boolean. (" + k + ")");
        return false;
    }
    return v;
}

// Callers that pass a default must be ready for the exception; LocalDataManager::IsTryingSkin, for
// one, catches it.
bool DataUtil::GetBool(const std::string& key, bool defaultValue) {
    if (!Store().HasKey(key + "Bool")) return defaultValue;
    std::string text = Store().GetString(key + "Bool", "");
    bool v = false;
    if (!engine::ParseBool(text, &v))
        throw std::invalid_argument("String '" + text + "' was not recognized as a valid Boolean.");
    return v;
}

bool DataUtil::GetBoolOrDefault(const std::string& key, bool defaultValue) {
    const std::string k = key + "Bool";
    if (!Store().HasKey(k)) return defaultValue;
    std::string text = Store().GetString(k, "");
    bool v = false;
    if (engine::ParseBool(text, &v)) return v;
    // The engine's log, not MLog: start-up reads some flags before MLog is switched on.
    if (ReportedBadBools().insert(k + '\n' + text).second)
        engine::Log::Warning("String '" + text + "' was not recognized as a valid Boolean. (" + k +
                             "), read as " + engine::ToText(defaultValue));
    return defaultValue;
}

void DataUtil::SetIntList(const std::string& key, const std::vector<int>& ints) {
    WriteSequence(key + "IntList", ints, [](const std::string& k, int v) { Store().SetInt(k, v); });
}
void DataUtil::SetStringList(const std::string& key, const std::vector<std::string>& strings) {
    WriteSequence(key + "StringList", strings,
                  [](const std::string& k, const std::string& v) { Store().SetString(k, v); });
}
void DataUtil::SetBoolList(const std::string& key, const std::vector<bool>& bools) {
    // Converted to int so that WriteSequence hands plain values to the lambda. SetBool adds its
    // own suffix, so item 0 of "a" lands at "aBoolList0Bool" while the count is at "aBoolList".
    std::vector<int> asInts(bools.begin(), bools.end());
    WriteSequence(key + "BoolList", asInts,
                  [](const std::string& k, int v) { SetBool(k, v != 0); });
}

std::vector<int> DataUtil::GetIntList(const std::string& key) {
    const std::string k = key + "IntList";
    int n = StoredCount(k);
    std::vector<int> out;
    // An item whose key is missing reads as 0 and keeps its place, so the items after it do not
    // shift.
    for (int i = 0; i < n; ++i) out.push_back(Store().GetInt(k + std::to_string(i), 0));
    return out;
}
std::vector<std::string> DataUtil::GetStringList(const std::string& key) {
    const std::string k = key + "StringList";
    int n = StoredCount(k);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Store().GetString(k + std::to_string(i), ""));
    return out;
}
std::vector<bool> DataUtil::GetBoolList(const std::string& key) {
    const std::string k = key + "BoolList";
    int n = StoredCount(k);
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) {
        bool v = false;
        // Must repeat the suffix that SetBool added on writing. The text is parsed here rather
        // than through GetBool, so a missing or unreadable item adds no log line.
        engine::ParseBool(Store().GetString(k + std::to_string(i) + "Bool", ""), &v);
        out.push_back(v);
    }
    return out;
}

// Arrays have suffixes of their own, so a list and an array can be stored under the same key
// without overwriting each other.
void DataUtil::SetIntArray(const std::string& key, const std::vector<int>& ints) {
    WriteSequence(key + "IntArray", ints,
                  [](const std::string& k, int v) { Store().SetInt(k, v); });
}
void DataUtil::SetFloatArray(const std::string& key, const std::vector<float>& floats) {
    WriteSequence(key + "FloatArray", floats,
                  [](const std::string& k, float v) { Store().SetFloat(k, v); });
}
void DataUtil::SetStringArray(const std::string& key, const std::vector<std::string>& strings) {
    WriteSequence(key + "StringArray", strings,
                  [](const std::string& k, const std::string& v) { Store().SetString(k, v); });
}

std::vector<int> DataUtil::GetIntArray(const std::string& key) {
    const std::string k = key + "IntArray";
    int n = StoredCount(k);
    // Callers can take element 0 without a size check. The price is that an empty array does not
    // survive a round trip: {} is stored with count 0 and comes back as {0}.
    if (n <= 0) return {0};
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Store().GetInt(k + std::to_string(i), 0));
    return out;
}
std::vector<float> DataUtil::GetFloatArray(const std::string& key) {
    const std::string k = key + "FloatArray";
    int n = StoredCount(k);
    if (n <= 0) return {0.0f};
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Store().GetFloat(k + std::to_string(i), 0));
    return out;
}
std::vector<std::string> DataUtil::GetStringArray(const std::string& key) {
    const std::string k = key + "StringArray";
    int n = StoredCount(k);
    if (n <= 0) return {std::string()};
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Store().GetString(k + std::to_string(i), ""));
    return out;
}

void DataUtil::SetVector2(const std::string& key, engine::Vector2 v) {
    Store().SetFloat(key + "Vector2X", v.x);
    Store().SetFloat(key + "Vector2Y", v.y);
}
// The components are read independently: if only X was stored, Y still reads as 0.
engine::Vector2 DataUtil::GetVector2(const std::string& key) {
    return {Store().GetFloat(key + "Vector2X", 0), Store().GetFloat(key + "Vector2Y", 0)};
}
void DataUtil::SetVector3(const std::string& key, engine::Vector3 v) {
    Store().SetFloat(key + "Vector3X", v.x);
    Store().SetFloat(key + "Vector3Y", v.y);
    Store().SetFloat(key + "Vector3Z", v.z);
}
engine::Vector3 DataUtil::GetVector3(const std::string& key) {
    return GetVector3(key, {});
}
// The default applies per component, so a partly stored vector mixes stored values with parts of
// `d`.
engine::Vector3 DataUtil::GetVector3(const std::string& key, engine::Vector3 d) {
    return {Store().GetFloat(key + "Vector3X", d.x), Store().GetFloat(key + "Vector3Y", d.y),
            Store().GetFloat(key + "Vector3Z", d.z)};
}
void DataUtil::SetQuaternion(const std::string& key, engine::Quaternion q) {
    Store().SetFloat(key + "QuaternionX", q.x);
    Store().SetFloat(key + "QuaternionY", q.y);
    Store().SetFloat(key + "QuaternionZ", q.z);
    Store().SetFloat(key + "QuaternionW", q.w);
}
// A rotation that was never stored comes back with all four components 0, not as the identity,
// whose w is 1.
engine::Quaternion DataUtil::GetQuaternion(const std::string& key) {
    return {Store().GetFloat(key + "QuaternionX", 0), Store().GetFloat(key + "QuaternionY", 0),
            Store().GetFloat(key + "QuaternionZ", 0), Store().GetFloat(key + "QuaternionW", 0)};
}

// Clears the store only. Values that other objects have already read stay in their memory, and a
// later save writes them back.
void DataUtil::ClearDatas() {
    Store().DeleteAll();
}
