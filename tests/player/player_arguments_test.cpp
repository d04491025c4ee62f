// What the norra player refuses: arguments out of their range or no numbers at all
// are refused with the range and change nothing; what a user typed is echoed quoted,
// escaped and cut.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "tests/support/run_player.h"

namespace {

// Counts the places where s starts in out, overlapping ones included: "aa" is found twice in
// "aaa". The range test needs a count rather than a plain find, to show that each error is printed
// exactly once.
int Count(const std::string& out, const std::string& s) {
    int n = 0;
    for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
    return n;
}

TEST(PlayerArguments, ArgumentsOutOfRangeAreRefusedWithTheRange) {
    // Each line must fail exactly once, because both the line numbers and the failure total below
    // are derived from this table. Where two arguments are bad, as in "phone decode-start -1 -1"
    // or "tap-at 1e308 -1e308", the one error is about the first. The values sit just past an edge
    // (2147483648, 100.5, 2401), have the wrong form (2.5 for an index) or are not finite (nan,
    // inf, and 1e309, which overflows a double).
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"language 11", "language: the index must be a whole number in 0..9, not \"11\""},
        {"language -1", "language: the index must be a whole number in 0..9, not \"-1\""},
        {"language 2.5", "language: the index must be a whole number in 0..9, not \"2.5\""},
        {"phone memory -5",
         "phone memory: the share in percent must be a number in 0..100, not \"-5\""},
        {"phone rom 100.5",
         "phone rom: the share in percent must be a number in 0..100, not \"100.5\""},
        {"phone cpu nan",
         "phone cpu: the share in percent must be a number in 0..100, not \"nan\""},
        {"phone decode-start -1 -1",
         "phone decode-start: the frame count must be a whole number in 0..2147483647, not \"-1\""},
        {"phone decode-start 2147483648 30",
         "phone decode-start: the frame count must be a whole number in 0..2147483647, not "
         "\"2147483648\""},
        {"phone decode-start 100 -1",
         "phone decode-start: the frame rate must be a whole number in 0..2147483647, not \"-1\""},
        {"phone insets -1 0 0 0",
         "phone insets: the left inset must be a whole number in 0..1080, not \"-1\""},
        {"phone insets 0 0 0 2401",
         "phone insets: the bottom inset must be a whole number in 0..2400, not \"2401\""},
        {"phone keyboard 99999",
         "phone keyboard: the height in pixels must be a whole number in 0..2400, not \"99999\""},
        {"phone offsets 2 0 0 0",
         "phone offsets: the x offset must be a number in 0..1, not \"2\""},
        {"phone offsets 0 0 -0.5 0",
         "phone offsets: the x step must be a number in 0..1, or -1, not \"-0.5\""},
        {"tap-at 1e308 -1e308", "tap-at: x must be a number in 0..1080, not \"1e308\""},
        {"tap-at 10 -1", "tap-at: y must be a number in 0..2400, not \"-1\""},
        {"swipe 0 0 0 1e39", "swipe: y must be a number in 0..2400, not \"1e39\""},
        {"swipe left -5", "swipe: the length in pixels must be a number in 0..1080, not \"-5\""},
        {"wait -1", "wait's time must be a number of seconds, 0 or more, not \"-1\""},
        {"wait nan", "wait's time must be a number of seconds, 0 or more, not \"nan\""},
        {"wait inf", "wait's time must be a number of seconds, 0 or more, not \"inf\""},
        {"wait 1e309", "wait's time must be a number of seconds, 0 or more, not \"1e309\""},
        {"frames -1", "frames' count must be a whole number of frames, 0 or more, not \"-1\""},
        {"frames 1.5", "frames' count must be a whole number of frames, 0 or more, not \"1.5\""},
        {"show Setting 2147483648",
         "show: the screen's number must be a whole number in -2147483648..2147483647, not "
         "\"2147483648\""},
    };
    std::string script;
    // One case makes one script line, so case i is reported as line i + 1: "language 11" is
    // script.norra:1. A case holding a newline would shift the ones after it.
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    // Nothing refused was stored: the texts are still in the device's language.
    script += "language\n";
    PlayerRun r = RunPlayerScript(script, "--memory --quiet");
    // The code is 1 however many lines fail; the number of failures is checked in the text further
    // down.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Each error names the script's line.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Count(r.output,
                        "script.norra:" + std::to_string(i + 1) + ": " + cases[i].message + "\n"),
                  1)
            << cases[i].line << "\n"
            << r.output;
    // The total equals the number of cases, so the closing language command did not fail and no
    // case was counted twice.
    EXPECT_NE(r.output.find("norra: " + std::to_string(std::size(cases)) + " command(s) failed"),
              std::string::npos)
        << r.output;
    // Had one of the refused indexes been stored, the column shown here could be another.
    EXPECT_NE(r.output.find("language: column EN, code en"), std::string::npos) << r.output;
}

TEST(PlayerArguments, TheEdgesOfEachRangeAreTaken) {
    // Both ends of a range are given where it has two, with a few values inside. The steps in
    // phone offsets also take -1, which lies outside their 0..1 range, while the -0.5 in the test
    // above is refused.
    const char* lines[] = {
        "wait 0",
        "frames 0",
        "language 0",
        "language 9",
        "phone memory 0",
        "phone memory 100",
        "phone cpu 55.5",
        "phone decode-start 0 0",
        "phone decode-start 2147483647 30",
        "phone offsets 0 1 -1 1",
        "phone offsets 0.5 0.5 0.25 0 simulated",
        "phone insets 0 0 1080 2400",
        "phone keyboard 0",
        "phone keyboard 2400",
        "tap-at 0 0",
        "tap-at 1080 2400",
        "swipe 0 0 1080 2400",
        "swipe left 1080",
        "swipe right 0",
    };
    std::string script;
    for (const char* l : lines) script += std::string(l) + "\n";
    PlayerRun r = RunPlayerScript(script, "--memory --quiet");
    // A single refused line would make this nonzero, so it covers the whole list at once.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Each range message in the table above contains "must be", so its absence means no edge was
    // turned down, and the printed output helps to find the line if one was.
    EXPECT_EQ(r.output.find("must be"), std::string::npos) << r.output;
    // Index 9 is the last one set, so its column shows that the upper edge took effect and was not
    // merely accepted.
    EXPECT_NE(r.output.find("language: column Russian"), std::string::npos) << r.output;
    // The values come back as typed, the -1 step included, and the newline pins the end of the
    // line: nothing follows when "simulated" was not given.
    EXPECT_NE(r.output.find("phone: offsets 0 1 -1 1\n"), std::string::npos) << r.output;
}

TEST(PlayerArguments, WhatIsEchoedIsQuotedEscapedAndCut) {
    // Eight characters come before the run of x: the escape, "[2J", the bell and "bad". With a
    // limit of 80 that leaves room for 72 x in the expected echo.
    const std::string huge = "\x1b[2J\abad" + std::string(5'000'000, 'x');
    // The limit counts what was typed, not what is printed: an escape byte uses one of the 80
    // places though it is shown as four characters. Exactly 80 y pass whole, and the 81st is
    // dropped and marked by dots after the closing quote. The literal "\xc2\x9b" is split before
    // "2J" because a hex escape would otherwise take in the 2 as another digit.
    const struct {
        std::string typed;
        std::string echoed;
    } cases[] = {
        {"\x1b[31mred\x1b[0m", "\"\\x1b[31mred\\x1b[0m\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 text stays as it is
        {"\xc2\x9b"
         "2J",
         "\"\\xc2\\x9b2J\""},                              // a control character as UTF-8
        {"\xff\xfe\xe2\x82", "\"\\xff\\xfe\\xe2\\x82\""},  // no UTF-8 at all, or cut short
        {"say\"it\\", "\"say\\\"it\\\\\""},
        {std::string(80, 'y'), "\"" + std::string(80, 'y') + "\""},
        {std::string(81, 'y'), "\"" + std::string(80, 'y') + "\"..."},
        {huge, "\"\\x1b[2J\\x07bad" + std::string(72, 'x') + "\"..."},
    };
    std::string script;
    // Only the first word is the command and is echoed, so the words added here must not show up
    // in the error. A typed text with a space in it would be cut at that space.
    for (const auto& c : cases) script += c.typed + " and the rest of the line\n";
    // This line is accepted, so it checks that text echoed by a successful command is escaped too,
    // not only text in errors.
    script += "phone time \x1b]0;title\a\n";
    script += "role-state \x1b[A\n";
    PlayerRun r = RunPlayerScript(script, "--memory --quiet");
    EXPECT_EQ(r.exitCode, 1);
    // The failure messages below print just the first 4000 characters, so that a broken cut does
    // not flood the test log with the huge line.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(r.output.find("script.norra:" + std::to_string(i + 1) + ": unknown command " +
                                cases[i].echoed + " (see help)\n"),
                  std::string::npos)
            << cases[i].echoed << "\n"
            << r.output.substr(0, 4000);
    EXPECT_NE(r.output.find("phone: time \"\\x1b]0;title\\x07\"\n"), std::string::npos)
        << r.output.substr(0, 4000);
    EXPECT_NE(r.output.find("script.norra:" + std::to_string(std::size(cases) + 2) +
                            ": no state named \"\\x1b[A\"\n"),
              std::string::npos)
        << r.output.substr(0, 4000);
    // No control byte reaches the terminal, and the 5 MB line is not printed back.
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    // Raw escape and bell bytes were both in the script, so finding neither means each echo
    // replaced them.
    EXPECT_EQ(r.output.find('\a'), std::string::npos);
    // The bound is far below the five million characters typed, yet leaves ample room for the ten
    // short lines of this script.
    EXPECT_LT(r.output.size(), 20'000u);
}

}  // namespace
