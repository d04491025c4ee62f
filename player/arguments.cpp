/*
 * Turns typed arguments into range-checked numbers and typed text into something fit to print. The
 * int and float readers pass through the wider ones, which parse, check and print the error, so a
 * failure is reported once and leaves the caller's output untouched. Error messages echo the input
 * through the quoting function, which copies printable characters and escapes other bytes one at a
 * time.
 */
#include "player/arguments.h"

#include <ostream>

#include "platform/engine/core/format.h"
#include "player/commands.h"

namespace {

// The length of the UTF-8 sequence at `s[i]` when it is a valid one for a printable
// character (not a C1 control), else 0.
size_t PrintableUtf8(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    // Lead bytes c0 and c1 could start only overlong forms, and those above f4 only values past
    // the Unicode range, so they keep n at 0.
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    if (c >= 0xe0 && c <= 0xef) n = 3;
    if (c >= 0xf0 && c <= 0xf4) n = 4;
    if (n == 0 || i + n > s.size()) return 0;
    // The shift leaves the lead byte's payload bits: 0x1f, 0x0f or 0x07. For e2 82 ac, cp goes
    // 0x2, 0x82, 0x20ac.
    unsigned cp = c & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3f);
    }
    // Overlong forms, surrogates, beyond U+10FFFF, and the C1 controls.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff))) return 0;
    if (cp >= 0xd800 && cp <= 0xdfff) return 0;
    if (cp < 0xa0) return 0;
    return n;
}

std::string Hex(unsigned char c) {
    const char* digits = "0123456789abcdef";
    return std::string("\\x") + digits[c >> 4] + digits[c & 15];
}

}  // namespace

std::string Quoted(std::string_view text, size_t maxChars) {
    std::string out = "\"";
    size_t chars = 0, i = 0;
    // The limit counts characters read, not bytes written: an escape or a multi-byte character
    // counts as one.
    while (i < text.size() && chars < maxChars) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t n = c >= 0x80 ? PrintableUtf8(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Skips one byte, so a valid character right after a bad byte is still recognised.
            out += Hex(c);
            ++i;
        }
        ++chars;
    }
    out += '"';
    // Text of exactly `maxChars` characters gets no dots.
    if (i < text.size()) out += "...";
    return out;
}

bool WholeArg(PlayerContext& ctx, const std::string& what, const std::string& text, long long lo,
              long long hi, long long* out, const char* expected) {
    long long v = 0;
    if (engine::ParseInt(text, &v) && v >= lo && v <= hi) {
        *out = v;
        return true;
    }
    ctx.err << "norra: " << what << " must be ";
    if (expected)
        ctx.err << expected;
    else
        ctx.err << "a whole number in " << lo << ".." << hi;
    ctx.err << ", not " << Quoted(text) << "\n";
    return false;
}

bool WholeArg(PlayerContext& ctx, const std::string& what, const std::string& text, long long lo,
              long long hi, int* out, const char* expected) {
    long long v = 0;
    // The range is checked before narrowing, so `lo` and `hi` must themselves fit an int.
    if (!WholeArg(ctx, what, text, lo, hi, &v, expected)) return false;
    *out = static_cast<int>(v);
    return true;
}

bool NumberArg(PlayerContext& ctx, const std::string& what, const std::string& text, double lo,
               double hi, double* out, const char* expected) {
    double v = 0;
    // The parse takes finite numbers only: no NaN, no infinity.
    if (engine::ParseFloat(text, &v) && v >= lo && v <= hi) {
        *out = v;
        return true;
    }
    ctx.err << "norra: " << what << " must be ";
    if (expected)
        ctx.err << expected;
    else
        ctx.err << "a number in " << engine::FloatText(lo) << ".." << engine::FloatText(hi);
    ctx.err << ", not " << Quoted(text) << "\n";
    return false;
}

bool NumberArg(PlayerContext& ctx, const std::string& what, const std::string& text, double lo,
               double hi, float* out, const char* expected) {
    double v = 0;
    // The range check is made on the double; rounding to float comes afterwards.
    if (!NumberArg(ctx, what, text, lo, hi, &v, expected)) return false;
    *out = static_cast<float>(v);
    return true;
}
