#pragma once
// Reading a command's arguments and echoing what the user typed: numbers are read
// whole and checked against their range, and every echo of typed text is quoted,
// with control bytes escaped and the text cut, so that a stray escape sequence or
// a huge line never reaches the terminal as it is.
#include <iosfwd>
#include <string>
#include <string_view>

struct PlayerContext;

/// `text` between double quotes: control bytes, quotes, backslashes and bytes that
/// are not UTF-8 escaped (\x1b, \", \\), cut after `maxChars` characters with "...".
std::string Quoted(std::string_view text, size_t maxChars = 80);

/// A whole number in lo..hi into `out`; otherwise false, after printing to ctx.err
/// "norra: <what> must be a whole number in lo..hi, not "<text>"" (`expected`, when
/// given, replaces "a whole number in lo..hi").
bool WholeArg(PlayerContext& ctx, const std::string& what, const std::string& text, long long lo,
              long long hi, long long* out, const char* expected = nullptr);
bool WholeArg(PlayerContext& ctx, const std::string& what, const std::string& text, long long lo,
              long long hi, int* out, const char* expected = nullptr);

/// A finite number in lo..hi into `out`; otherwise false, after printing to ctx.err
/// "norra: <what> must be a number in lo..hi, not "<text>"" (`expected` likewise).
bool NumberArg(PlayerContext& ctx, const std::string& what, const std::string& text, double lo,
               double hi, double* out, const char* expected = nullptr);
bool NumberArg(PlayerContext& ctx, const std::string& what, const std::string& text, double lo,
               double hi, float* out, const char* expected = nullptr);
