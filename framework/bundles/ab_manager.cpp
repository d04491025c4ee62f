/*
 * Keeps a table of bundle versions and one loader per bundle path, and hands asset requests to
 * those loaders. Awake has to run first, since it sets the root and local paths that the version
 * download and the note lookup read. Both ways of loading versions fill the table through
 * ParseVersions and then run loadVersionComplete. Requests go through Loader, which finds or makes
 * the loader for a bundle, and Update drives the registered loaders. Version lookups read the same
 * table, one of them preferring a note on disk.
 */
#include "framework/bundles/ab_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/time_util.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/md5.h"
#include "platform/engine/network/http.h"

namespace {
const engine::Template kTemplate{"ABManager",
                                 [](engine::Object& root) { root.AddComponent<ABManager>(); }};
}  // namespace

void ABManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

// The base call comes first because it destroys an older instance and makes this one current. The
// table starts empty here, so version lookups find nothing until a version load has run.
void ABManager::Awake() {
    BaseInstance<ABManager>::Awake();
    std::string base = contentBaseUrl;
    if (!base.empty() && base.back() != '/') base.push_back('/');
    ROOT_PATH = base + "norra/";
    const std::string& data = runtime().persistentDataPath();
    // Without a writable folder nothing is cached (never the file system's root).
    LOCAL_PATH = data.empty() ? std::string() : data + "/";
    versions.clear();
    if (!LOCAL_PATH->empty()) {
        // With an error_code, create_directories reports failure through it instead of throwing,
        // so a folder that cannot be made does not stop start-up.
        std::error_code ec;
        for (const char* folder : {"Android", "Image"})
            std::filesystem::create_directories(*LOCAL_PATH + folder, ec);
    }
}

void ABManager::Update() {
    // By index: a callback may make a new loader.
    for (size_t i = 0; i < fileLoaders.size(); ++i) fileLoaders[i]->Update();
}

namespace {
// "Android/<bundle>:<md5>", the digest in lowercase hexadecimal.
bool WellFormedVersionLine(const std::string& line, size_t colon) {
    static const std::string kFolder = "Android/";
    if (colon == std::string::npos || line.find(':', colon + 1) != std::string::npos) return false;
    // The folder prefix is 8 characters long, so a colon at index 8 or less means the bundle name
    // is empty: "Android/:" fails, while "Android/skin:" has its colon at 12 and passes.
    if (colon <= kFolder.size() || line.compare(0, kFolder.size(), kFolder) != 0) return false;
    const std::string version = line.substr(colon + 1);
    if (version.size() != 32) return false;
    for (char c : version)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

void ABManager::ParseVersions(const std::string& text) {
    versions.clear();
    size_t start = 0;
    int lineNo = 0, lines = 0, bad = 0, firstBad = 0;
    // The <= lets the loop see the empty piece after a final newline, which is then skipped. Empty
    // text gives one empty line and leaves the table empty.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        ++lineNo;
        size_t colon = line.find(':');
        // Exactly one colon is required to store a line. When a path appears twice, the later line
        // replaces the earlier one.
        if (colon != std::string::npos && line.find(':', colon + 1) == std::string::npos)
            versions[line.substr(0, colon)] = line.substr(colon + 1);
        // The lines are used as they are; a table that is not what the bundle tool
        // writes (a damaged or foreign file) is still worth an error line, since every
        // bundle it names would then fail its check.
        if (!line.empty()) {
            ++lines;
            // The increment runs only for malformed lines, so bad counts them while firstBad keeps
            // the number of the first. Line numbers include empty lines; the total in lines does
            // not.
            if (!WellFormedVersionLine(line, colon) && bad++ == 0) firstBad = lineNo;
        }
        start = end + 1;
    }
    if (bad > 0)
        MLog::Error(engine::Format(
            "version table: {0} of {1} lines are not \"Android/<bundle>:<md5>\" (first: line {2})",
            bad, lines, firstBad));
}

void ABManager::LoadVersion() {
    auto* table = runtime().resources().LoadText("version");
    // A missing table is parsed as empty text, which clears earlier versions; the completion
    // delegate still runs afterwards.
    ParseVersions(table ? table->text : std::string());
    if (!table) MLog::Error("version table missing");
    MLog::Log("获取版本信息完成");
    if (!loadVersionComplete->empty()) loadVersionComplete->Invoke();
}

engine::Routine ABManager::ILoadVersion() {
    const std::string url = engine::Http::WithQuery(
        *ROOT_PATH + "version.txt", {{"version", engine::FloatText(TimeUtil::curTime())}});
    MLog::Log("加载版本文件" + url);
    auto r = engine::Http::Get(url);
    // A named awaitable: GCC 12 destroys a temporary one with captures twice.
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    // On a failed download the existing table stays as it was and loadVersionComplete does not
    // run.
    if (r->isError()) {
        MLog::Log("获取版本信息失败");
        co_return;
    }
    ParseVersions(r->text());
    MLog::Log("获取版本信息完成");
    if (!loadVersionComplete->empty()) loadVersionComplete->Invoke();
}

// The map holds plain pointers into loaders owned by the vector. They survive vector growth
// because only the unique_ptrs move. Callers check first that the path is not registered yet.
ABFileLoader& ABManager::Register(std::unique_ptr<ABFileLoader> loader) {
    ABFileLoader& ref = *loader;
    fileLoaderByPath[ref.path] = &ref;
    fileLoaders.push_back(std::move(loader));
    return ref;
}

void ABManager::PreLoadLocal(const std::string& assetBundle) {
    const std::string path = std::string("Android/") + assetBundle;
    // Whichever kind of loader is registered first for a path stays: after this call, Loader
    // returns the shipped-bundle loader for the same name.
    if (fileLoaderByPath.count(path)) return;
    Register(std::make_unique<ABFileLoader>(*this, path, true));
}

ABFileLoader& ABManager::Loader(const std::string& assetBundle) {
    const std::string path = std::string("Android/") + assetBundle;
    if (auto it = fileLoaderByPath.find(path); it != fileLoaderByPath.end()) return *it->second;
    // Registered before its first load starts, so a second request finds it.
    auto loader = std::make_unique<ABFileLoader>(*this, path, false);
    return Register(std::move(loader));
}

void ABManager::LoadAsset(const std::string& assetBundle, const std::string& assetName,
                          std::function<void(engine::AssetPtr)> complete) {
    Loader(assetBundle)
        .Load<engine::Asset>(assetName, AssetCallBack<engine::Asset>(std::move(complete)));
}

void ABManager::PreLoadAB(const std::string& assetBundle,
                          std::function<void(ABFileLoader*)> complete) {
    Loader(assetBundle).Preload(std::move(complete));
}

bool ABManager::GetMD5(const std::string& path, std::string& md5) const {
    auto it = versions.find(path);
    if (it == versions.end()) return false;
    md5 = it->second;
    return true;
}

bool ABManager::GetLocalMD5(const std::string& path, std::string& md5) const {
    if (!LOCAL_PATH->empty()) {
        const std::string note = *LOCAL_PATH + path + "_v.txt";
        // The note's text is returned unchanged, with no trimming or format check.
        if (auto text = engine::ReadFile(note)) {
            md5 = std::move(*text);
            return true;
        }
    }
    return GetMD5(path, md5);
}

std::string ABManager::BuildFileMd5(const std::string& filePath) {
    std::string error;
    auto digest = engine::Md5HexOfFile(filePath, &error);
    if (!digest) {
        MLog::Error("BuildFileMd5 fail, error:" + error);
        return "";
    }
    return *digest;
}

std::string ABManager::StreamingAssetsPath() const {
    return runtime().contentRoot() + "/" + kStreamingFolder;
}

// ---- LoaderTest ----

void LoaderTest::Start() {
    MLog::SetLogger(true, true, true);
}

void LoaderTest::Update() {
    time_ += runtime().time().deltaTime;
}
