/*
 * Formats and prints what the player shows: name suggestions, wrapped help, status text turned
 * into JSON, and console lines that share the terminal with a prompt. LineBuf cuts a character
 * stream into lines and hands each to a callback. Console's Line, Text and Json all end in Write,
 * which takes the lock and redraws the prompt. Prompt and Typed tell Write whether a prompt is on
 * screen, so they must be called around each line read.
 */
#include "player/console.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {
// Edits (insert, delete, change, swap of two neighbours) from `a` to `b`.
size_t Distance(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    // d[i][j] is the cost of turning the first i bytes of `a` into the first j of `b`. The swap
    // case looks two back on both sides: "hlep" to "help" costs 1, where plain changes would cost
    // 2.
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}
}  // namespace

std::string NearestName(const std::string& typed, const std::vector<std::string>& names) {
    // Longer words than any name cost time for nothing: no name is near them.
    if (typed.empty() || typed.size() > 40) return {};
    std::string best;
    // Starting at 3 with a strict comparison accepts two edits at most, and the earlier name wins
    // a tie. "sta" is 3 edits from "status" but counts as 2, being its start. "sh" is 2 from
    // "show" and is skipped, as 2 is not below its length.
    size_t bestDistance = 3;
    for (const auto& name : names) {
        size_t d = Distance(typed, name);
        // A start of a name counts as near (but "a" is not near everything).
        if (d > 2 && typed.size() >= 3 && name.rfind(typed, 0) == 0) d = 2;
        // Two edits of a three-letter word make it any other word.
        if (d >= typed.size()) continue;
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return best;
}

// Wraps at spaces. The caller places the first line, so it gets no indent; later lines count
// theirs towards the width. With width 10 and an indent of two, "one two three" gives "one two"
// and "  three". A word too long for the width stays whole on its own line, and empty text gives
// one newline.
std::string WrapText(const std::string& text, size_t width, const std::string& indent) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const size_t lead = out.empty() ? 0 : indent.size();
        if (!line.empty() && lead + line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : indent) + line + "\n";
            line = word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        start = end + 1;
    }
    if (!line.empty() || out.empty()) out += (out.empty() ? "" : indent) + line + "\n";
    return out;
}

std::string HelpSummary(const std::string& help, size_t width) {
    const size_t colon = help.find(": ");
    size_t end = help.size();
    if (colon != std::string::npos)
        for (const char* stop : {"; ", ". ", " ("}) {
            // Searching after the colon keeps a " (" among the command's arguments from ending the
            // summary; the earliest stop wins.
            const size_t at = help.find(stop, colon + 2);
            if (at != std::string::npos) end = std::min(end, at);
        }
    std::string s = help.substr(0, end);
    // The width must be at least 3, since the subtraction is unsigned.
    if (s.size() > width) s = s.substr(0, width - 3) + "...";
    return s;
}

LineBuf::int_type LineBuf::overflow(int_type c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize LineBuf::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        if (s[i] == '\n') {
            std::string l;
            // The buffer is emptied before the callback runs, so the callback never sees the old
            // line still pending. Text after the last newline waits here for the next write.
            l.swap(pending_);
            line_(l);
        } else {
            pending_ += s[i];
        }
    }
    return n;
}

// `where` brings its own separator: with "a.txt:3: ", the line "norra: bad" becomes "a.txt:3:
// bad".
std::string ErrorLine(const std::string& line, const std::string& where) {
    if (where.empty()) return line;
    static const std::string kPrefix = "norra: ";
    return where + (line.rfind(kPrefix, 0) == 0 ? line.substr(kPrefix.size()) : line);
}

// Reads the status by its indentation: two spaces and "name: value" make a field, "name:" alone
// opens a list, and other indented lines join the latest field.
nlohmann::json StatusFields(const std::string& status) {
    nlohmann::json fields = nlohmann::json::object();
    std::string last;
    std::istringstream is(status);
    for (std::string line; std::getline(is, line);) {
        const size_t text = line.find_first_not_of(' ');
        if (text == std::string::npos || text == 0) continue;  // "status:" itself
        const size_t colon = line.find(": ", text);
        if (text == 2 && colon != std::string::npos) {
            std::string name = line.substr(text, colon - text);
            // A name seen before gets a number ("phone 2").
            for (int n = 2; fields.contains(name); ++n)
                name = line.substr(text, colon - text) + " " + std::to_string(n);
            fields[name] = line.substr(colon + 2);
            last = name;
        } else if (text == 2 && !line.empty() && line.back() == ':') {
            last = line.substr(text, line.size() - text - 1);
            fields[last] = nlohmann::json::array();
        } else if (!last.empty()) {
            nlohmann::json& v = fields[last];
            // The first extra line turns a single value into a list, so "A" followed by "more"
            // becomes ["A", "more"].
            if (!v.is_array()) v = nlohmann::json::array({v});
            v.push_back(line.substr(text));
        } else {
            fields[line.substr(text)] = true;
        }
    }
    return fields;
}

std::string Console::Stamp() const {
    std::ostringstream s;
    s << std::fixed << std::setprecision(3) << std::setw(8) << appTime_();
    return s.str();
}

void Console::Write(const std::string& text, bool error) {
    std::lock_guard lock(mutex_);
    const bool redraw = prompt_ && atPrompt_;
    if (redraw) std::cout << "\r\033[K";
    if (error) {
        // Standard output is flushed first so that the prompt is erased before the error text
        // appears on the other stream.
        std::cout.flush();
        std::cerr << text << std::flush;
    } else {
        std::cout << text;
    }
    if (redraw) std::cout << "norra> ";
    std::cout.flush();
}

void Console::Line(const std::string& line, bool error) {
    // Errors stay plain text on standard error even in JSON mode.
    if (json_ && !error) return Json("output", {{"text", line}});
    Write(line + "\n", error);
}

void Console::Text(const std::string& text) {
    Write(text, false);
}

void Console::Json(const std::string& kind, const nlohmann::json& fields) {
    nlohmann::json j = {{"t", appTime_()}, {"kind", kind}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (fields.is_object()) j[it.key()] = it.value();
    // Invalid UTF-8 is replaced, as dump would otherwise throw; the indent of -1 keeps the record
    // on one line.
    Write(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", false);
}

void Console::Prompt() {
    std::lock_guard lock(mutex_);
    if (!prompt_ || atPrompt_) return;
    std::cout << "norra> " << std::flush;
    atPrompt_ = true;
}

void Console::Typed() {
    std::lock_guard lock(mutex_);
    atPrompt_ = false;
}
