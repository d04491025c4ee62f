/*
 * Checks which text a key gives: the one in the column of the stored choice, or of the device
 * language when nothing is stored, with fallbacks for gaps in the table. The manager tests hand
 * small tables written in code to a LanguageManager, which looks up the stored preference and
 * DeviceLanguage when it is asked. Widgets refill on LANGUAGE_CHANGE, so a new choice is stored
 * before the event is sent. The last two tests load the table under content, whole and in damaged
 * copies, and their expected messages depend on its present rows and their order.
 */
#include "framework/language/language_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/language/localized_text.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "tests/support/temp_dir.h"

namespace {
// Pairs a column with a printable name, so that a failed check on the shipped table can say which
// language lacks the text.
const std::vector<std::pair<const char*, LanguageColumn>> kColumns = {
    {"ZH_CN", LanguageColumn::ZH_CN},
    {"ZH_TW", LanguageColumn::ZH_TW},
    {"Korean", LanguageColumn::Korean},
    {"Japanese", LanguageColumn::Japanese},
    {"EN", LanguageColumn::EN},
    {"Spanish", LanguageColumn::Spanish},
    {"Portuguese", LanguageColumn::Portuguese},
    {"French", LanguageColumn::French},
    {"German", LanguageColumn::German},
    {"Russian", LanguageColumn::Russian}};

// The runtime member lives as long as the test and holds the manager's object, so the pointer from
// Make stays usable until the test ends.
class Localisation : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // The table is set before OnCreate is called, because OnCreate announces the language and
    // widgets already listening fill themselves from the table at that moment.
    LanguageManager* Make(const std::string& table) {
        auto* o = rt.CreateObject("LanguageManager");
        auto* m = o->AddComponent<LanguageManager>();
        m->Language = LanguageData_SO::Parse(table);
        m->OnCreate();
        return m;
    }
    // OK's text in every column is the column's name; Or has only English.
    static std::string Table() {
        return "key\tZH_CN\tZH_"
               "TW\tKorean\tJapanese\tEN\tSpanish\tPortuguese\tFrench\tGerman\tRussian\n"
               "OK\tZH_CN\tZH_"
               "TW\tKorean\tJapanese\tEN\tSpanish\tPortuguese\tFrench\tGerman\tRussian\n"
               "Or\t\t\t\t\tor\t\t\t\t\t\n";
    }
};

// An empty stored value means that no choice was saved and the device language decides; text is
// what the key OK must give, which in Table() is the name of its column.
struct ChoiceCase {
    std::optional<int> stored;
    SystemLanguage device;
    const char* text;
    const char* code;
    const char* weather;
};

TEST_F(Localisation, ColumnAndCodesFollowTheStoredChoiceOrTheDeviceLanguage) {
    auto* m = Make(Table());
    using S = SystemLanguage;
    // The numbered rows pair the choice with a device language that would give another text, which
    // shows that the stored number wins: 1 on an English device gives Korean, 0 on a Korean device
    // gives EN. A device language without a column of its own, such as Dutch, reads the EN column.
    std::vector<ChoiceCase> cases = {
        {std::nullopt, S::Spanish, "Spanish", "en", "en"},
        {std::nullopt, S::Estonian, "EN", "es", "en"},
        {std::nullopt, S::Korean, "Korean", "ko", "kr"},
        {std::nullopt, S::Chinese, "ZH_CN", "zh", "zh_cn"},
        {std::nullopt, S::ChineseTraditional, "ZH_TW", "zh-TW", "zh_tw"},
        {std::nullopt, S::Arabic, "EN", "ar", "ar"},
        {std::nullopt, S::Vietnamese, "EN", "vi", "vi"},
        {std::nullopt, S::Dutch, "EN", "en", "en"},
        {std::nullopt, S::Russian, "Russian", "ru", "ru"},
        {0, S::Korean, "EN", "en", "en"},
        {1, S::English, "Korean", "ko", "kr"},
        {3, S::English, "Spanish", "en", "en"},
        {7, S::English, "ZH_CN", "zh", "zh_cn"},
        {8, S::English, "ZH_TW", "zh-TW", "zh_tw"},
        {9, S::English, "Russian", "ru", "ru"},
        {-1, S::Korean, "Russian", "ru", "ru"},
    };
    // One manager serves all rows without being created again, so the choice has to be read at the
    // time of the call. A row without a stored value deletes the key, or a number left from before
    // would override its device language.
    for (auto& c : cases) {
        DeviceLanguage::Set(c.device);
        if (c.stored)
            DataUtil::SetInt(LanguageManager::kPrefKey, *c.stored);
        else
            DataUtil::DeleteKey(LanguageManager::kPrefKey);
        std::string label = c.stored ? std::to_string(*c.stored) : engine::EnumName(c.device);
        EXPECT_EQ(m->GetLanguage(LanguageEnum::OK), c.text) << label;
        EXPECT_EQ(m->GetLanguageKey(), c.code) << label;
        EXPECT_EQ(m->GetWeatherLanguage(), c.weather) << label;
    }
}

TEST_F(Localisation, MissingTextFallsBackToEnglishThenToTheKeyNameWithALogLine) {
    MLog::SetLogger(true, true, true);
    // The added row has a ZH_CN text and nine empty cells, which keeps it at the full eleven
    // columns, so what is tested is an empty text and not a short row.
    auto* m = Make(Table() + "Later\tZH_CN\t\t\t\t\t\t\t\t\t\n");
    DataUtil::SetInt(LanguageManager::kPrefKey, 2);  // Japanese
    engine::LogCapture cap;
    EXPECT_EQ(m->GetLanguage(LanguageEnum::Or), "or");
    EXPECT_TRUE(cap.Contains("Or"));
    // GoodNight has no row in this table at all, whereas Or has a row whose Japanese cell is
    // empty; the first ends at the key's name, the second at its English text.
    EXPECT_EQ(m->GetLanguage(LanguageEnum::GoodNight), "GoodNight");
    EXPECT_TRUE(cap.Contains("GoodNight missing"));
    EXPECT_EQ(m->GetLanguage(LanguageEnum::Later), "Later");  // no Japanese, no English
}

TEST_F(Localisation, ParseReportsMissingColumnsUnknownKeysAndKeepsTheLaterRow) {
    std::vector<std::string> problems;
    // The header names two of the ten languages, which gives eight problems, and Nope is the
    // ninth. The second OK row adds none: a repeated key is not reported, its later text simply
    // wins. The doubled backslash puts a backslash and an n into the table, which come out as a
    // line break.
    auto t = LanguageData_SO::Parse(
        "key\tEN\tFrench\nOK\tfine\tbien\nNope\tx\ty\nOK\tokay\\nyes\tok\n", &problems);
    // The lookup by key is read after this call, which fills it from the parsed rows.
    t->InitLanaguage();
    EXPECT_EQ(t->languageDic.at(LanguageEnum::OK).EN, "okay\nyes");
    EXPECT_EQ(problems.size(), 9u);  // eight missing columns and one unknown key
}

TEST_F(Localisation, WidgetsFillOnStartRefillOnChangeAndWarnWithoutAText) {
    auto* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto& label = engine::ui::AddText(*canvas, "Label");
    label.gameObject().AddComponent<LanguageUtil>()->key = LanguageEnum::OK;
    // This object carries the language component but no text component, which is the case that
    // must log the warning.
    auto& bare = engine::ui::Node(*canvas, "Bare");
    bare.AddComponent<LanguageUtil>()->key = LanguageEnum::Or;
    DeviceLanguage::Set(SystemLanguage::French);
    engine::LogCapture cap;
    rt.Step(0.016f);  // widgets start before the manager exists: nothing yet
    EXPECT_EQ(label.text, "");
    Make(Table());  // its start-up change fills them
    EXPECT_EQ(label.text, "French");
    EXPECT_TRUE(cap.Contains("Or Language 绑定错误"));
    // Stored first, then announced: the refill reads the choice while the event is being handled.
    DataUtil::SetInt(LanguageManager::kPrefKey, 6);
    EventManager::Send(ListenerType::LANGUAGE_CHANGE);
    EXPECT_EQ(label.text, "German");
    // A destroyed widget leaves the bus; an inactive one refills when enabled again.
    label.gameObject().SetActive(false);
    DataUtil::SetInt(LanguageManager::kPrefKey, 1);
    EventManager::Send(ListenerType::LANGUAGE_CHANGE);
    // No frame runs between this and the check, so the refill has to happen within the activation
    // itself.
    label.gameObject().SetActive(true);
    EXPECT_EQ(label.text, "Korean");
    // Both widgets hang under the canvas and go with it. The frame after it lets the removal take
    // effect before the listeners are counted.
    rt.Destroy(canvas);
    rt.Step(0.016f);
    EXPECT_EQ(EventManager::Count(ListenerType::LANGUAGE_CHANGE), 0u);
}

TEST(LanguageContent, TheShippedTableHasEveryKeyInEveryColumn) {
    std::vector<std::string> problems;
    auto t = LanguageData_SO::LoadFile(LanguageData_SO::ShippedPath(NORRA_SOURCE_DIR "/content"),
                                       &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    t->InitLanaguage();
    int keys = 0;
    // The enumeration may have gaps, so the loop walks the whole numeric range and skips numbers
    // that have no name.
    for (int v = engine::EnumRange<LanguageEnum>::min; v <= engine::EnumRange<LanguageEnum>::max;
         ++v) {
        auto key = static_cast<LanguageEnum>(v);
        if (!engine::EnumIsNamed(key)) continue;
        ++keys;
        auto it = t->languageDic.find(key);
        ASSERT_NE(it, t->languageDic.end()) << engine::EnumName(key);
        for (auto& [name, col] : kColumns)
            EXPECT_FALSE(it->second.Text(col).empty()) << engine::EnumName(key) << " " << name;
    }
    // A new key needs this number raised, along with the "of 121 keys" texts in the next test.
    EXPECT_EQ(keys, 121);
    EXPECT_EQ(t->language.size(), t->languageDic.size());  // no key twice
}
TEST(LanguageContent, ATableThatLostRowsOrTextsLoadsWhatItHasWithAProblemPerLoss) {
    const std::string shipped =
        engine::ReadFile(LanguageData_SO::ShippedPath(NORRA_SOURCE_DIR "/content")).value();
    auto lineOf = [&](const std::string& key) {
        size_t at = shipped.find("\n" + key + "\t");
        return std::count(shipped.begin(), shipped.begin() + static_cast<std::ptrdiff_t>(at),
                          '\n') +
               2;
    };
    // The search includes the line break before the key and the tab after it, so a key that is
    // part of a longer one is not taken for it. The row goes together with its own line break,
    // leaving the neighbours whole.
    auto withoutRow = [&](const std::string& key) {
        std::string t = shipped;
        size_t at = t.find("\n" + key + "\t") + 1;
        t.erase(at, t.find('\n', at) + 1 - at);
        return t;
    };
    // Cuts from the row's last tab up to its line break, which stays; ten of the eleven columns
    // remain.
    auto withoutLastText = [&](const std::string& key) {
        std::string t = shipped;
        size_t at = t.find("\n" + key + "\t") + 1;
        size_t end = t.find('\n', at);
        t.erase(t.rfind('\t', end), end - t.rfind('\t', end));
        return t;
    };
    // The position just after the 60th line break, so the cut there leaves complete lines.
    const size_t firstRowsEnd = [&] {
        size_t at = 0;
        for (int i = 0; i < 60; ++i) at = shipped.find('\n', at) + 1;
        return at;
    }();
    // Problems are compared as whole lists, so their order counts too. A long list of missing keys
    // names the first ten and ends in dots. The last case leaves its list empty because it is
    // checked in a branch of its own.
    const struct {
        const char* why;
        std::string text;
        std::vector<std::string> problems;  // "<path>" stands for the file's path
    } cases[] = {
        {"whole", shipped, {}},
        {"a row lost", withoutRow("OK"), {"language table <path>: no row for 1 of 121 keys: OK"}},
        {"a row lost its last text",
         withoutLastText("GoodNoon"),
         {engine::Format("language table line {0}: 10 of 11 columns", lineOf("GoodNoon"))}},
        {"cut at a line end",
         shipped.substr(0, firstRowsEnd),
         {"language table <path>: no row for 64 of 121 keys: SaveSkinEditor, GuideSayHi, "
          "TokenError, GuideSayBattery, GuideSayDance, GUideSayShake, GuideNote, GuideNoteClose, "
          "Score, MaxScore, ..."}},
        {"cut in half", shipped.substr(0, shipped.size() / 2), {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("table.tsv");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. Binary mode keeps the line ends as they are in the text.
        std::ofstream(path, std::ios::binary) << c.text;
        std::vector<std::string> problems;
        auto table = LanguageData_SO::LoadFile(path, &problems);
        // Half the size falls at a place that moves with any edit of the table, so the exact keys
        // cannot be written down. The cut row may report a problem of its own first, hence the
        // look at the last one.
        if (std::string(c.why) == "cut in half") {
            // Wherever the cut falls, the keys after it have no row.
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(problems.back().find("language table " + path + ": no row for "),
                      std::string::npos)
                << problems.back();
        } else {
            std::vector<std::string> expected;
            for (auto p : c.problems) {
                if (auto at = p.find("<path>"); at != std::string::npos) p.replace(at, 6, path);
                expected.push_back(p);
            }
            EXPECT_EQ(problems, expected) << c.why;
        }
        // What the table has is used: every whole row that is there (and a cut one
        // whose key is whole).
        const size_t wholeRows =
            static_cast<size_t>(std::count(c.text.begin(), c.text.end(), '\n')) - 3;
        // Three of the counted lines hold no key row: the 60 lines of the cut table give 57 rows,
        // which fits 64 missing of 121. The upper bound allows one more, for a last row cut after
        // its key.
        EXPECT_GE(table->language.size(), wholeRows) << c.why;
        EXPECT_LE(table->language.size(), wholeRows + 1) << c.why;
    }
}
}  // namespace
