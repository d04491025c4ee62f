#include "platform/engine/network/http_server.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/core/files.h"
#include "platform/engine/core/log.h"
#include "platform/engine/network/loopback_module.h"

namespace engine {

namespace {

constexpr const char* kModuleName = "libnorra_loopback.so";

// Where the module may be: $NORRA_LOOPBACK_MODULE when set; else next to the program
// (a build tree), in lib/norra beside an installed program, where it was installed,
// and last the loader's own search path.
std::vector<std::string> ModulePlaces() {
    if (const char* env = std::getenv("NORRA_LOOPBACK_MODULE"); env && *env) return {env};
    std::vector<std::string> places;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.push_back((exe.parent_path() / kModuleName).string());
        places.push_back((exe.parent_path() / ".." / "lib" / "norra" / kModuleName).string());
    }
#ifdef NORRA_LOOPBACK_INSTALL_DIR
    places.push_back(std::string(NORRA_LOOPBACK_INSTALL_DIR) + "/" + kModuleName);
#endif
    places.push_back(kModuleName);
    return places;
}

// The module that serves HTTP, loaded once, when the first server starts; a failure
// to load it is reported once and every server then reads as not running.
loopback::StartFunction StartFunction() {
    static const loopback::StartFunction start = [] {
        std::string tried;
        for (const std::string& place : ModulePlaces()) {
            std::error_code ec;
            const bool isPath = place.find('/') != std::string::npos;
            if (isPath && !std::filesystem::exists(place, ec)) continue;
            void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (void* symbol = module ? dlsym(module, loopback::kStartSymbol) : nullptr)
                return reinterpret_cast<loopback::StartFunction>(symbol);
            const char* why = dlerror();
            tried += "\n  " + place + ": " + (why ? why : "no entry point");
        }
        Log::Error("loopback server: cannot load " + std::string(kModuleName) + tried);
        return loopback::StartFunction{};
    }();
    return start;
}

}  // namespace

struct LoopbackServer::Impl {
    std::unique_ptr<loopback::Backend> backend;
    int port = -1;

    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> folders;  // prefix, folder
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<Request> seen;
    int failCount = 0;
    int failStatus = 500;
    int corruptCount = 0;

    // Reads a file of a served folder; false when the path is not one of its files.
    static bool ReadFile(const std::string& folder, const std::string& rel, std::string* out) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path root = fs::weakly_canonical(folder, ec);
        fs::path file = fs::weakly_canonical(root / rel, ec);
        if (ec) return false;
        auto r = root.lexically_normal().string();
        auto f = file.lexically_normal().string();
        if (f.size() <= r.size() || f.compare(0, r.size(), r) != 0 || f[r.size()] != '/')
            return false;
        auto data = engine::ReadFile(file);
        if (!data) return false;
        *out = std::move(*data);
        return true;
    }

    // Runs on the module's threads.
    void Handle(const Request& r, loopback::Response& res) {
        Handler handler;
        std::vector<std::pair<std::string, std::string>> folderList;
        bool fail = false, corrupt = false;
        int status = 500;
        {
            std::lock_guard lock(mutex);
            seen.push_back(r);
            if (failCount > 0) {
                --failCount;
                fail = true;
                status = failStatus;
            }
            if (auto it = routes.find({r.method, r.path}); it != routes.end()) handler = it->second;
            folderList = folders;
        }
        if (fail) {
            res.status = status;
            return;
        }
        if (handler) {
            Reply reply = handler(r);
            res.status = reply.status;
            res.headers = std::move(reply.headers);
            SetContent(res, std::move(reply.body), std::move(reply.contentType));
            return;
        }
        if (r.method == "GET") {
            for (auto& [prefix, folder] : folderList) {
                if (r.path.rfind(prefix, 0) != 0) continue;
                std::string body;
                if (!ReadFile(folder, r.path.substr(prefix.size()), &body)) continue;
                {
                    std::lock_guard lock(mutex);
                    if (corruptCount > 0) {
                        --corruptCount;
                        corrupt = true;
                    }
                }
                if (corrupt) {
                    if (body.empty()) body.push_back('x');
                    for (size_t i = 0; i < body.size(); i += 7)
                        body[i] = static_cast<char>(~body[i]);
                }
                res.status = 200;
                SetContent(res, std::move(body), "application/octet-stream");
                return;
            }
        }
        res.status = 404;
        SetContent(res, "not found", "text/plain");
    }

    static void SetContent(loopback::Response& res, std::string body, std::string type) {
        res.hasContent = true;
        res.body = std::move(body);
        res.contentType = std::move(type);
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    if (auto start = StartFunction()) {
        Impl* impl = impl_.get();
        const loopback::Handler handler = [impl](const Request& r, loopback::Response& res) {
            impl->Handle(r, res);
        };
        impl_->backend.reset(start(&handler));
        if (impl_->backend) impl_->port = impl_->backend->port();
    }
}

LoopbackServer::~LoopbackServer() {
    impl_->backend.reset();  // stops serving and joins the module's threads
}

bool LoopbackServer::running() const {
    return impl_->port > 0;
}

int LoopbackServer::port() const {
    return impl_->port;
}

std::string LoopbackServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

void LoopbackServer::ServeFolder(const std::string& urlPrefix, const std::string& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->folders.emplace_back(urlPrefix, folder);
}

void LoopbackServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(handler);
}

void LoopbackServer::FailNext(int count, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->failCount = count;
    impl_->failStatus = status;
}

void LoopbackServer::CorruptNext(int count) {
    std::lock_guard lock(impl_->mutex);
    impl_->corruptCount = count;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->seen;
}

size_t LoopbackServer::Count(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    for (auto& r : impl_->seen)
        if (r.path == path) ++n;
    return n;
}

void LoopbackServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->seen.clear();
}

}  // namespace engine
