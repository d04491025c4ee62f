/*
 * Tests how ABManager finds, downloads, checks, caches and opens bundles, using a loopback content
 * server and a temporary folder. Publish puts a bundle on the server and its MD5 into the table,
 * Start brings up a fresh app that reads this table, LoadAsset asks for an asset, and PumpUntil
 * runs frames until a callback or loader state arrives. The server and the data folder outlive a
 * Start, so a second one within a test sees the first one's cache and adds to the same request
 * counts. Shipped bundles take another path: PreLoadLocal opens them from the app's content folder
 * without a request.
 */
#include "framework/bundles/ab_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/md5.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/network/http_server.h"

namespace {

namespace fs = std::filesystem;

// Makes just the start of a PNG, up to the header with the picture's size. No pixel data follows,
// so it serves tests that look at width and height and would not do for one that decodes the
// picture.
std::vector<unsigned char> Png(int w, int h, unsigned char tag = 0) {
    std::vector<unsigned char> p = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores its sizes as four bytes with the highest first, so 640 is written as 0, 0, 2,
    // 128.
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            p.push_back(static_cast<unsigned char>(v >> shift));
    p.insert(p.end(), {8, 6, 0, 0, 0, tag, 2, 3, 4});
    return p;
}

// The size doubles as a mark of identity: tests give bundles different sizes to tell which one a
// callback received, and a different size also changes the bundle's MD5.
std::vector<unsigned char> PictureBundle(const std::string& asset, int w, int h) {
    engine::BundleWriter writer;
    writer.AddPicture(asset, Png(w, h));
    return writer.Write();
}

// Reads in binary mode so that the text can be compared byte for byte with what was written. A
// file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates the missing parent folders and replaces an existing file, which lets a test damage a
// cached copy in place.
void WriteBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The content server is a loopback server over a temporary folder; the app's
// persistent folder survives "restarts" (a new runtime and a new ABManager).
class ABManagerTest : public ::testing::Test {
  protected:
    fs::path root;
    // Made once per test and kept across Start calls, so its request counts cover the whole test.
    engine::LoopbackServer server;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::LogCapture> log;
    // Owned by its object in the runtime, so the pointer is dead once rt is reset; it is cleared
    // ahead of that.
    ABManager* ab = nullptr;
    std::map<std::string, std::string> table;  // path -> version text
    std::string shippedFolder;                 // content root of the app

    void SetUp() override {
        ASSERT_TRUE(server.running());
        // Process id and test name together keep parallel runs and neighbouring tests out of one
        // another's files.
        root = fs::temp_directory_path() /
               ("norra_ab_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "cdn");
        fs::create_directories(root / "data");
        shippedFolder = (root / "app").string();
        server.ServeFolder("/", (root / "cdn").string());
    }
    void TearDown() override {
        ab = nullptr;
        log.reset();
        rt.reset();
        fs::remove_all(root);
    }

    /// Puts a bundle on the content server and its digest into the table.
    void Publish(const std::string& name, const std::vector<unsigned char>& bytes) {
        WriteBytes(root / "cdn" / "norra" / "Android" / name, bytes);
        table["Android/" + name] = engine::Md5Hex(bytes);
    }

    // Writes one path:version line per entry, such as Android/pics/a followed by a colon and the
    // MD5, in the path order of the map.
    std::string TableText() const {
        std::string text;
        for (auto& [path, version] : table) text += path + ":" + version + "\n";
        return text;
    }

    /// A fresh app: new runtime, new ABManager, the table read.
    void Start() {
        ab = nullptr;
        log.reset();
        rt.reset();
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.persistentDataPath = (root / "data").string();
        o.contentRoot = shippedFolder;
        rt = std::make_unique<engine::Runtime>(o);
        log = std::make_unique<engine::LogCapture>();
        MLog::SetLogger(true, true, true);
        ABManager::contentBaseUrl = server.baseUrl();
        rt->resources().AddText("version", TableText());
        ab = rt->CreateObject("ABManager")->AddComponent<ABManager>();
        ab->LoadVersion();
    }

    /// Frames until `done` holds (each frame after the transfers have finished).
    bool PumpUntil(const std::function<bool()>& done, int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            EXPECT_TRUE(engine::Http::Client().WaitIdle(10));
            rt->Step(1.0f / 60);
        }
        return done();
    }

    // Counts requests and not successes: a request that was made to fail or was answered with
    // corrupt bytes is included.
    size_t Downloads(const std::string& name) const {
        return server.Count("/norra/Android/" + name);
    }
    // The cache mirrors the server's layout below the data folder. The version note lies beside
    // the file, under the same name with _v.txt added.
    fs::path Cache(const std::string& name) const { return root / "data" / "Android" / name; }
    // Gives null while nobody has asked for the bundle. Tests that dereference the result do so
    // after a request or a preload has created the loader.
    ABFileLoader* LoaderOf(const std::string& name) const {
        auto it = ab->fileLoaderByPath.find("Android/" + name);
        return it == ab->fileLoaderByPath.end() ? nullptr : it->second;
    }
};

// Records what a sprite callback was given and how often it ran. Its own address is the callback's
// owner, so two calls of Callback() give callbacks that count as the same one for removal. The
// lambda holds this address too, so the object must stay in place until its answers have come.
struct Got {
    int calls = 0;
    std::shared_ptr<engine::SpriteAsset> sprite;
    AssetCallBack<engine::SpriteAsset> Callback() {
        return AssetCallBack<engine::SpriteAsset>(this, nullptr,
                                                  [this](std::shared_ptr<engine::SpriteAsset> s) {
                                                      ++calls;
                                                      sprite = std::move(s);
                                                  });
    }
};

TEST_F(ABManagerTest, FirstRunDownloadsAndCachesSecondRunOpensTheCacheWithoutARequest) {
    const auto bytes = PictureBundle("Pics/A", 640, 360);
    Publish("pics/a", bytes);
    Start();
    EXPECT_TRUE(fs::is_directory(root / "data" / "Android"));
    EXPECT_TRUE(fs::is_directory(root / "data" / "Image"));
    Got got;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", got.Callback());
    ASSERT_TRUE(PumpUntil([&] { return got.calls > 0; }));
    ASSERT_TRUE(got.sprite);
    EXPECT_EQ(got.sprite->width, 640);
    EXPECT_EQ(got.sprite->height, 360);
    EXPECT_EQ(Downloads("pics/a"), 1u);
    auto seen = server.requests();
    // One request in all, so reading the table at the start did not go to the server.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].query.rfind("time=", 0), 0u);
    EXPECT_TRUE(log->Contains("开始从cdn加载 " + server.baseUrl() + "norra/Android/pics/a?time="));
    // Cached whole, with the table's version noted beside it.
    EXPECT_EQ(ReadText(Cache("pics/a")), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(ReadText(Cache("pics/a_v.txt")), table["Android/pics/a"]);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(fs::exists(Cache("pics/a.tmp")));
    for (const char* line : {"添加本地文件 ", "添加本地版本文件", "添加本地文件完成",
                             "加载 Android/pics/a 完成", "回调 Android/pics/a 完成"})
        EXPECT_TRUE(log->Contains(line)) << line;

    Start();  // second run
    Got again;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", again.Callback());
    ASSERT_TRUE(PumpUntil([&] { return again.calls > 0; }));
    ASSERT_TRUE(again.sprite);
    EXPECT_EQ(again.sprite->width, 640);
    // Still the one request of the first run, as the server counts across both.
    EXPECT_EQ(Downloads("pics/a"), 1u);
    EXPECT_TRUE(log->Contains("开始从本地加载 file://" + Cache("pics/a").string()));
}

TEST_F(ABManagerTest, AChangedTableVersionReplacesTheCache) {
    Publish("pics/a", PictureBundle("Pics/A", 10, 10));
    Start();
    Got first;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", first.Callback());
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0; }));

    // Another picture size gives other bytes and so another MD5; the table then disagrees with the
    // note stored by the first run.
    const auto v2 = PictureBundle("Pics/A", 20, 30);
    Publish("pics/a", v2);
    Start();
    Got second;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", second.Callback());
    ASSERT_TRUE(PumpUntil([&] { return second.calls > 0; }));
    ASSERT_TRUE(second.sprite);
    EXPECT_EQ(second.sprite->width, 20);
    EXPECT_EQ(Downloads("pics/a"), 2u);
    EXPECT_EQ(ReadText(Cache("pics/a")), std::string(v2.begin(), v2.end()));
    EXPECT_EQ(ReadText(Cache("pics/a_v.txt")), engine::Md5Hex(v2));
    EXPECT_TRUE(log->Contains("删除本地资源" + Cache("pics/a").string()));
    EXPECT_TRUE(log->Contains("删除版本文件 " + Cache("pics/a_v.txt").string()));
}

TEST_F(ABManagerTest, ADeletedCacheFileIsFetchedAgain) {
    Publish("pics/a", PictureBundle("Pics/A", 10, 10));
    Start();
    Got first;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", first.Callback());
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0; }));
    fs::remove(Cache("pics/a"));  // the note stays
    Start();
    Got second;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", second.Callback());
    ASSERT_TRUE(PumpUntil([&] { return second.calls > 0; }));
    EXPECT_TRUE(second.sprite);
    // The note still equals the table's version, so the note alone must not count as a cached
    // copy.
    EXPECT_EQ(Downloads("pics/a"), 2u);
    EXPECT_TRUE(fs::exists(Cache("pics/a")));
}

TEST_F(ABManagerTest, ACachedCopyThatFailsItsDigestIsFetchedAgain) {
    Publish("pics/a", PictureBundle("Pics/A", 10, 10));
    Start();
    Got first;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", first.Callback());
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0; }));
    // The note still matches and the file exists, so the cache is tried first. It is the digest of
    // the bytes that exposes the damage, and the same request then goes on to the download without
    // being asked again.
    WriteBytes(Cache("pics/a"), {1, 2, 3});  // damaged on the device
    Start();
    Got second;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", second.Callback());
    ASSERT_TRUE(PumpUntil([&] { return second.calls > 0; }));
    ASSERT_TRUE(second.sprite);
    EXPECT_EQ(second.sprite->width, 10);
    EXPECT_EQ(Downloads("pics/a"), 2u);
}

TEST_F(ABManagerTest, TwoWaitingRequestsShareOneDownload) {
    engine::BundleWriter w;
    // Different heights, 2 and 4, show below that each callback got its own asset and not its
    // neighbour's.
    w.AddPicture("Pics/A", Png(1, 2));
    w.AddPicture("Pics/B", Png(3, 4));
    Publish("pics/ab", w.Write());
    Start();
    Got a, b;
    ab->LoadAsset<engine::SpriteAsset>("pics/ab", "Pics/A", a.Callback());
    ab->LoadAsset<engine::SpriteAsset>("pics/ab", "Pics/B", b.Callback());
    // The second request joined the first one's loader instead of making another.
    EXPECT_EQ(ab->fileLoaders.size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return a.calls > 0 && b.calls > 0; }));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(a.sprite->height, 2);
    EXPECT_EQ(b.sprite->height, 4);
    EXPECT_EQ(Downloads("pics/ab"), 1u);
    // Later requests are answered from the open bundle.
    Got c;
    ab->LoadAsset<engine::SpriteAsset>("pics/ab", "Pics/A", c.Callback());
    ASSERT_TRUE(PumpUntil([&] { return c.calls > 0; }));
    // The count has not moved, although a third request was answered.
    EXPECT_EQ(Downloads("pics/ab"), 1u);
}

TEST_F(ABManagerTest, AFailedRequestKeepsItsCallbacksUntilTheNextRequestSucceeds) {
    Publish("pics/a", PictureBundle("Pics/A", 5, 5));
    server.FailNext(1);
    Start();  // the table lists the bundle: its loader starts at once, and fails
    Got first;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", first.Callback());
    // Waits for the failed state, since no callback will arrive to wait for.
    ASSERT_TRUE(PumpUntil([&] { return LoaderOf("pics/a")->state == ABLoadState::LoadError; }));
    EXPECT_EQ(first.calls, 0);
    EXPECT_TRUE(log->Contains("加载 Android/pics/a 失败"));
    EXPECT_EQ(LoaderOf("pics/a")->error.rfind("download: ", 0), 0u) << LoaderOf("pics/a")->error;
    EXPECT_FALSE(fs::exists(Cache("pics/a")));
    Got second;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", second.Callback());
    // The second request restarts the loader. The first callback was still queued on it, so both
    // are answered by the one successful download.
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0 && second.calls > 0; }));
    EXPECT_TRUE(first.sprite && second.sprite);
    // The failed attempt and the retry.
    EXPECT_EQ(Downloads("pics/a"), 2u);
    EXPECT_EQ(LoaderOf("pics/a")->error, "");  // the retry succeeded
}

TEST_F(ABManagerTest, ACorruptDownloadIsRejectedNeitherCachedNorOpened) {
    Publish("pics/a", PictureBundle("Pics/A", 5, 5));
    server.CorruptNext(1);
    Start();
    Got got;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", got.Callback());
    ASSERT_TRUE(PumpUntil([&] { return LoaderOf("pics/a")->state == ABLoadState::LoadError; }));
    EXPECT_EQ(got.calls, 0);
    // Rejected bytes must leave nothing behind, neither an open bundle nor a file nor a note; a
    // note without its file would claim a version that is not there.
    EXPECT_FALSE(LoaderOf("pics/a")->assetBundle);
    EXPECT_FALSE(fs::exists(Cache("pics/a")));
    EXPECT_FALSE(fs::exists(Cache("pics/a_v.txt")));
    EXPECT_TRUE(log->Contains("does not match the version table"));
    EXPECT_EQ(LoaderOf("pics/a")->error, "download: its MD5 does not match the version table");
    // The next request gets a good copy.
    Got next;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", next.Callback());
    ASSERT_TRUE(PumpUntil([&] { return next.calls > 0; }));
    // The callback of the rejected attempt was kept, and is answered once with the good copy.
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(fs::exists(Cache("pics/a")));
}

TEST_F(ABManagerTest, ABundleMissingFromTheTableIsLoggedAndNeverTrusted) {
    // Written straight into the server's folder and not through Publish, so the file can be
    // fetched but the table has no line for it.
    WriteBytes(root / "cdn" / "norra" / "Android" / "pics/x", PictureBundle("X", 1, 1));
    Start();
    Got got;
    ab->LoadAsset<engine::SpriteAsset>("pics/x", "X", got.Callback());
    EXPECT_TRUE(log->Contains("版本文件中未找到文件 Android/pics/x"));
    ASSERT_TRUE(PumpUntil([&] { return LoaderOf("pics/x")->state == ABLoadState::LoadError; }));
    EXPECT_EQ(Downloads("pics/x"), 1u);  // tried, but there is no digest to accept it by
    EXPECT_EQ(got.calls, 0);
    EXPECT_FALSE(fs::exists(Cache("pics/x")));
}

// For a path ending in .png the downloaded bytes are the picture itself, with no bundle around
// them. The asset name is then not used to find anything, which is why "anything" works, and the
// cache holds the raw picture.
TEST_F(ABManagerTest, APngPathIsTakenAsAPicture) {
    const auto png = Png(33, 44);
    Publish("image/raw.png", png);
    Start();
    Got got;
    ab->LoadAsset<engine::SpriteAsset>("image/raw.png", "anything", got.Callback());
    ASSERT_TRUE(PumpUntil([&] { return got.calls > 0; }));
    ASSERT_TRUE(got.sprite);
    EXPECT_EQ(got.sprite->width, 33);
    EXPECT_EQ(got.sprite->height, 44);
    EXPECT_EQ(ReadText(Cache("image/raw.png")), std::string(png.begin(), png.end()));
}

TEST_F(ABManagerTest, AWithdrawnCallbackIsNotCalled) {
    Publish("pics/a", PictureBundle("Pics/A", 5, 5));
    Start();
    Got kept, withdrawn;
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", kept.Callback());
    ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", withdrawn.Callback());
    // Found by identity: a fresh callback with the same owner and id.
    ab->RemoveAssetCall<engine::SpriteAsset>("pics/a", "Pics/A", withdrawn.Callback());
    // With an empty asset name the call logs an error and removes nothing: kept is still answered
    // below.
    ab->RemoveAssetCall<engine::SpriteAsset>("pics/a", "", kept.Callback());
    EXPECT_TRUE(log->Contains("ABManager LoadAsset Error"));
    // Withdrawing from a bundle nobody asked for starts nothing.
    ab->RemoveAssetCall<engine::SpriteAsset>("pics/never", "X", kept.Callback());
    EXPECT_EQ(LoaderOf("pics/never"), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return kept.calls > 0; }));
    // One more frame, so that a late call to the withdrawn callback would still be seen.
    rt->Step(1.0f / 60);
    EXPECT_EQ(withdrawn.calls, 0);
}

// A file without a note still counts as a cached copy, because its bytes can be checked against
// the table once they are read. A note that differs, or a missing file, sends the request to the
// server.
TEST_F(ABManagerTest, TheCacheOrDownloadChoiceFollowsTheNoteAndTheFile) {
    // Driven through the scripted client: only the first URL asked for matters.
    const auto bytes = PictureBundle("Pics/A", 5, 5);
    const std::string v = engine::Md5Hex(bytes);
    struct Case {
        const char* why;
        bool file;
        const char* note;  // nullptr: no note
        bool fromCache;
    } cases[] = {
        {"note equal, file present", true, "", true},
        {"no note, file present", true, nullptr, true},
        {"note differs, file present", true, "old", false},
        {"note equal, file missing", false, "", false},
        {"nothing cached", false, nullptr, false},
    };
    table["Android/pics/a"] = v;
    for (auto& c : cases) {
        // Wipes the file and the note of the case before, so that each case sees just what it sets
        // up.
        fs::remove_all(root / "data");
        if (c.file) WriteBytes(Cache("pics/a"), bytes);
        if (c.note) {
            std::string note = *c.note ? c.note : v;
            WriteBytes(Cache("pics/a_v.txt"), std::vector<unsigned char>(note.begin(), note.end()));
        }
        Start();
        auto fake = std::make_shared<engine::FakeHttpClient>();
        // Replaces the real client before the asset is asked for. The fake keeps the requests it
        // is given, so the chosen URL can be read without a transfer.
        engine::Http::SetClient(fake);
        Got got;
        ab->LoadAsset<engine::SpriteAsset>("pics/a", "Pics/A", got.Callback());
        ASSERT_FALSE(fake->requests().empty()) << c.why;
        const std::string& url = fake->requests()[0]->url;
        EXPECT_EQ(url.rfind("file://", 0) == 0, c.fromCache) << c.why << ": " << url;
    }
}

TEST_F(ABManagerTest, VersionLinesNeedExactlyOneColonAndAreUsedAsTheyAre) {
    Start();
    int calls = 0;
    // The address of calls serves as the owner under which the callback is removed again.
    ABManager::loadVersionComplete->Add(&calls, [&] {
        ++calls;
        // Removing itself from within its own call.
        ABManager::loadVersionComplete->Remove(&calls);
    });
    // Of the six lines three are kept. "no colon" has none, "Android/b:2:3" has two, and the blank
    // line is skipped. Android/a comes twice and the later 5 wins, while the carriage return after
    // 4 stays part of that version.
    rt->resources().AddText("version",
                            "Android/a:1\nno colon\nAndroid/b:2:3\nAndroid/c:4\r\n\nAndroid/a:5");
    ab->LoadVersion();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ABManager::loadVersionComplete->empty());
    EXPECT_EQ(ab->versions,
              (std::map<std::string, std::string>{{"Android/a", "5"}, {"Android/c", "4\r"}}));
    // A lookup that finds nothing returns false and leaves the caller's string as it was.
    std::string md5 = "kept";
    EXPECT_FALSE(ab->GetMD5("Android/b", md5));
    EXPECT_EQ(md5, "kept");
    EXPECT_TRUE(ab->GetLocalMD5("Android/c", md5));
    EXPECT_EQ(md5, "4\r");
    EXPECT_TRUE(log->Contains("获取版本信息完成"));
    ab->LoadVersion();
    // The callback removed itself during the first load, so the second one must not reach it.
    EXPECT_EQ(calls, 1);
}

TEST_F(ABManagerTest, AVersionTableNotInTheToolsFormIsALoadErrorAndIsStillUsed) {
    const std::string md5 = engine::Md5Hex(std::string("bundle"));
    std::string upper = md5;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string noise;
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>(random() & 0xff));
    const struct {
        const char* why;
        std::string text;
        const char* error;  // nullptr: none
    } cases[] = {
        {"as the tool writes it", "Android/a:" + md5 + "\nAndroid/b/c:" + md5 + "\n", nullptr},
        {"the committed table",
         ReadText(std::string(NORRA_SOURCE_DIR) + "/content/resources/version.txt"), nullptr},
        {"random bytes", noise, "version table: "},
        {"colons", "Android/a:" + md5 + "\nno colon\nAndroid/b:2:3\n",
         "version table: 2 of 3 lines are not \"Android/<bundle>:<md5>\" (first: line 2)"},
        {"no platform folder", "a:" + md5,
         "version table: 1 of 1 lines are not \"Android/<bundle>:<md5>\" (first: line 1)"},
        {"no bundle name", "Android/:" + md5, "version table: 1 of 1 lines"},
        {"short version", "Android/a:1", "version table: 1 of 1 lines"},
        {"upper case", "Android/a:" + upper, "version table: 1 of 1 lines"},
        {"line ends CRLF", "Android/a:" + md5 + "\r\nAndroid/b:" + md5 + "\r\n",
         "version table: 2 of 2 lines are not \"Android/<bundle>:<md5>\" (first: line 1)"},
    };
    Start();
    for (const auto& c : cases) {
        log->Clear();
        rt->resources().AddText("version", c.text);
        ab->LoadVersion();
        int errors = 0;
        // Counts the lines that begin with the prefix, adding each comparison as 0 or 1. A bad
        // table must give a single summary, however many of its lines are wrong.
        for (auto& line : log->lines()) errors += line.text.rfind("version table: ", 0) == 0;
        EXPECT_EQ(errors, c.error ? 1 : 0) << c.why;
        if (c.error) {
            EXPECT_TRUE(log->Contains(c.error)) << c.why;
        }
    }
    // The lines are used as they are all the same.
    EXPECT_EQ(ab->versions.at("Android/a"), md5 + "\r");
}

TEST_F(ABManagerTest, AShippedBundleIsCheckedAgainstTheVersionTableBeforeItIsOpened) {
    engine::TemplateRegistry::Register({"ABTestManager", [](engine::Object&) {}, true});
    engine::BundleWriter w;
    w.AddTemplate("ABTestManager", "ABTestManager");
    const auto bytes = w.Write();
    WriteBytes(fs::path(shippedFolder) / ABManager::kStreamingFolder / "Android" / "minilayer",
               bytes);
    // Shipped and downloaded bundles differ when the table does not list them: a shipped one is
    // opened with a log line, a downloaded one is refused. A listed MD5 that differs refuses both.
    const struct {
        const char* why;
        const char* version;  // nullptr: not in the table
        bool opened;
        std::string log;
    } cases[] = {
        {"its MD5", "", true, "加载 Android/minilayer 完成"},
        {"another MD5", "0123456789abcdef0123456789abcdef", false,
         "Android/minilayer shipped MD5 " + engine::Md5Hex(bytes) +
             " does not match the version table's \"0123456789abcdef0123456789abcdef\""},
        {"not listed", nullptr, true,
         "Android/minilayer shipped bundle is not in the version table; opened unchecked"},
    };
    for (const auto& c : cases) {
        table.clear();
        if (c.version) table["Android/minilayer"] = *c.version ? c.version : engine::Md5Hex(bytes);
        Start();
        // Holds the open back, so that the asset request below is queued while the bundle is still
        // loading.
        rt->resources().SetCompletion(engine::LoadCompletion::Manual);
        ab->PreLoadLocal("minilayer");
        std::shared_ptr<engine::TemplateAsset> got;
        int calls = 0;
        ab->LoadAsset<engine::TemplateAsset>(
            "minilayer", "ABTestManager",
            AssetCallBack<engine::TemplateAsset>(
                std::function<void(std::shared_ptr<engine::TemplateAsset>)>(
                    [&](std::shared_ptr<engine::TemplateAsset> t) {
                        ++calls;
                        got = t;
                    })));
        // Two rounds, because the asset loads do not exist until the open in the first round has
        // ended.
        rt->resources().CompleteAll();
        rt->resources().CompleteAll();
        EXPECT_TRUE(log->Contains(c.log)) << c.why;
        EXPECT_EQ(LoaderOf("minilayer")->assetBundle != nullptr, c.opened) << c.why;
        EXPECT_EQ(calls, 1) << c.why;  // a refused bundle answers with nothing
        EXPECT_EQ(got != nullptr, c.opened) << c.why;
        if (!c.opened) {
            EXPECT_TRUE(log->Contains("加载 Android/minilayer 失败")) << c.why;
        }
    }
}

TEST_F(ABManagerTest, AShippedBundleOpensFromTheAppFilesAndHandsOutTemplates) {
    engine::TemplateRegistry::Register({"ABTestManager", [](engine::Object&) {}, true});
    engine::BundleWriter w;
    w.AddTemplate("ABTestManager", "ABTestManager");
    WriteBytes(fs::path(shippedFolder) / ABManager::kStreamingFolder / "Android" / "minilayer",
               w.Write());
    Start();
    rt->resources().SetCompletion(engine::LoadCompletion::Manual);
    ab->PreLoadLocal("minilayer");
    ab->PreLoadLocal("minilayer");  // once only
    // The repeated preload found the existing loader and added none.
    EXPECT_EQ(ab->fileLoaders.size(), 1u);
    EXPECT_TRUE(log->Contains("加载 Android/minilayer 开始"));
    engine::AssetPtr untyped;
    std::shared_ptr<engine::TemplateAsset> typed;
    ab->LoadAsset("minilayer", "ABTestManager", [&](engine::AssetPtr a) { untyped = a; });
    ab->LoadAsset<engine::TemplateAsset>(
        "minilayer", "ABTestManager",
        AssetCallBack<engine::TemplateAsset>(
            std::function<void(std::shared_ptr<engine::TemplateAsset>)>(
                [&](std::shared_ptr<engine::TemplateAsset> t) { typed = t; })));
    // Both requests were made while the open was pending, so they had to be queued and answered
    // later.
    EXPECT_EQ(LoaderOf("minilayer")->state, ABLoadState::Loading);
    rt->resources().CompleteAll();  // the open, then the asset loads it starts
    rt->resources().CompleteAll();
    EXPECT_EQ(LoaderOf("minilayer")->state, ABLoadState::Loaded);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->tpl.name, "ABTestManager");
    // The untyped form (used by the layers) gets the same template.
    auto viaUntyped = std::dynamic_pointer_cast<engine::TemplateAsset>(untyped);
    ASSERT_TRUE(viaUntyped);
    EXPECT_EQ(viaUntyped->tpl.name, "ABTestManager");
    // A typed request of another type gets nothing.
    std::shared_ptr<engine::SpriteAsset> wrong = std::make_shared<engine::SpriteAsset>();
    ab->LoadAsset<engine::SpriteAsset>(
        "minilayer", "ABTestManager",
        AssetCallBack<engine::SpriteAsset>(
            std::function<void(std::shared_ptr<engine::SpriteAsset>)>(
                [&](std::shared_ptr<engine::SpriteAsset> s) { wrong = s; })));
    rt->resources().CompleteAll();
    EXPECT_EQ(wrong, nullptr);
    // Nothing was asked of the content server at any point.
    EXPECT_EQ(server.requests().size(), 0u);
}

// A shipped bundle that cannot be opened completes all the same, so that its callers
// are answered (with nothing); the loader keeps the reason, and the open is never retried
// as a download.
TEST_F(ABManagerTest, AShippedBundleThatCannotBeOpenedCompletesAndKeepsTheReason) {
    engine::TemplateRegistry::Register({"ABTestManager", [](engine::Object&) {}, true});
    engine::BundleWriter w;
    w.AddTemplate("ABTestManager", "ABTestManager");
    // Kept whole, so that one case can cut it in half and the end of the test can show that the
    // same bytes open when complete.
    const std::vector<unsigned char> whole = w.Write();
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;  // empty: no file at all
        const char* reason;
    } cases[] = {
        {"truncated",
         {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)},
         "not a bundle: "},
        {"no bundle", {'n', 'o', 'p', 'e'}, "not a bundle: no bundle header"},
        {"missing", {}, "cannot open "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file =
            fs::path(shippedFolder) / ABManager::kStreamingFolder / "Android" / "minilayer";
        // The previous case may have left its file here, and the "missing" case writes none of its
        // own. Removing a file that is not there is no error.
        fs::remove(file);
        if (!c.bytes.empty()) WriteBytes(file, c.bytes);
        Start();
        ab->PreLoadLocal("minilayer");
        int calls = 0;
        // Not null at first, so the null check below cannot pass on an untouched variable.
        engine::AssetPtr got = std::make_shared<engine::TextAsset>();
        ab->LoadAsset("minilayer", "ABTestManager", [&](engine::AssetPtr a) {
            ++calls;
            got = a;
        });
        ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(got, nullptr);
        ABFileLoader* loader = LoaderOf("minilayer");
        // Loaded means that the attempt is over, not that a bundle is open. Code that needs the
        // bundle has to look at assetBundle, and error tells why it is absent.
        EXPECT_EQ(loader->state, ABLoadState::Loaded);
        EXPECT_FALSE(loader->assetBundle);
        EXPECT_EQ(loader->error.rfind(c.reason, 0), 0u) << loader->error;
        EXPECT_TRUE(log->Contains("加载 Android/minilayer 失败"));
        EXPECT_EQ(server.requests().size(), 0u);
    }
    // The whole file opens, with no reason kept.
    WriteBytes(fs::path(shippedFolder) / ABManager::kStreamingFolder / "Android" / "minilayer",
               whole);
    Start();
    ab->PreLoadLocal("minilayer");
    ASSERT_TRUE(PumpUntil([&] { return LoaderOf("minilayer")->state == ABLoadState::Loaded; }));
    EXPECT_TRUE(LoaderOf("minilayer")->assetBundle);
    EXPECT_EQ(LoaderOf("minilayer")->error, "");
}

TEST_F(ABManagerTest, TheCommittedContentDownloadsAndChecksOut) {
    // The real version table and the real shipped and downloadable bundles.
    const std::string content = std::string(NORRA_SOURCE_DIR) + "/content";
    // Set before Start, which passes it to the runtime as the content root.
    shippedFolder = content;
    server.ServeFolder("/", content + "/bundles/server");
    Start();
    // Start has read the table built from this test's own entries, which is empty. The committed
    // text replaces it and is read again before the first bundle is asked for, so that both
    // bundles are checked against it.
    rt->resources().AddText("version", ReadText(content + "/resources/version.txt"));
    ab->LoadVersion();
    ab->PreLoadLocal(AssetBundleName::TofuLayer);
    const std::string shipped = content + "/bundles/streaming/Android/tofulayer";
    std::string md5;
    ASSERT_TRUE(ab->GetMD5("Android/tofulayer", md5));
    // The digest of the shipped file has to equal the table's line, so a bundle rebuilt without
    // updating the table fails here. A file that cannot be read gives an empty digest and a log
    // line.
    EXPECT_EQ(ABManager::BuildFileMd5(shipped), md5);
    EXPECT_EQ(ABManager::BuildFileMd5(root.string() + "/missing"), "");
    EXPECT_TRUE(log->Contains("BuildFileMd5"));
    Got got;
    ab->LoadAsset<engine::SpriteAsset>("icons/background/background0",
                                       "Icons/Background/Background0", got.Callback());
    ASSERT_TRUE(PumpUntil([&] { return got.calls > 0; }));
    ASSERT_TRUE(got.sprite);
    EXPECT_GT(got.sprite->width, 0);
    EXPECT_EQ(LoaderOf(AssetBundleName::TofuLayer)->state, ABLoadState::Loaded);
}

TEST_F(ABManagerTest, PreloadRunsAtOnceWhenLoadedAtTheTableVersion) {
    Publish("pics/a", PictureBundle("Pics/A", 5, 5));
    Start();
    std::vector<ABFileLoader*> done;
    ab->PreLoadAB("pics/a", [&](ABFileLoader* l) { done.push_back(l); });
    ASSERT_TRUE(PumpUntil([&] { return !done.empty(); }));
    // No frame runs between this call and the check of the count, so the callback must have run
    // inside PreLoadAB. It is given the same loader as the first time.
    ab->PreLoadAB("pics/a", [&](ABFileLoader* l) { done.push_back(l); });
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0], done[1]);
    EXPECT_TRUE(log->Contains("版本对比:"));
}

TEST_F(ABManagerTest, ServerVersionTableIsReadByTheRoutine) {
    // Gives the table a fixed answer of its own, as the served folder holds no such file.
    server.Route("GET", "/norra/version.txt", [](const engine::LoopbackServer::Request&) {
        return engine::LoopbackServer::Reply{200, "Android/z:abc\n", "text/plain", {}};
    });
    Start();
    int calls = 0;
    ABManager::loadVersionComplete->Add(&calls, [&] { ++calls; });
    // This form fetches the table over HTTP, so it runs as a routine across frames, unlike
    // LoadVersion, which has read the built-in text by the time it returns.
    ab->StartRoutine(ab->ILoadVersion());
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(ab->versions.at("Android/z"), "abc");
    EXPECT_EQ(server.requests().back().query.rfind("version=", 0), 0u);

    server.FailNext(1);
    ab->StartRoutine(ab->ILoadVersion());
    ASSERT_TRUE(PumpUntil([&] { return log->Contains("获取版本信息失败"); }));
    // The callback is still registered, so an unchanged count shows that a failed fetch does not
    // announce completion.
    EXPECT_EQ(calls, 1);
}

}  // namespace
