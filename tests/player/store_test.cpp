// The preference store through the norra player: values kept from run to run, a broken
// file that no longer stops the start, and a player killed mid-write again and again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/core/files.h"
#include "platform/engine/core/prefs.h"
#include "tests/support/run_player.h"

namespace {

TEST(StoreCommands, TheExampleStoresValuesThatTheNextRunReads) {
    TempDir dir;
    const std::string args = "--quiet --seconds 0 --data " + dir.path.string() +
                             " --script " NORRA_SOURCE_DIR "/content/scripts/store_demo.norra";
    PlayerRun first = RunPlayer(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("stored greeting: none\n"), 0u) << first.output;
    for (const char* expected : {"stored greeting = \"hello from the last run\" (string)\n",
                                 "stored gold = 250 (int)\n", "stored volume = 0.75 (float)\n"})
        EXPECT_NE(first.output.find(expected), std::string::npos) << expected << first.output;

    PlayerRun second = RunPlayer(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("stored greeting = \"hello from the last run\" (string)\n"), 0u)
        << second.output;
}

TEST(StoreCommands, BadValuesAreRefusedAndStoreNothing) {
    auto r = RunPlayerScript(
        "store-set int g 1.5\nstore-set int g 99999999999\nstore-set bool g 1\n"
        "store-set float g x\nstore-set int g\nstore\nframes 1\nstore g\n",
        "--quiet --memory --seconds 0");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    for (const char* expected :
         {"\"1.5\" is not an int", "\"99999999999\" is not an int", "\"x\" is not a number",
          "store-set int|float|string KEY VALUE", "script.norra:6: store KEY",
          "6 command(s) failed", "stored g: none"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}

TEST(PlayerStore, ABrokenStoreIsMovedAsideAndThePlayerStartsWithAnEmptyOne) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string planted = "a text file where the store should be\n";
    std::ofstream(path) << planted;
    auto r = RunPlayerScript("store gold\nstore-set int gold 3\nframes 1\n",
                             "--quiet --seconds 0 --data " + dir.path.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string aside;
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.path().filename().string().starts_with("prefs.db.broken-")) aside = e.path().string();
    ASSERT_FALSE(aside.empty()) << r.output;
    EXPECT_EQ(engine::ReadFile(aside), planted);
    EXPECT_NE(r.output.find("norra: preference store \"" + path +
                            "\" could not be read (file is "
                            "not a database); moved it to \"" +
                            aside + "\" and started with an empty store\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("stored gold: none"), std::string::npos) << r.output;

    // The next start finds the new store as it was left.
    r = RunPlayerScript("store gold\n", "--quiet --seconds 0 --data " + dir.path.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stored gold = 3 (int)\n"), 0u) << r.output;
    EXPECT_EQ(r.output.find("could not be read"), std::string::npos) << r.output;
}

TEST(PlayerStore, AFullDiskFailsTheCommitsWithALogLineAndTheRunEndsCleanly) {
    TempDir dir;
    // Each frame stores 2 kB more; the file size limit (200 kB, the signal ignored so that
    // a write past it fails as on a full disk) stops the commits after about a hundred.
    std::ostringstream script;
    for (int i = 0; i < 200; ++i)
        script << "store-set string big" << i << " " << std::string(2000, 'x') << "\nframes 1\n";
    std::ofstream(dir.File("script.norra")) << script.str();
    const std::string player = std::string(NORRA_PLAYER_PATH) + " --no-events --data '" +
                               dir.path.string() + "' --script '" + dir.File("script.norra") + "'";
    PlayerRun r = RunCommand("ulimit -f 200; trap '' XFSZ; " + player);
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() -
                                                std::min<size_t>(3000, r.output.size()));
    EXPECT_NE(r.output.find("preference store commit failed"), std::string::npos);
    EXPECT_NE(r.output.find("status:"), std::string::npos);

    // What was stored before the disk filled is there on the next start.
    r = RunPlayerScript("store big0\n", "--quiet --seconds 0 --data '" + dir.path.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stored big0 = \"" + std::string(2000, 'x') + "\" (string)"), 0u)
        << r.output.substr(0, 300);
}

TEST(PlayerStore, AFolderWhereADataFileBelongsStopsTheStartWithAMessage) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"prefs.db", "norra: cannot open the preference store"},
        {"device-id", "norra: cannot keep the device's identity"},
        {"keystore.key", "cannot read the key file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        std::filesystem::create_directory(dir.path / c.file);
        PlayerRun r = RunPlayer("--quiet --seconds 0 --data '" + dir.path.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::is_directory(dir.path / c.file));
    }
}

// --- Killed mid-write -------------------------------------------------------------------

// Each frame writes the same number to every shared key, a key of its own and the
// counter, then prints the counter once the frame (and so its commit) has ended.
constexpr int kSharedKeys = 16;
constexpr int kFramesPerRun = 3000;
constexpr int kRuns = 20;

int Value(int run, int frame) {
    return run * 100000 + frame;
}
std::string FrameKey(int run, int frame) {
    return "r" + std::to_string(run) + "f" + std::to_string(frame);
}

std::string WriteHeavyScript(int run) {
    std::ostringstream s;
    s << "store counter\n";
    for (int f = 1; f <= kFramesPerRun; ++f) {
        const int v = Value(run, f);
        for (int k = 0; k < kSharedKeys; ++k) s << "store-set int k" << k << " " << v << "\n";
        s << "store-set int " << FrameKey(run, f) << " " << v << "\n";
        s << "store-set int counter " << v << "\nframes 1\nstore counter\n";
    }
    return s.str();
}

struct Killed {
    std::vector<std::string> lines;  // everything it printed before it died
    int status = 0;
};

// Starts the player, reads its output line by line and kills it with SIGKILL right after
// the `killAfter`-th counter line of its frames; then reads what it printed before it died.
Killed RunAndKill(const std::vector<std::string>& args, int killAfter, double phase) {
    Killed out;
    int fds[2];
    if (pipe(fds) != 0) return out;
#ifdef F_SETPIPE_SZ
    // A small pipe keeps the player close behind the reader, so the kill lands where the
    // count says rather than wherever a large buffer let the player run ahead to.
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
#endif
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(NORRA_PLAYER_PATH));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string pending;
    int counted = 0;
    bool killed = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point firstFrame;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        pending.append(buf, static_cast<size_t>(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            out.lines.push_back(pending.substr(0, eol));
            pending.erase(0, eol + 1);
            // The first line is the counter as the last run left it.
            if (killed || out.lines.size() < 2 ||
                !out.lines.back().starts_with("stored counter = "))
                continue;
            if (++counted == 1) firstFrame = Clock::now();
            if (counted < killAfter) continue;
            // The reader wakes just after a line was printed, when the next frame has only
            // begun; waiting a seeded part of a frame's length spreads the kills over the
            // whole frame, its commit included.
            auto frame = (Clock::now() - firstFrame) / std::max(1, counted - 1);
            auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(frame * phase);
            while (Clock::now() < until) {
            }
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    return out;
}

// The store's own check, the counter, and every key, read without writing (a read-only
// connection neither checkpoints nor removes the log, so the next run recovers it).
struct OnDisk {
    std::string integrity;
    std::map<std::string, long long> ints;
};
OnDisk ReadOnDisk(const std::string& path) {
    OnDisk d;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        d.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return d;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        d.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 0;", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        d.ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return d;
}

TEST(PlayerStore, KilledTwentyTimesMidWriteKeepsEveryFrameThatCompleted) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killPoint(2, 600);
    std::uniform_real_distribution<double> phase(0.0, 1.0);
    std::vector<int> committed(kRuns, 0);  // frames of each run found in the store after it
    std::string before = "stored counter: none";
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::ofstream(dir.File("script.norra"), std::ios::trunc) << WriteHeavyScript(run);
        const int killAfter = killPoint(random);
        Killed k = RunAndKill({"--quiet", "--seconds", "0", "--data", dir.path.string(), "--script",
                               dir.File("script.norra")},
                              killAfter, phase(random));
        ASSERT_TRUE(WIFSIGNALED(k.status) && WTERMSIG(k.status) == SIGKILL)
            << "the player was not killed but ended with " << k.status;
        // It started from what the last run left.
        ASSERT_FALSE(k.lines.empty());
        EXPECT_EQ(k.lines[0], before);
        int reported = 0;
        for (size_t i = 1; i < k.lines.size(); ++i) {
            long long v = 0;
            ASSERT_EQ(std::sscanf(k.lines[i].c_str(), "stored counter = %lld (int)", &v), 1)
                << k.lines[i];
            reported = static_cast<int>(v - Value(run, 0));
        }
        ASSERT_GE(reported, killAfter);

        OnDisk d = ReadOnDisk(path);
        ASSERT_EQ(d.integrity, "ok");
        ASSERT_TRUE(d.ints.count("counter"));
        const long long counter = d.ints["counter"];
        committed[run] = static_cast<int>(counter - Value(run, 0));
        // Every frame it reported is there; a frame after those may be too, but whole.
        EXPECT_GE(committed[run], reported);
        EXPECT_LE(committed[run], kFramesPerRun);
        for (int k2 = 0; k2 < kSharedKeys; ++k2)
            EXPECT_EQ(d.ints["k" + std::to_string(k2)], counter) << "a torn frame at key " << k2;
        for (int r = 0; r <= run; ++r) {
            int found = 0;
            for (int f = 1; f <= committed[r]; ++f) {
                auto it = d.ints.find(FrameKey(r, f));
                if (it != d.ints.end() && it->second == Value(r, f)) ++found;
            }
            EXPECT_EQ(found, committed[r]) << "frames of run " << r << " lost";
            EXPECT_FALSE(d.ints.count(FrameKey(r, committed[r] + 1)))
                << "a frame of run " << r << " is stored but the counter is older";
        }
        before = "stored counter = " + std::to_string(counter) + " (int)";
    }
    // Never seen as broken, and the library reads what the player left.
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    std::string error;
    auto store = engine::SqlitePrefStore::Open(path, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->movedAside(), "");
    EXPECT_EQ(store->GetInt("counter"), Value(kRuns - 1, committed[kRuns - 1]));
}

}  // namespace
