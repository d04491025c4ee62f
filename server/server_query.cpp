/*
 * Splits a raw query into decoded pairs and gives up on the whole query at the first bad one. The
 * text is cut at "&" and "=" before PercentDecode runs, so an encoded separator stays part of its
 * key or value. IsUtf8 then checks the decoded bytes, since escapes can produce any byte.
 */
#include "server/server_query.h"

#include <set>

namespace server {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Each escape becomes one byte: "%41" gives 4 * 16 + 1 = 65, "A".
std::optional<std::string> PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: in "a%4" the "%" is at 1, and 1 + 2 reaches the size 3, so it is
        // refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int a = Hex(text[i + 1]), b = Hex(text[i + 2]);
        if (a < 0 || b < 0) return std::nullopt;
        out += static_cast<char>(a * 16 + b);
        i += 2;
    }
    return out;
}

// The lead byte tells how many continuation bytes follow (n) and gives the top bits of cp; each
// continuation byte adds six more. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
bool IsUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte is at i + n, so a sequence cut off by the end of the text is
        // refused before it is read.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses code points written longer than needed (C0 AF would be 0x2F, which fits one
        // byte), those past 0x10FFFF and the UTF-16 surrogates.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::optional<Query> ParseQuery(const std::string& raw, std::string* error) {
    Query out;
    // No query at all is valid and has no pairs; the loop would refuse it as a pair without "=".
    if (raw.empty()) return out;
    std::set<std::string> seen;
    size_t start = 0;
    // "<=" lets a trailing "&" count: "a=1&" leaves an empty last pair, which is refused for
    // having no "=".
    while (start <= raw.size()) {
        size_t end = raw.find('&', start);
        if (end == std::string::npos) end = raw.size();
        const std::string pair = raw.substr(start, end - start);
        // Only the first "=" separates, so "a=b=c" has the value "b=c".
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            *error = "a query pair without \"=\"";
            return std::nullopt;
        }
        auto key = PercentDecode(pair.substr(0, eq));
        auto value = PercentDecode(pair.substr(eq + 1));
        if (!key || !value) {
            *error = "a bad percent escape";
            return std::nullopt;
        }
        if (key->empty()) {
            *error = "an empty key";
            return std::nullopt;
        }
        if (!IsUtf8(*key) || !IsUtf8(*value)) {
            *error = "a value that is not UTF-8";
            return std::nullopt;
        }
        // Keys are compared after decoding, so "a=1&%61=2" repeats "a".
        if (!seen.insert(*key).second) {
            *error = "the key \"" + *key + "\" given twice";
            return std::nullopt;
        }
        out.emplace_back(std::move(*key), std::move(*value));
        start = end + 1;
        if (end == raw.size()) break;
    }
    return out;
}

}  // namespace server
