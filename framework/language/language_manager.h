#pragma once
// Localisation: every text shown to the user is looked up by a LanguageEnum key
// in a table with ten language columns. The column is the user's choice in the
// settings ("SetLanguageBySelf") or else the device language.
//
// A key missing from the table, or with no text in the chosen column, falls back
// to the English text and then to the key's member name, with a log line.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/language/language_device.h"
#include "framework/language/language_enum.h"

/// The columns of the table, in table order.
enum class LanguageColumn {
    ZH_CN,
    ZH_TW,
    Korean,
    Japanese,
    EN,
    Spanish,
    Portuguese,
    French,
    German,
    Russian
};

/// One row of the table.
struct LanguageItem {
    std::string name;
    LanguageEnum key = LanguageEnum::None;
    std::string ZH_CN, ZH_TW, Korean, Japanese, EN, Spanish, Portuguese, French, German, Russian;

    const std::string& Text(LanguageColumn c) const;
    std::string& Text(LanguageColumn c);
};

/// The table asset.
struct LanguageData_SO {
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::vector<LanguageItem> language;
    std::map<LanguageEnum, LanguageItem> languageDic;

    /// Builds languageDic from the rows in order; a later row of a key replaces an earlier one.
    void InitLanaguage();

    /// Reads the tab-separated table (header "key" plus the column names). Rows of
    /// unknown keys are skipped with a log line; `problems` collects what was wrong
    /// (also a row with fewer cells than the header).
    static std::shared_ptr<LanguageData_SO> Parse(const std::string& text,
                                                  std::vector<std::string>* problems = nullptr);
    /// Reads a whole table from a file: as Parse, and a key without a row is a problem.
    static std::shared_ptr<LanguageData_SO> LoadFile(const std::string& path,
                                                     std::vector<std::string>* problems = nullptr);
    /// The shipped table: "languages/language_table.tsv" under the content root.
    static std::string ShippedPath(const std::string& contentRoot);
};

class LanguageManager : public BaseInstance<LanguageManager> {
  public:
    /// Template "LanguageManager", in the base layer's list.
    static void RegisterTemplates();
    static constexpr const char* kPrefKey = "SetLanguageBySelf";

    /// The table (set on the manager's template from the shipped content).
    std::shared_ptr<LanguageData_SO> Language;
    /// The working copy made at start.
    std::shared_ptr<LanguageData_SO> DefaultLanguage;
    bool useLoclLanguage = false;
    SystemLanguage systemLanguage = SystemLanguage::English;

    std::string GetLanguage(LanguageEnum key) const;
    /// The language code of the AI-talk requests.
    std::string GetLanguageKey() const;
    /// The weather service's language code.
    std::string GetWeatherLanguage() const;

    /// The column in use now (the preference is read on every call).
    static LanguageColumn CurrentColumn();
    struct Choice {
        LanguageColumn column;
        const char* languageKey;
        const char* weatherKey;
    };
    /// The column and codes for a stored choice, or for the device language.
    static Choice ForStoredChoice(int setLanguageBySelf);
    static Choice ForSystemLanguage(SystemLanguage language);
    static Choice Current();

  protected:
    void OnInit() override;
};
