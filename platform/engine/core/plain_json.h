#pragma once
// A cursor over JSON text in the plain form the app's own shipped files are written
// in. The quick readers of the pose tracks and the skin catalogue fill their records
// straight from it and give up (false) on anything it does not take, which a full
// reader then reads; what it takes, it reads as the full readers do.
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace engine {

class PlainJsonCursor {
  public:
    explicit PlainJsonCursor(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    /// Skips JSON white space.
    void Space();
    /// Takes `c` when it comes next, after white space.
    bool Take(char c);
    /// Takes the word when it comes next (no white space skipped).
    bool Word(std::string_view w);
    /// A string of printable ASCII without escapes, as a view into the text.
    bool String(std::string_view& out);
    /// `true` or `false`.
    bool Bool(bool& out);
    /// A number strictly as the grammar writes it. `whole` when it has no fraction and
    /// no exponent; then `i` holds it (more than 18 digits are not taken) and `d` is
    /// i as a double (so "-0" is 0). Otherwise `d` is the nearest double, as a full
    /// reader rounds it; one out of a double's range is not taken.
    bool Number(bool& whole, std::int64_t& i, double& d);
    /// Nothing but white space is left.
    bool AtEnd();

  private:
    const char* p_;
    const char* end_;
};

// Defined here, and inlined: the readers call these for every few characters of a
// text of a few megabytes read at start.

inline void PlainJsonCursor::Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

inline bool PlainJsonCursor::Take(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
}

inline bool PlainJsonCursor::Word(std::string_view w) {
    if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w)
        return false;
    p_ += w.size();
    return true;
}

inline bool PlainJsonCursor::String(std::string_view& out) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ < end_ && *p_ != '"') {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c >= 0x7f || c == '\\') return false;
        ++p_;
    }
    if (p_ == end_) return false;
    out = std::string_view(start, static_cast<size_t>(p_ - start));
    ++p_;
    return true;
}

inline bool PlainJsonCursor::Bool(bool& out) {
    Space();
    if (Word("true")) return out = true, true;
    if (Word("false")) return out = false, true;
    return false;
}

// A short fraction is its digits over a power of ten, both exact as doubles, so the
// one division rounds it as a full reader would; other forms go to one.
[[gnu::always_inline]] inline bool PlainJsonCursor::Number(bool& whole, std::int64_t& i,
                                                           double& d) {
    Space();
    const char* start = p_;
    const char* q = p_;
    auto digit = [&](const char* at) { return at < end_ && *at >= '0' && *at <= '9'; };
    const bool negative = q < end_ && *q == '-';
    if (negative) ++q;
    if (!digit(q)) return false;
    std::uint64_t m = 0;
    int digits = 0;
    if (*q == '0') {
        ++q;
    } else {
        for (; digit(q); ++q, ++digits) m = m * 10 + static_cast<std::uint64_t>(*q - '0');
    }
    whole = true;
    int fraction = 0;
    if (q < end_ && *q == '.') {
        whole = false;
        ++q;
        if (!digit(q)) return false;
        for (; digit(q); ++q, ++fraction) m = m * 10 + static_cast<std::uint64_t>(*q - '0');
    }
    bool exponent = false;
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        whole = false;
        exponent = true;
        ++q;
        if (q < end_ && (*q == '+' || *q == '-')) ++q;
        if (!digit(q)) return false;
        while (digit(q)) ++q;
    }
    p_ = q;
    // Up to 18 digits cannot overflow the sum above.
    if (whole) {
        if (digits > 18) return false;
        i = negative ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
        d = static_cast<double>(i);
        return true;
    }
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!exponent && digits + fraction <= 18 && m <= (std::uint64_t{1} << 53) && fraction <= 22) {
        const double r = static_cast<double>(m) / kPowers[fraction];
        d = negative ? -r : r;
        return true;
    }
    auto [at, ec] = std::from_chars(start, q, d);
    return ec == std::errc() && at == q;
}

inline bool PlainJsonCursor::AtEnd() {
    Space();
    return p_ == end_;
}

}  // namespace engine
