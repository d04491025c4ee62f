// The player's commands against hostile scripts: the example scripts' lines mutated (words
// dropped, swapped for hostile numbers and texts or for other words of the command's help),
// random lines built from every command's own words, and junk stored under the keys the
// app reads.
// Whatever a line holds, a command prints an error or does its work; the player never
// crashes, never lets an exception escape, and (in the sanitizer build) never reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
// GCC 12 with the address sanitizer warns of a "maybe uninitialized" value inside
// the standard regex code; the warning is the compiler's, not this file's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

struct CommandWords {
    std::string name;
    std::vector<std::string> words;  // the words of its help line
};

// Every command the player lists in its help, with the words of its help text.
const std::vector<CommandWords>& Commands() {
    static const std::vector<CommandWords> commands = [] {
        std::vector<CommandWords> all;
        PlayerRun help = RunPlayer("--help");
        std::istringstream lines(help.output.substr(help.output.find("\ncommands")));
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        const std::regex word("[A-Za-z0-9_./:{}\"-]+");
        while (std::getline(lines, line)) {
            if (line.rfind("  ", 0) != 0) continue;
            std::string text = line.substr(2);
            // A command's line reads "name ...: what it does"; others go on the one above.
            const size_t end = text.find_first_of(" :");
            if (end != std::string::npos && end > 1 && text.find(": ") != std::string::npos &&
                text.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") >= end)
                all.push_back({text.substr(0, end), {}});
            if (all.empty()) continue;
            for (std::sregex_iterator it(text.begin(), text.end(), word), e; it != e; ++it)
                all.back().words.push_back(it->str());
        }
        return all;
    }();
    return commands;
}

// The stored keys the app's code names, as literals handed to the stored-value readers.
const std::vector<std::string>& StoredKeys() {
    static const std::vector<std::string> keys = [] {
        std::set<std::string> found;
        const std::regex read(
            R"re((?:DataUtil::\w+|Store\(\)\.\w+|prefs\(\)\.\w+)\("([A-Za-z_][A-Za-z0-9_]*)")re");
        for (const char* unit :
             {"framework", "economy", "character", "wallpaper", "tools", "activities", "app"}) {
            const std::filesystem::path dir = std::filesystem::path(NORRA_SOURCE_DIR) / unit;
            for (const auto& f : std::filesystem::recursive_directory_iterator(dir)) {
                if (f.path().extension() != ".cpp") continue;
                std::ifstream in(f.path());
                std::stringstream text;
                text << in.rdbuf();
                const std::string s = text.str();
                for (std::sregex_iterator it(s.begin(), s.end(), read), e; it != e; ++it)
                    found.insert((*it)[1].str());
            }
        }
        std::vector<std::string> all;
        for (const auto& k : found) {
            all.push_back(k);
            all.push_back(k + "Bool");
        }
        return all;
    }();
    return keys;
}

const std::vector<std::string> kHostile = {
    "0",
    "-1",
    "1",
    "2",
    "3",
    "7",
    "-0",
    "0.5",
    "1e308",
    "-1e308",
    "nan",
    "inf",
    "-inf",
    "99999999999999999999",
    "2147483648",
    "-2147483649",
    "x",
    "\x1b[2J",
    "\xc3\xa9",
    "\xff\xfe",
    "a/b/c",
    "/",
    "//",
    std::string(300, 'A'),
    "Main",
    "Shop",
    "LuckSpinUI",
    "TofuLayer",
    "TofuLayer/TofuUIUtil",
    "{",
    "{}",
    "[]",
    R"({"temperature":"x","percent":-5})",
    "2026-13-40",
    "2026-02-29",
    "25:61",
    "12:00",
    "0000-00-00",
    "%s%n",
    "\"",
    "\\",
    "True",
    "junk",
};

// Keeps the run short: waits and frame counts stay small, and the timing rule's games few.
bool LongRunning(const std::string& name, const std::vector<std::string>& args) {
    auto number = [](const std::string& a) {
        return a.find_first_not_of("0123456789.") == std::string::npos && !a.empty() &&
               a.find_first_of("0123456789") != std::string::npos;
    };
    if (name == "quit") return true;
    if (name == "wait" || name == "frames")
        return args.size() != 1 || !number(args[0]) || std::stod(args[0]) > 90;
    if (name == "tofu" && !args.empty() && (args[0] == "auto" || args[0] == "play"))
        return args.size() > 1 && (!number(args[1]) || std::stod(args[1]) > 3);
    if (name == "chat" && !args.empty() && args[0] == "wait") return true;
    return false;
}

std::string RandomLine(std::mt19937& gen) {
    auto pick = [&gen](const auto& v) -> const auto& {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(gen)];
    };
    const auto& commands = Commands();
    for (;;) {
        if (gen() % 8 == 0) {
            // Junk where the app keeps its values.
            static const std::vector<std::string> kinds = {"string", "int", "float"};
            const std::string& kind = pick(kinds);
            std::string value =
                kind == "string"
                    ? pick(kHostile)
                    : pick(std::vector<std::string>{"-1", "0", "2147483647", "-2147483648", "1e30",
                                                    "-1e30", "nan", "inf"});
            return "store-set " + kind + " " + pick(StoredKeys()) + " " + value;
        }
        const CommandWords& c = pick(commands);
        std::vector<std::string> args;
        const int n = static_cast<int>(gen() % 5);
        for (int i = 0; i < n; ++i)
            args.push_back(gen() % 2 && !c.words.empty() ? pick(c.words) : pick(kHostile));
        if (LongRunning(c.name, args)) continue;
        std::string line = c.name;
        for (const auto& a : args) line += " " + a;
        return line;
    }
}

// The lines of the example scripts, which reach the app's screens and games.
const std::vector<std::vector<std::string>>& ExampleLines() {
    static const std::vector<std::vector<std::string>> lines = [] {
        std::vector<std::vector<std::string>> all;
        const std::filesystem::path dir =
            std::filesystem::path(NORRA_SOURCE_DIR) / "content/scripts";
        for (const auto& f : std::filesystem::directory_iterator(dir)) {
            if (f.path().extension() != ".norra") continue;
            std::ifstream in(f.path());
            for (std::string line; std::getline(in, line);) {
                std::istringstream words(line);
                std::vector<std::string> w;
                for (std::string x; words >> x;) w.push_back(x);
                if (!w.empty() && w[0][0] != '#') all.push_back(w);
            }
        }
        return all;
    }();
    return lines;
}

// An example's line, maybe with a word dropped, swapped or added.
std::string MutatedLine(std::mt19937& gen) {
    auto pick = [&gen](const auto& v) -> const auto& {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(gen)];
    };
    for (;;) {
        std::vector<std::string> w = pick(ExampleLines());
        const size_t at = 1 + gen() % w.size();
        switch (gen() % 5) {
            case 0:
                break;
            case 1:
                w.resize(at);  // the words after `at` left out
                break;
            case 2:
                if (at < w.size()) w[at] = pick(kHostile);
                break;
            case 3:
                w.insert(w.begin() + static_cast<long>(at), pick(kHostile));
                break;
            default:
                for (const auto& c : Commands())
                    if (c.name == w[0] && !c.words.empty() && at < w.size()) w[at] = pick(c.words);
        }
        const std::vector<std::string> args(w.begin() + 1, w.end());
        if (LongRunning(w[0], args)) continue;
        std::string line = w[0];
        for (const auto& a : args) line += " " + a;
        return line;
    }
}

// Lines that once crashed the player: each ends in its error or its output, and the run goes on.
TEST(PlayerCommandInput, MissingArgumentsAndJunkStoredFlagsGiveAnErrorOrTheDefault) {
    const struct {
        const char* script;
        int exitCode;
        const char* expected;
    } cases[] = {
        {"wait 4\ntofu start\nwait 1\ntofu\nstatus\n", 1, "tofu start | tap | status"},
        {"wait 4\nstore-set string isUseFreeSpinBool junk\ngold\nstatus\n", 0,
         "free spin available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        PlayerRun r = RunPlayerScript(c.script, "--memory --app --quiet");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("status:"), std::string::npos) << r.output;
    }
}

class PlayerRobustness : public testing::TestWithParam<int> {};

TEST_P(PlayerRobustness, ARandomScriptNeitherCrashesNorTripsASanitizer) {
    ASSERT_GT(Commands().size(), 40u) << "the help lists the commands";
    ASSERT_GT(StoredKeys().size(), 40u) << "the app's stored keys are found";
    ASSERT_GT(ExampleLines().size(), 100u) << "the example scripts are found";
    std::mt19937 gen(static_cast<unsigned>(GetParam()));
    std::string script = GetParam() % 2 ? "enter-app\nwait 4\n" : "wait 4\n";
    for (int i = 0; i < 200; ++i) script += (gen() % 3 ? MutatedLine(gen) : RandomLine(gen)) + "\n";
    TempDir dir;
    std::ofstream(dir.File("script.norra")) << script;
    // Requests fail at once (nothing listens on port 1) instead of waiting for a network.
    // NORRA_ROBUSTNESS_PLAYER runs the scripts through another build of the player (a
    // sanitizer build's) without building these tests there.
    const char* other = std::getenv("NORRA_ROBUSTNESS_PLAYER");
    const std::string player = other && *other ? other : NORRA_PLAYER_PATH;
    PlayerRun r = RunCommand("cd '" + dir.path.string() + "' && '" + player + "'" +
                             " --memory --quiet --servers http://127.0.0.1:1 --timeout 1 --seed " +
                             std::to_string(GetParam()) + " --data '" + dir.path.string() +
                             "' --script script.norra");
    const std::string report = "script:\n" + script + "\noutput:\n" + r.output;
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "exit " << r.exitCode << "\n" << report;
    for (const char* bad : {"AddressSanitizer", "LeakSanitizer",
                            "runtime error:", "terminate called", "UndefinedBehaviorSanitizer"})
        EXPECT_EQ(r.output.find(bad), std::string::npos) << bad << "\n" << report;
    EXPECT_NE(r.output.find("status:"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerRobustness, testing::Range(1, 13));

}  // namespace
