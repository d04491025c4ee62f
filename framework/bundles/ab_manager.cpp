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
const bool kReset = (engine::StaticResets::Add([] {
                         ABManager::loadVersionComplete.Clear();
                         ABManager::contentBaseUrl = ABManager::kDefaultContentBaseUrl;
                         ABManager::ROOT_PATH.clear();
                         ABManager::LOCAL_PATH.clear();
                     }),
                     true);
}  // namespace

void ABManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void ABManager::Awake() {
    BaseInstance<ABManager>::Awake();
    std::string base = contentBaseUrl;
    if (!base.empty() && base.back() != '/') base.push_back('/');
    ROOT_PATH = base + "norra/";
    const std::string& data = runtime().persistentDataPath();
    // Without a writable folder nothing is cached (never the file system's root).
    LOCAL_PATH = data.empty() ? std::string() : data + "/";
    versions.clear();
    if (!LOCAL_PATH.empty()) {
        std::error_code ec;
        for (const char* folder : {"Android", "Image"})
            std::filesystem::create_directories(LOCAL_PATH + folder, ec);
    }
}

void ABManager::Update() {
    // By index: a callback may make a new loader.
    for (size_t i = 0; i < fileLoaders.size(); ++i) fileLoaders[i]->Update();
}

void ABManager::ParseVersions(const std::string& text) {
    versions.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t colon = line.find(':');
        if (colon != std::string::npos && line.find(':', colon + 1) == std::string::npos)
            versions[line.substr(0, colon)] = line.substr(colon + 1);
        start = end + 1;
    }
}

void ABManager::LoadVersion() {
    auto* table = runtime().resources().LoadText("version");
    ParseVersions(table ? table->text : std::string());
    if (!table) MLog::Error("version table missing");
    MLog::Log("获取版本信息完成");
    if (!loadVersionComplete.empty()) loadVersionComplete.Invoke();
}

engine::Routine ABManager::ILoadVersion() {
    const std::string url = engine::Http::WithQuery(
        ROOT_PATH + "version.txt", {{"version", engine::FloatText(TimeUtil::curTime())}});
    MLog::Log("加载版本文件" + url);
    auto r = engine::Http::Get(url);
    // A named awaitable: GCC 12 destroys a temporary one with captures twice.
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    if (r->isError()) {
        MLog::Log("获取版本信息失败");
        co_return;
    }
    ParseVersions(r->text());
    MLog::Log("获取版本信息完成");
    if (!loadVersionComplete.empty()) loadVersionComplete.Invoke();
}

ABFileLoader& ABManager::Register(std::unique_ptr<ABFileLoader> loader) {
    ABFileLoader& ref = *loader;
    fileLoaderByPath[ref.path] = &ref;
    fileLoaders.push_back(std::move(loader));
    return ref;
}

void ABManager::PreLoadLocal(const std::string& assetBundle) {
    const std::string path = std::string("Android/") + assetBundle;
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
    if (!LOCAL_PATH.empty()) {
        const std::string note = LOCAL_PATH + path + "_v.txt";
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
