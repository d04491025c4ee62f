// What a frame that changes one stored value costs with 100 values stored: our SQLite store
// (one transaction per frame, write-ahead log) beside a store that rewrites one whole file
// of every key on each write, as a phone's XML preference store does (a new file, synced,
// renamed over the old one). And what a start's open of a full store costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/core/prefs.h"

namespace {

constexpr int kKeys = 100;

// A fresh folder for each run, removed after it.
struct BenchDir {
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "norra-bench-XXXXXX");
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::string Key(int i) {
    return "key" + std::to_string(i);
}

// One int per key, kept in memory, and the whole map written out at each change.
class WholeFileStore {
  public:
    WholeFileStore(std::string path, bool sync) : path_(std::move(path)), sync_(sync) {}
    bool SetInt(const std::string& key, int value) {
        values_[key] = value;
        return Write();
    }

  private:
    bool Write() {
        std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (auto& [k, v] : values_)
            xml += "    <int name=\"" + k + "\" value=\"" + std::to_string(v) + "\" />\n";
        xml += "</map>\n";
        const std::string tmp = path_ + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        bool ok = ::write(fd, xml.data(), xml.size()) == static_cast<ssize_t>(xml.size());
        if (sync_) ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        return ok && ::rename(tmp.c_str(), path_.c_str()) == 0;
    }
    std::string path_;
    bool sync_;
    std::map<std::string, int> values_;
};

void BM_SqliteFrameOneOfHundredChanged(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    auto store = engine::SqlitePrefStore::Open(dir.path + "/prefs.db", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kKeys; ++i) store->SetInt(Key(i), i);
    store->Commit();
    int n = 0;
    for (auto _ : state) {
        store->SetInt("key42", ++n);
        store->Commit();
    }
    if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
    state.SetLabel("sqlite, WAL, synchronous=NORMAL");
}
BENCHMARK(BM_SqliteFrameOneOfHundredChanged);

void BM_WholeFileWriteOneOfHundredChanged(benchmark::State& state) {
    BenchDir dir;
    const bool sync = state.range(0) != 0;
    WholeFileStore store(dir.path + "/prefs.xml", sync);
    for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), i);
    int n = 0;
    for (auto _ : state)
        if (!store.SetInt("key42", ++n)) {
            state.SkipWithError("cannot write the file");
            break;
        }
    state.SetLabel(sync ? "whole file, synced, renamed" : "whole file, renamed, not synced");
}
BENCHMARK(BM_WholeFileWriteOneOfHundredChanged)->Arg(1)->Arg(0);

// A start: the store opened, every page and the key index checked, every value read.
// Arg: the number of values stored (texts of 200 characters); 3000 is more than the app
// ever keeps (a few hundred keys).
void BM_SqliteOpenCheckedStore(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.path + "/prefs.db";
    std::string error;
    {
        auto store = engine::SqlitePrefStore::Open(path, &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < state.range(0); ++i) store->SetString(Key(i), std::string(200, 'v'));
        store->Commit();
    }
    for (auto _ : state) {
        auto store = engine::SqlitePrefStore::Open(path, &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(store->Keys().size());
    }
    state.SetLabel("integrity_check, then every row read");
}
BENCHMARK(BM_SqliteOpenCheckedStore)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
