/*
 * Turns values into text and text into values without depending on the locale's number format. The
 * parsers share Trim, accept only text that is used up entirely, and report failure by returning
 * false.
 */
#include "platform/engine/core/format.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

std::string FloatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Tries the shortest float text first, so a double that came from the float 0.1 prints "0.1"
    // and not "0.10000000149011612". A value that a float cannot hold exactly is printed again as
    // a double.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    if (static_cast<double>(static_cast<float>(v)) != v)
        r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view num = format.substr(i + 1, close - i - 1);
                size_t n = 0;
                auto r = std::from_chars(num.data(), num.data() + num.size(), n);
                // A placeholder counts only if the braces hold nothing but an index in range;
                // otherwise the brace is copied as ordinary text. With one argument "A", "{0} {7}"
                // gives "A {7}" and "{{0}}" gives "{A}". Inserted text is not scanned again.
                if (r.ec == std::errc() && r.ptr == num.data() + num.size() && n < args.size()) {
                    out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(format[i]);
    }
    return out;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the end to emit the last piece, so "a,,b" gives three pieces and an empty
    // text gives one empty piece.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

bool ParseBool(std::string_view text, bool* out) {
    std::string t = Trim(text);
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") {
        *out = true;
        return true;
    }
    if (t == "false") {
        *out = false;
        return true;
    }
    return false;
}

bool ParseInt(std::string_view text, long long* out) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    const char* b = t.data();
    // from_chars does not accept a leading plus, so it is skipped by hand.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, t.data() + t.size(), *out);
    // Trailing text is refused, but "12px" has already stored 12, so *out counts only when this
    // returns true.
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool ParseFloat(std::string_view text, double* out) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    const char* b = t.data();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, t.data() + t.size(), *out);
    // from_chars accepts "inf" and "nan", so the finite check is what refuses them.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(*out);
}

}  // namespace engine
