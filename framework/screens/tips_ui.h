#pragma once
// The toast. (Thin for now: it logs and remembers the texts it showed; the
// settings-and-tips issue brings the screen.)
#include <string>
#include <vector>

#include "framework/language/language_enum.h"

class TipsUI {
  public:
    /// The localised text of `key`.
    static void ShowTips(LanguageEnum key);
    static void ShowTips(const std::string& text);
    /// Every text shown in this app instance, in order.
    static const std::vector<std::string>& shown();
};
