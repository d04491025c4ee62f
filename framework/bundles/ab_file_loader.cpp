#include "framework/bundles/ab_file_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/bundles/ab_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/time_util.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/md5.h"
#include "platform/engine/core/runtime.h"

namespace fs = std::filesystem;

namespace {
// Bundle paths come from code and content; one that could leave the cache folder
// is refused rather than used in a file name.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : engine::Split(path, '/'))
        if (part == ".." || part == ".") return false;
    return true;
}

std::string RequestError(const engine::HttpRequest& r) {
    if (!r.error.empty()) return r.error;
    return "HTTP status " + std::to_string(r.responseCode);
}

}  // namespace

// ---- ABFileLoader ----

ABFileLoader::ABFileLoader(ABManager& owner, std::string p, bool streaming)
    : path(std::move(p)), isStreaming(streaming), owner_(owner) {
    localPath = *ABManager::LOCAL_PATH + path;
    cdnPath = *ABManager::ROOT_PATH + path;
    if (!SafePath(path)) {
        MLog::Error("bad bundle path " + path);
        state = ABLoadState::LoadError;
        error = "bad bundle path";
        return;
    }
    if (isStreaming) {
        localPath = owner_.StreamingAssetsPath() + "/" + path;
        MLog::Log("加载 " + path + " 开始");
        state = ABLoadState::Loading;
        std::weak_ptr<int> alive = alive_;
        // Opened when the load completes, a frame later: by then the version table the
        // bundle is checked against has been read.
        createRequest = owner_.runtime().resources().LoadAsyncWith(
            "bundle " + localPath,
            [this, alive]() -> engine::AssetPtr {
                return alive.expired() ? nullptr : OpenShipped();
            },
            [this, alive](engine::AssetPtr bundle) {
                if (alive.expired()) return;
                createRequest = 0;
                assetBundle = std::dynamic_pointer_cast<engine::Bundle>(bundle);
                if (!assetBundle) {
                    MLog::Error("加载 " + path + " 失败");
                    if (error.empty()) error = "the bundle could not be opened";
                }
                Complete();
            });
        return;
    }
    if (!md5().empty()) {
        LoadAsset();
    } else {
        MLog::Error("版本文件中未找到文件 " + path);
    }
}

ABFileLoader::~ABFileLoader() {
    if (createRequest && engine::Runtime::HasCurrent())
        owner_.runtime().resources().CancelLoad(createRequest);
    if (engine::Runtime::HasCurrent())
        for (auto& f : inFlight_) owner_.runtime().resources().CancelLoad(f.id);
}

std::string ABFileLoader::md5() const {
    std::string v;
    owner_.GetMD5(path, v);
    return v;
}

std::string ABFileLoader::GetLocalMD5() const {
    std::string v;
    owner_.GetLocalMD5(path, v);
    return v;
}

void ABFileLoader::LoadAsset() {
    if (!SafePath(path)) return;
    if (assetBundle) {
        assetBundle->Unload();
        assetBundle.reset();
    }
    state = ABLoadState::Loading;
    error.clear();
    const std::string local = GetLocalMD5();
    const std::string table = md5();
    MLog::Log(path + " localMd5 " + local);
    MLog::Log(path + " old MD5 " + table);
    std::error_code ec;
    const bool cached = !ABManager::LOCAL_PATH->empty() && fs::is_regular_file(localPath, ec);
    if (local == table && cached) {
        const std::string url = engine::Http::FileUrl(localPath);
        MLog::Log("开始从本地加载 " + url);
        request = engine::Http::Get(url);
        pendingAction = [this] { TakeCache(); };
    } else {
        const std::string url =
            engine::Http::WithQuery(cdnPath, {{"time", engine::FloatText(TimeUtil::curTime())}});
        MLog::Log("开始从cdn加载 " + url);
        request = engine::Http::Get(url);
        pendingAction = [this] { TakeDownload(); };
    }
}

void ABFileLoader::Update() {
    if (state != ABLoadState::Loading || isStreaming || !request || !request->isDone) return;
    if (!pendingAction) return;
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    action();
}

bool ABFileLoader::Verify(const std::vector<unsigned char>& bytes, const char* source) {
    const std::string table = md5();
    const std::string digest = engine::Md5Hex(bytes);
    if (!table.empty() && digest == table) return true;
    MLog::Error(engine::Format("{0} {1} MD5 {2} does not match the version table's \"{3}\"", path,
                               source, digest, table));
    return false;
}

std::shared_ptr<engine::Bundle> ABFileLoader::OpenShipped() {
    auto text = engine::ReadFile(localPath);
    if (!text) {
        error = "cannot open " + localPath;
        MLog::Error(error);
        return nullptr;
    }
    std::vector<unsigned char> bytes(text->begin(), text->end());
    text.reset();
    // Checked like a download: a shipped file that is not the version the table names
    // is not opened. One the table does not list has nothing to be checked against.
    if (md5().empty())
        MLog::Warn(path + " shipped bundle is not in the version table; opened unchecked");
    else if (!Verify(bytes, "shipped")) {
        error = "its MD5 does not match the version table";
        return nullptr;
    }
    std::string why;
    auto bundle = engine::Bundle::Open(std::move(bytes), &why);
    if (!bundle) {
        MLog::Error(path + " " + why);
        error = why;
        return nullptr;
    }
    bundle->name = localPath;
    return bundle;
}

void ABFileLoader::TakeCache() {
    auto r = request;
    if (r->isError()) {
        MLog::Error("加载 " + path + " 失败");
        state = ABLoadState::LoadError;
        error = "cache: " + RequestError(*r);
        return;
    }
    if (!Verify(r->bytes, "cache")) {
        // A cached copy that is not what the table names is dropped and fetched again.
        std::error_code ec;
        fs::remove(localPath, ec);
        fs::remove(localPath + "_v.txt", ec);
        LoadAsset();
        return;
    }
    TakeResult(r->bytes, r->url);
    Complete();
}

void ABFileLoader::TakeDownload() {
    auto r = request;
    if (r->isError()) {
        MLog::Error("加载 " + path + " 失败");
        state = ABLoadState::LoadError;
        error = "download: " + RequestError(*r);
        return;
    }
    // Checked before anything is cached or opened.
    if (!Verify(r->bytes, "download")) {
        MLog::Error("加载 " + path + " 失败");
        state = ABLoadState::LoadError;
        error = "download: its MD5 does not match the version table";
        return;
    }
    TakeResult(r->bytes, r->url);
    if (!r->bytes.empty()) WriteCache(r->bytes);
    Complete();
}

void ABFileLoader::TakeResult(const std::vector<unsigned char>& bytes, const std::string& url) {
    if (url.find(".png") != std::string::npos) {
        auto s = std::make_shared<engine::SpriteAsset>();
        s->name = path;
        if (engine::ReadPngSize(bytes.data(), bytes.size(), &s->width, &s->height)) {
            s->bytes = bytes;
            sprite = std::move(s);
        } else {
            MLog::Error(path + " is no PNG picture");
            sprite.reset();
            error = "no PNG picture";
        }
        return;
    }
    std::string why;
    assetBundle = engine::Bundle::Open(bytes, &why);
    if (assetBundle) {
        assetBundle->name = path;
    } else {
        MLog::Error(path + " " + why);
        error = why;
    }
}

void ABFileLoader::WriteCache(const std::vector<unsigned char>& bytes) {
    if (ABManager::LOCAL_PATH->empty()) return;
    std::error_code ec;
    if (fs::exists(localPath, ec)) MLog::Log("删除本地资源" + localPath);
    std::string why;
    if (!engine::WriteFileAtomic(
            localPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &why)) {
        MLog::Error(why);
        return;
    }
    MLog::Log("添加本地文件 " + localPath);
    // The note goes last: until it names the new version the old copy is not trusted.
    const std::string note = localPath + "_v.txt";
    if (fs::exists(note, ec)) MLog::Log("删除版本文件 " + note);
    const std::string version = md5();
    if (!engine::WriteFileAtomic(note, version, &why)) {
        MLog::Error(why);
        return;
    }
    MLog::Log("添加本地版本文件" + note);
    MLog::Log("添加本地文件完成");
}

void ABFileLoader::Complete() {
    MLog::Log("加载 " + path + " 完成");
    state = ABLoadState::Loaded;
    std::weak_ptr<int> alive = alive_;
    auto done = std::move(loadComplete);
    loadComplete.clear();
    for (auto& fn : done) {
        if (fn) fn(this);
        if (alive.expired()) return;
    }
    auto waiting = std::move(assetCallbacks);
    assetCallbacks.clear();
    for (auto& [name, calls] : waiting) {
        for (auto& call : calls) {
            if (assetBundle)
                StartAssetLoad(name, call);
            else
                call->Call(sprite);
            if (alive.expired()) return;
        }
    }
    MLog::Log("回调 " + path + " 完成");
}

void ABFileLoader::StartAssetLoad(const std::string& assetName, std::shared_ptr<AssetCall> call) {
    std::weak_ptr<int> alive = alive_;
    auto slot = std::make_shared<int>(0);
    int id = engine::LoadBundleAssetAsync(
        owner_.runtime().resources(), assetBundle, assetName,
        [this, alive, slot, call](engine::AssetPtr asset) {
            if (alive.expired()) return;
            inFlight_.erase(std::remove_if(inFlight_.begin(), inFlight_.end(),
                                           [&](const InFlight& f) { return f.id == *slot; }),
                            inFlight_.end());
            call->Call(asset);
        });
    *slot = id;
    inFlight_.push_back({id, assetName, std::move(call)});
}

std::vector<std::shared_ptr<AssetCall>>* ABFileLoader::Waiting(const std::string& assetName,
                                                               bool create) {
    for (auto& [name, calls] : assetCallbacks)
        if (name == assetName) return &calls;
    if (!create) return nullptr;
    assetCallbacks.emplace_back(assetName, std::vector<std::shared_ptr<AssetCall>>{});
    return &assetCallbacks.back().second;
}

void ABFileLoader::Load(const std::string& assetName, std::shared_ptr<AssetCall> complete) {
    if (!complete) return;
    if (state == ABLoadState::Loaded && (isStreaming || GetLocalMD5() == md5())) {
        if (assetBundle)
            StartAssetLoad(assetName, std::move(complete));
        else
            complete->Call(sprite);
        return;
    }
    if (state != ABLoadState::Loading) LoadAsset();
    Waiting(assetName, true)->push_back(std::move(complete));
}

void ABFileLoader::RemoveAssetCall(const std::string& assetName, const AssetCall& complete) {
    if (auto* calls = Waiting(assetName, false))
        calls->erase(std::remove_if(calls->begin(), calls->end(),
                                    [&](const auto& c) { return c->Same(complete); }),
                     calls->end());
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        if (it->assetName == assetName && it->call->Same(complete)) {
            owner_.runtime().resources().CancelLoad(it->id);
            it = inFlight_.erase(it);
        } else {
            ++it;
        }
    }
}

void ABFileLoader::RemoveAssetCall() {
    assetCallbacks.clear();
}

void ABFileLoader::Preload(std::function<void(ABFileLoader*)> complete) {
    if (state == ABLoadState::Loaded) {
        const std::string local = GetLocalMD5();
        const std::string table = md5();
        MLog::Log("版本对比:" + local + " " + table);
        if (!local.empty() && !table.empty() && local == table) {
            if (complete) complete(this);
            return;
        }
        loadComplete.push_back(std::move(complete));
        LoadAsset();
        return;
    }
    loadComplete.push_back(std::move(complete));
}

// ---- ABLoader ----

ABLoader::ABLoader(std::string name, std::function<void(ABLoader*)> complete)
    : abName(std::move(name)) {
    if (abName.empty() || !SafePath(abName)) {
        MLog::Error("传入空的abName");
        usable = false;
        return;
    }
    const std::string root =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().contentRoot() : std::string();
    filePath = (root.empty() ? std::string() : root + "/") + "AssetBundles/Android/" + abName;
    if (complete) complete_.push_back(std::move(complete));
}

ABLoader::~ABLoader() {
    if (openId_ && engine::Runtime::HasCurrent())
        engine::Runtime::Current().resources().CancelLoad(openId_);
}

void ABLoader::Load() {
    if (!usable || assetBundle || openId_) return;
    std::weak_ptr<int> alive = alive_;
    openId_ = engine::OpenBundleAsync(engine::Runtime::Current().resources(), filePath,
                                      [this, alive](std::shared_ptr<engine::Bundle> bundle) {
                                          if (alive.expired()) return;
                                          openId_ = 0;
                                          assetBundle = std::move(bundle);
                                          if (assetBundle)
                                              Opened();
                                          else
                                              Load();  // tries again
                                      });
}

void ABLoader::LoadSync() {
    if (!usable || assetBundle) return;
    std::string error;
    assetBundle = engine::Bundle::OpenFile(filePath, &error);
    if (assetBundle) {
        if (openId_) {
            engine::Runtime::Current().resources().CancelLoad(openId_);
            openId_ = 0;
        }
        Opened();
    } else {
        MLog::Error(error);
    }
}

void ABLoader::Opened() {
    for (auto& [name, loader] : loading_)
        if (!loader->started()) loader->StartLoad(assetBundle);
    auto done = std::move(complete_);
    complete_.clear();
    for (auto& fn : done) fn(this);
}

AssetsLoader* ABLoader::Find(const std::string& assetName) {
    if (auto it = loading_.find(assetName); it != loading_.end()) return it->second.get();
    if (auto it = loaded_.find(assetName); it != loaded_.end()) return it->second.get();
    return nullptr;
}

void ABLoader::LoadAsset(const std::string& assetName, std::shared_ptr<AssetCall> complete) {
    if (!usable) return;
    AssetsLoader* loader = Find(assetName);
    if (!loader) {
        auto made = std::make_unique<AssetsLoader>(abName, assetName);
        loader = made.get();
        loading_[assetName] = std::move(made);
        if (assetBundle) loader->StartLoad(assetBundle);
    }
    if (complete) loader->Load(std::move(complete));
}

void ABLoader::UnLoadAsset(const std::string& assetName, const AssetCall& complete) {
    if (AssetsLoader* loader = Find(assetName)) loader->UnLoad(complete);
}

void ABLoader::OnLoading() {
    for (auto it = loading_.begin(); it != loading_.end();) {
        it->second->OnLoading();
        if (it->second->isDone) {
            loaded_[it->first] = std::move(it->second);
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- AssetsLoader ----

AssetsLoader::AssetsLoader(std::string ab, std::string asset)
    : abName(std::move(ab)), assetsName(std::move(asset)) {}

AssetsLoader::~AssetsLoader() {
    if (loadId_ && !finished_ && engine::Runtime::HasCurrent())
        engine::Runtime::Current().resources().CancelLoad(loadId_);
}

void AssetsLoader::StartLoad(const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle) {
        MLog::Error("传入空 assetBundle 进来 " + abName + " => " + assetsName);
        return;
    }
    started_ = true;
    std::weak_ptr<int> alive = alive_;
    loadId_ = engine::LoadBundleAssetAsync(engine::Runtime::Current().resources(), bundle,
                                           assetsName, [this, alive](engine::AssetPtr a) {
                                               if (alive.expired()) return;
                                               asset = std::move(a);
                                               finished_ = true;
                                           });
}

void AssetsLoader::Load(std::shared_ptr<AssetCall> complete) {
    if (!complete) return;
    if (isDone) {
        complete->Call(asset);
        return;
    }
    calls_.push_back(std::move(complete));
}

void AssetsLoader::UnLoad(const AssetCall& complete) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const auto& c) { return c->Same(complete); }),
                 calls_.end());
}

void AssetsLoader::OnLoading() {
    if (!finished_ || isDone) return;
    isDone = true;
    auto calls = std::move(calls_);
    calls_.clear();
    for (auto& c : calls) c->Call(asset);
}
