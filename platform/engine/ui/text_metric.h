#pragma once
// The fixed text metric of the headless engine: there is no font rasteriser, so
// text sizes follow this rule, which tests and layouts may rely on exactly.
//
// - A code point below U+1100 (Latin, Greek, Cyrillic, punctuation, the space)
//   advances 0.5 x the font size; every other code point (Hangul, kana, CJK,
//   full-width forms, emoji) advances 1.0 x the font size.
// - A line is 1.2 x font size x line spacing high.
// - "\n" always breaks a line. Wrapping is greedy: words (runs of code points
//   below U+1100 other than the space) stay whole unless one alone is wider than
//   the line, then it breaks between code points; a wide code point may break on
//   either side; spaces at a wrapped line's end are dropped.
// - A width of 0 or less does not wrap.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextMetric {
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;

    /// UTF-8 to code points; a malformed byte reads as U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    static float Advance(char32_t c, float fontSize);
    /// Width of the widest line (lines split only at "\n").
    static float Width(std::string_view utf8, float fontSize);
    static float LineHeight(float fontSize, float lineSpacing = 1.0f);
    /// The lines of `utf8` wrapped to `width`.
    static std::vector<std::string> Wrap(std::string_view utf8, float fontSize, float width);
    static float WrappedHeight(std::string_view utf8, float fontSize, float width,
                               float lineSpacing = 1.0f);
    /// Number of code points.
    static size_t Length(std::string_view utf8);
};

}  // namespace engine
