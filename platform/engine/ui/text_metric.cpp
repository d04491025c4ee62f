/*
 * Text is measured and wrapped by a fixed rule on code points, with no state kept between calls.
 * UTF-8 is decoded first, each code point gets an advance proportional to the font size, and
 * wrapped lines are encoded back to UTF-8. Height follows from the number of wrapped lines, so
 * Wrap and WrappedHeight always agree.
 */
#include "platform/engine/ui/text_metric.h"

#include <algorithm>

namespace engine {

std::u32string TextMetric::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes, with -1 for a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the input is caught here, so the reads of s[i + k]
        // below stay in bounds.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string TextMetric::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

float TextMetric::Advance(char32_t c, float fontSize) {
    // Line break characters take no width; a carriage return does not end a line, though.
    if (c == U'\n' || c == U'\r') return 0;
    return (c < 0x1100 ? kNarrowAdvance : kWideAdvance) * fontSize;
}

float TextMetric::LineHeight(float fontSize, float lineSpacing) {
    return kLineHeight * fontSize * lineSpacing;
}

float TextMetric::Width(std::string_view utf8, float fontSize) {
    float best = 0, cur = 0;
    for (char32_t c : Decode(utf8)) {
        if (c == U'\n') {
            best = std::max(best, cur);
            cur = 0;
            continue;
        }
        cur += Advance(c, fontSize);
    }
    // The last line has no newline after it to record its width, so it is compared here.
    return std::max(best, cur);
}

size_t TextMetric::Length(std::string_view utf8) {
    return Decode(utf8).size();
}

std::vector<std::string> TextMetric::Wrap(std::string_view utf8, float fontSize, float width) {
    std::vector<std::string> lines;
    std::u32string all = Decode(utf8);
    // Slack for rounding in the summed float advances, so that text exactly as wide as the line
    // still fits.
    const float eps = 1e-3f;
    size_t start = 0;
    while (true) {
        size_t nl = all.find(U'\n', start);
        // A trailing newline leaves start at the end of the text, which yields one more, empty
        // line: "a\n" gives two lines. Empty text gives one empty line.
        std::u32string para = all.substr(start, nl == std::u32string::npos ? nl : nl - start);
        if (width <= 0) {
            lines.push_back(Encode(para));
        } else {
            // Tokens: a word, one space, or one wide code point.
            std::vector<std::u32string> tokens;
            for (size_t i = 0; i < para.size();) {
                char32_t c = para[i];
                if (c == U' ' || c >= 0x1100) {
                    tokens.emplace_back(1, c);
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < para.size() && para[j] != U' ' && para[j] < 0x1100) ++j;
                tokens.push_back(para.substr(i, j - i));
                i = j;
            }
            auto tokenWidth = [&](const std::u32string& t) {
                float w = 0;
                for (char32_t c : t) w += Advance(c, fontSize);
                return w;
            };
            std::u32string line;
            float lineW = 0;
            auto flush = [&] {
                while (!line.empty() && line.back() == U' ') line.pop_back();
                lines.push_back(Encode(line));
                line.clear();
                lineW = 0;
            };
            // At font size 10 and width 12, "aa bb" places "aa" (10), drops the space because 15
            // is too wide, and starts a new line with "bb".
            for (auto& tok : tokens) {
                float w = tokenWidth(tok);
                if (lineW + w <= width + eps) {
                    line += tok;
                    lineW += w;
                    continue;
                }
                if (tok == U" ") {  // a space at the break is dropped
                    flush();
                    continue;
                }
                if (!line.empty()) flush();
                if (w <= width + eps) {
                    line = tok;
                    lineW = w;
                    continue;
                }
                // A word wider than the line breaks between code points.
                for (char32_t c : tok) {
                    float a = Advance(c, fontSize);
                    // The empty check puts at least one code point on each line, so a width
                    // smaller than a single character gives no blank lines. "abcde" at size 10 and
                    // width 12 splits into "ab", "cd" and "e".
                    if (!line.empty() && lineW + a > width + eps) flush();
                    line.push_back(c);
                    lineW += a;
                }
            }
            // The rest of a split word is still in line, so later tokens could join it before this
            // final push.
            lines.push_back(Encode(line));
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

float TextMetric::WrappedHeight(std::string_view utf8, float fontSize, float width,
                                float lineSpacing) {
    // Wrap returns one line for empty text, so zero height needs its own case.
    if (utf8.empty()) return 0;
    return static_cast<float>(Wrap(utf8, fontSize, width).size()) *
           LineHeight(fontSize, lineSpacing);
}

}  // namespace engine
