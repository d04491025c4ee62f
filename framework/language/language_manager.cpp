/*
 * Loads the text table, picks the language column and answers text lookups. The template's setup
 * reads the shipped file through LoadFile and Parse, which gather complaints as strings and keep
 * the usable rows. OnInit then copies that table, indexes the copy by key and announces
 * LANGUAGE_CHANGE. Lookups read only the indexed copy, so before OnInit they find no texts. The
 * column and the service codes are worked out afresh on each call, from the stored preference or
 * else the device language.
 */
#include "framework/language/language_manager.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace {
// Decides the language only while no preference is stored; see Current().
engine::PerRuntime<SystemLanguage> g_device = SystemLanguage::English;

const engine::Template kTemplate{"LanguageManager", [](engine::Object& root) {
                                     auto* m = root.AddComponent<LanguageManager>();
                                     std::vector<std::string> problems;
                                     // This fills the rows only. The index by key stays empty
                                     // until OnInit builds it on the manager's own copy.
                                     m->Language = LanguageData_SO::LoadFile(
                                         LanguageData_SO::ShippedPath(root.runtime().contentRoot()),
                                         &problems);
                                     for (auto& p : problems) MLog::Error(p);
                                 }};

// The header names the columns by their member names.
constexpr int kColumnCount = static_cast<int>(LanguageColumn::Russian) + 1;

// Turns the written escapes for line break, tab and backslash into the single characters, as a raw
// tab or line break would end the cell or the row. A backslash before any other character, or at
// the very end, is kept as it stands.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out.push_back(n == 'n' ? '\n' : n == 't' ? '\t' : '\\');
                // Step over the escape's second character too. Otherwise two backslashes followed
                // by n would give a backslash and a line break instead of a backslash and the
                // letter n.
                ++i;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}
}  // namespace

void LanguageManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

SystemLanguage DeviceLanguage::Get() {
    return g_device;
}
// Only stores the value and sends no LANGUAGE_CHANGE, so texts already on screen stay until
// something refreshes them.
void DeviceLanguage::Set(SystemLanguage language) {
    g_device = language;
}

// ---- Table ----

std::string& LanguageItem::Text(LanguageColumn c) {
    switch (c) {
        case LanguageColumn::ZH_CN:
            return ZH_CN;
        case LanguageColumn::ZH_TW:
            return ZH_TW;
        case LanguageColumn::Korean:
            return Korean;
        case LanguageColumn::Japanese:
            return Japanese;
        case LanguageColumn::EN:
            return EN;
        case LanguageColumn::Spanish:
            return Spanish;
        case LanguageColumn::Portuguese:
            return Portuguese;
        case LanguageColumn::French:
            return French;
        case LanguageColumn::German:
            return German;
        case LanguageColumn::Russian:
            return Russian;
    }
    // Reached only by a value outside the enum, such as a cast integer; such a column reads as
    // English.
    return EN;
}
const std::string& LanguageItem::Text(LanguageColumn c) const {
    // Casting const away is only a way to share the switch: the other overload picks a member
    // without writing, and the result leaves as const again.
    return const_cast<LanguageItem*>(this)->Text(c);
}

void LanguageData_SO::InitLanaguage() {
    // Clearing first lets this run again without keeping keys whose rows are gone. The map holds
    // copies of the rows, so a later change to `language` shows only after another call.
    languageDic.clear();
    for (const auto& item : language) languageDic[item.key] = item;
}

// The first line that is neither empty nor a comment is the header, and it fixes what each cell
// position means, so the file's columns may stand in any order. A header of key, EN and Foo gives
// columnOf -1, 4, -2. The result is never null, though it may have no rows.
std::shared_ptr<LanguageData_SO> LanguageData_SO::Parse(const std::string& text,
                                                        std::vector<std::string>* problems) {
    auto table = std::make_shared<LanguageData_SO>();
    auto problem = [&](const std::string& p) {
        if (problems) problems->push_back(p);
    };
    std::istringstream in(text);
    std::string line;
    std::vector<int> columnOf;  // file column -> LanguageColumn index, -1 key, -2 other
    bool header = false;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so that the numbers in the messages match the file,
        // starting at 1.
        ++lineNo;
        // getline strips only the line feed. With Windows line ends the carriage return would
        // stick to the last cell and spoil the last column's name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cells = engine::Split(line, '\t');
        if (!header) {
            header = true;
            for (auto& c : cells) {
                int idx = -2;
                if (c == "key") idx = -1;
                if (auto col = engine::EnumFromName<LanguageColumn>(c))
                    idx = static_cast<int>(*col);
                columnOf.push_back(idx);
            }
            // A missing column is reported but does not stop the load: its texts stay empty and
            // lookups fall back from there.
            for (int col = 0; col < kColumnCount; ++col) {
                bool found = false;
                for (int i : columnOf) found = found || i == col;
                if (!found)
                    problem("language table has no column " +
                            engine::EnumName(static_cast<LanguageColumn>(col)));
            }
            continue;
        }
        // A row with fewer cells than the header has lost texts (a table cut short);
        // what it has is still used.
        if (cells.size() < columnOf.size())
            problem(engine::Format("language table line {0}: {1} of {2} columns", lineNo,
                                   cells.size(), columnOf.size()));
        LanguageItem item;
        bool keyFound = false;
        // Both limits matter: a short row leaves its remaining texts empty, and cells beyond the
        // header are ignored.
        for (size_t i = 0; i < cells.size() && i < columnOf.size(); ++i) {
            if (columnOf[i] == -1) {
                auto key = engine::EnumFromName<LanguageEnum>(cells[i]);
                if (!key) {
                    problem(engine::Format("language table line {0}: unknown key {1}", lineNo,
                                           cells[i]));
                    // Leaving here with keyFound still false drops the whole row, with any texts
                    // read before the key cell.
                    break;
                }
                item.key = *key;
                item.name = cells[i];
                keyFound = true;
            } else if (columnOf[i] >= 0) {
                // Unescaping comes after the split, so a tab written as an escape is never taken
                // for a cell border.
                item.Text(static_cast<LanguageColumn>(columnOf[i])) = Unescape(cells[i]);
            }
        }
        if (keyFound) table->language.push_back(std::move(item));
    }
    if (!header) problem("language table is empty");
    return table;
}

std::shared_ptr<LanguageData_SO> LanguageData_SO::LoadFile(const std::string& path,
                                                           std::vector<std::string>* problems) {
    auto text = engine::ReadFile(path);
    // An unreadable file still gives a table, only without rows, so callers need no null check.
    if (!text) {
        if (problems) problems->push_back("language table missing: " + path);
        return std::make_shared<LanguageData_SO>();
    }
    auto table = Parse(*text, problems);
    // The shipped table holds a row for every key; a key without one shows its name.
    std::set<LanguageEnum> keys;
    for (const auto& item : table->language) keys.insert(item.key);
    std::string missing;
    int count = 0, total = 0;
    for (int v = engine::EnumRange<LanguageEnum>::min; v <= engine::EnumRange<LanguageEnum>::max;
         ++v) {
        const auto key = static_cast<LanguageEnum>(v);
        // The range may have gaps, and a number without a member name is no key to ask for.
        if (!engine::EnumIsNamed(key)) continue;
        ++total;
        if (keys.count(key)) continue;
        // Every missing key is counted but only the first ten are named: with 12 missing, the
        // message lists ten names and ends in dots.
        if (count++ < 10) missing += (missing.empty() ? "" : ", ") + engine::EnumName(key);
    }
    if (count > 0 && problems)
        problems->push_back(engine::Format("language table {0}: no row for {1} of {2} keys: {3}{4}",
                                           path, count, total, missing, count > 10 ? ", ..." : ""));
    return table;
}

std::string LanguageData_SO::ShippedPath(const std::string& contentRoot) {
    return (std::filesystem::path(contentRoot) / "languages" / "language_table.tsv").string();
}

// ---- Manager ----

void LanguageManager::OnInit() {
    // A full copy, so that building the index leaves the template's shared table alone. Without a
    // table an empty one takes its place.
    DefaultLanguage = std::make_shared<LanguageData_SO>(Language ? *Language : LanguageData_SO{});
    DefaultLanguage->InitLanaguage();
    // Must come after the index is built, because listeners fetch their texts from it while
    // handling the event.
    EventManager::Send(ListenerType::LANGUAGE_CHANGE);
}

// The numbers are saved in the user's preferences, so they must keep their meaning. They do not
// follow LanguageColumn: 0 is English here but ZH_CN there, so a cast cannot replace the switch.
// Whatever is not 0 to 8 gives Russian.
LanguageManager::Choice LanguageManager::ForStoredChoice(int v) {
    switch (v) {
        case 0:
            return {LanguageColumn::EN, "en", "en"};
        case 1:
            return {LanguageColumn::Korean, "ko", "kr"};
        case 2:
            return {LanguageColumn::Japanese, "ja", "ja"};
        case 3:
            return {LanguageColumn::Spanish, "en", "en"};
        case 4:
            return {LanguageColumn::Portuguese, "pt", "pt"};
        case 5:
            return {LanguageColumn::French, "fr", "fr"};
        case 6:
            return {LanguageColumn::German, "de", "de"};
        case 7:
            return {LanguageColumn::ZH_CN, "zh", "zh_cn"};
        case 8:
            return {LanguageColumn::ZH_TW, "zh-TW", "zh_tw"};
        default:
            return {LanguageColumn::Russian, "ru", "ru"};
    }
}

LanguageManager::Choice LanguageManager::ForSystemLanguage(SystemLanguage l) {
    switch (l) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return {LanguageColumn::ZH_CN, "zh", "zh_cn"};
        case SystemLanguage::ChineseTraditional:
            return {LanguageColumn::ZH_TW, "zh-TW", "zh_tw"};
        case SystemLanguage::French:
            return {LanguageColumn::French, "fr", "fr"};
        case SystemLanguage::German:
            return {LanguageColumn::German, "de", "de"};
        case SystemLanguage::Japanese:
            return {LanguageColumn::Japanese, "ja", "ja"};
        case SystemLanguage::Korean:
            return {LanguageColumn::Korean, "ko", "kr"};
        case SystemLanguage::Portuguese:
            return {LanguageColumn::Portuguese, "pt", "pt"};
        case SystemLanguage::Russian:
            return {LanguageColumn::Russian, "ru", "ru"};
        case SystemLanguage::Spanish:
            return {LanguageColumn::Spanish, "en", "en"};
        // From here on the table has no column for the language: the texts are English, but the
        // services still get the language's own code.
        case SystemLanguage::Arabic:
            return {LanguageColumn::EN, "ar", "ar"};
        case SystemLanguage::Indonesian:
            return {LanguageColumn::EN, "id", "id"};
        case SystemLanguage::Italian:
            return {LanguageColumn::EN, "it", "it"};
        case SystemLanguage::Thai:
            return {LanguageColumn::EN, "th", "th"};
        case SystemLanguage::Turkish:
            return {LanguageColumn::EN, "tr", "tr"};
        case SystemLanguage::Vietnamese:
            return {LanguageColumn::EN, "vi", "vi"};
        case SystemLanguage::Estonian:
            return {LanguageColumn::EN, "es", "en"};  // the servers expect "es" here
        default:
            return {LanguageColumn::EN, "en", "en"};
    }
}

LanguageManager::Choice LanguageManager::Current() {
    // The test is for the key's presence, not its value, as 0 is a real choice: English picked on
    // a Korean device stays English.
    if (DataUtil::HasKey(kPrefKey)) return ForStoredChoice(DataUtil::GetInt(kPrefKey));
    return ForSystemLanguage(DeviceLanguage::Get());
}

LanguageColumn LanguageManager::CurrentColumn() {
    return Current().column;
}

std::string LanguageManager::GetLanguage(LanguageEnum key) const {
    const LanguageColumn column = CurrentColumn();
    const LanguageItem* item = nullptr;
    if (DefaultLanguage)
        if (auto it = DefaultLanguage->languageDic.find(key);
            it != DefaultLanguage->languageDic.end())
            item = &it->second;
    // An empty text counts as missing. If the column in use is EN itself, the English step below
    // fails as well and the key's name is returned.
    if (item && !item->Text(column).empty()) return item->Text(column);
    const std::string name = engine::EnumName(key);
    if (item && !item->EN.empty()) {
        MLog::Warn("language key " + name + " has no text in its column; English used");
        return item->EN;
    }
    MLog::Warn("language key " + name + " missing from the table");
    return name;
}

std::string LanguageManager::GetLanguageKey() const {
    return Current().languageKey;
}

// Not interchangeable with GetLanguageKey: Korean is "kr" here and "ko" there, ZH_CN "zh_cn" and
// "zh".
std::string LanguageManager::GetWeatherLanguage() const {
    return Current().weatherKey;
}
