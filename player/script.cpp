/*
 * Trims a line, drops blanks and comments, and splits the rest; a later # stays an ordinary
 * character.
 */
#include "player/script.h"

#include <sstream>

#include "platform/engine/core/format.h"

std::vector<std::string> ScriptLineWords(const std::string& line) {
    std::string t = engine::Trim(line);
    if (t.empty() || t[0] == '#') return {};
    std::istringstream is(t);
    std::vector<std::string> words;
    for (std::string w; is >> w;) words.push_back(w);
    return words;
}
