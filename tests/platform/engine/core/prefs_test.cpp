// A preference file that cannot be read as a store is moved aside, never deleted, and
// the store starts empty; failures that may pass on their own stay errors.
#include "platform/engine/core/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/core/datetime.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

void Sql(const std::string& path, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Leaves the write-ahead log beside the file, as a killed process does.
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << msg;
    sqlite3_free(msg);
    sqlite3_close(db);
}

// A store as this program writes it, with enough rows to fill a few dozen pages.
const char* kStoreRows =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
    "INSERT INTO prefs SELECT 'key' || i, 2, printf('%.200c', 'v') FROM n;";

void Overwrite(const std::string& path, long offset, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares whole files without printing their bytes on failure.
bool Same(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a == b;
}

long RootPage(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?;", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    long page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return page;
}

struct BrokenKind {
    const char* name;
    std::function<void(const std::string& path)> plant;
    const char* reason;  // in the log line
};

const BrokenKind kBrokenKinds[] = {
    {"text, not a database",
     [](const std::string& p) { std::ofstream(p) << "these are notes, not a preference store\n"; },
     "file is not a database"},
    {"damaged pages",
     [](const std::string& p) {
         Sql(p, kStoreRows);
         Overwrite(p, 3 * 4096, std::string(2 * 4096, '\xff'));
     },
     "database disk image is malformed"},
    // Reading every row does not touch the key index; the first commit would.
    {"a damaged key index",
     [](const std::string& p) {
         Sql(p, kStoreRows);
         long root = RootPage(p, "sqlite_autoindex_prefs_1");
         ASSERT_GT(root, 1);
         Overwrite(p, (root - 1) * 4096, std::string(4096, '\x5a'));
     },
     "database disk image is malformed"},
    // Every page well formed, but a key's row no longer matches its index entry (its case
    // changed on the disk): reading the key through the index would find nothing.
    {"a row that its index entry no longer matches",
     [](const std::string& p) {
         Sql(p, kStoreRows);
         const std::optional<std::string> bytes = engine::ReadFile(p);
         ASSERT_TRUE(bytes);
         // The row's key, then its type (2) and its value; the index entry holds the key alone.
         const size_t at = bytes->find(std::string("key150\x02vvvv"));
         ASSERT_NE(at, std::string::npos);
         Overwrite(p, static_cast<long>(at), "K");
     },
     "database disk image is malformed"},
    {"cut short",
     [](const std::string& p) {
         Sql(p, kStoreRows);
         std::filesystem::resize_file(p, 5 * 4096);
     },
     "database disk image is malformed"},
    {"a table of another shape",
     [](const std::string& p) {
         Sql(p,
             "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'01');");
     },
     "its table \"prefs\" has another shape"},
    // Without a unique key, rewriting a value would add a second row beside the first.
    {"the columns without a unique key",
     [](const std::string& p) {
         Sql(p,
             "CREATE TABLE prefs (key TEXT, type INTEGER, value);"
             "INSERT INTO prefs VALUES ('gold', 0, 1), ('gold', 0, 2);");
     },
     "its table \"prefs\" has another shape"},
};

TEST(PreferenceStoreBrokenFile, EachKindIsMovedAsideWithOneLogLineAndAnEmptyStoreTakesItsPlace) {
    for (const BrokenKind& kind : kBrokenKinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        kind.plant(path);
        const std::optional<std::string> planted = engine::ReadFile(path);
        ASSERT_TRUE(planted);
        engine::ManualClock clock(engine::DateTime::Make(2025, 3, 4, 5, 6, 7));

        engine::LogCapture log;
        std::string error;
        auto store = engine::SqlitePrefStore::Open(path, &error, &clock);
        ASSERT_TRUE(store) << error;
        const std::string aside = path + ".broken-20250304-050607";
        EXPECT_EQ(store->movedAside(), aside);
        EXPECT_TRUE(Same(engine::ReadFile(aside), planted)) << "the broken file was changed";
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + aside + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(kind.reason), std::string::npos) << line;

        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("gold", 7);
        store->Commit();
        EXPECT_EQ(store->lastError(), "");
        store.reset();
        log.Clear();
        store = engine::SqlitePrefStore::Open(path, &error, &clock);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("gold"), 7);
        EXPECT_EQ(store->movedAside(), "");
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PreferenceStoreBrokenFile, ItsLogGoesAlongAndEachLaterBrokenFileGetsANameOfItsOwn) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // A store in write-ahead mode whose last frames are still only in its log, and whose
    // file then took damage.
    Sql(path, std::string("PRAGMA journal_mode=WAL;") + kStoreRows + "PRAGMA wal_checkpoint;");
    Sql(path, "UPDATE prefs SET value = 'recent' WHERE key = 'key300';", true);
    Overwrite(path, 3 * 4096, std::string(2 * 4096, '\xff'));
    const auto file = engine::ReadFile(path);
    const auto wal = engine::ReadFile(path + "-wal");
    ASSERT_TRUE(wal && !wal->empty()) << "the planted store has no log";

    engine::ManualClock clock(engine::DateTime::Make(2025, 3, 4, 5, 6, 7));
    std::string error;
    auto store = engine::SqlitePrefStore::Open(path, &error, &clock);
    ASSERT_TRUE(store) << error;
    const std::string first = path + ".broken-20250304-050607";
    ASSERT_EQ(store->movedAside(), first) << "the planted store was not seen as broken";
    EXPECT_TRUE(Same(engine::ReadFile(first), file));
    EXPECT_TRUE(Same(engine::ReadFile(first + "-wal"), wal));
    EXPECT_TRUE(std::filesystem::exists(first + "-shm"));
    EXPECT_TRUE(store->Keys().empty());
    store.reset();

    // Twice more within the same second: new names, the earlier files untouched.
    for (const std::string suffix : {"-2", "-3"}) {
        std::ofstream(path, std::ios::trunc) << "broken again " << suffix;
        store = engine::SqlitePrefStore::Open(path, &error, &clock);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->movedAside(), first + suffix);
        EXPECT_EQ(engine::ReadFile(first + suffix), "broken again " + suffix);
        store.reset();
    }
    EXPECT_TRUE(Same(engine::ReadFile(first), file));
    EXPECT_TRUE(Same(engine::ReadFile(first + "-wal"), wal));
}

TEST(PreferenceStoreBrokenFile, AFailureThatIsNotTheFilesStaysAnErrorAndMovesNothing) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "prefs.db");
    std::string error;
    EXPECT_FALSE(engine::SqlitePrefStore::Open(dir.File("prefs.db"), &error));
    EXPECT_NE(error.find("cannot open the preference store"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "prefs.db"));
    for (auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename(), "prefs.db");
}

}  // namespace
