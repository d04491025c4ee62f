#include "platform/engine/network/http_server.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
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

// The module that serves HTTP, loaded once, when the first connection waits on a
// server (on its watcher thread), or when a server starts and no known place holds
// the module's file (on the main thread).
struct Module {
    loopback::StartFunction start = nullptr;
    std::string error;  // why it could not be loaded
};

std::atomic<bool> moduleTried{false};

const Module& LoadModule() {
    static const Module module = [] {
        Module m;
        for (const std::string& place : ModulePlaces()) {
            std::error_code ec;
            const bool isPath = place.find('/') != std::string::npos;
            if (isPath && !std::filesystem::exists(place, ec)) continue;
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (void* symbol = handle ? dlsym(handle, loopback::kStartSymbol) : nullptr) {
                m.start = reinterpret_cast<loopback::StartFunction>(symbol);
                return m;
            }
            const char* why = dlerror();
            m.error += "\n  " + place + ": " + (why ? why : "no entry point");
        }
        m.error = "loopback server: cannot load " + std::string(kModuleName) + m.error;
        return m;
    }();
    moduleTried = true;
    return module;
}

// A failure to load the module is reported once, on the main thread.
void ReportLoadFailure(const std::string& error) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) Log::Error(error);
}

// Whether one of the module's places is a file that is there: a look on the main
// thread, without loading it.
bool ModuleFileFound() {
    static const bool found = [] {
        for (const std::string& place : ModulePlaces()) {
            std::error_code ec;
            if (place.find('/') != std::string::npos && std::filesystem::exists(place, ec))
                return true;
        }
        return false;
    }();
    return found;
}

// A socket on 127.0.0.1 at a port the system picks, listening; -1 when none.
int ListenOnLoopback(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const int why = errno;
        close(fd);
        errno = why;
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

// The port is bound and listening from the start, so a connection made at once waits
// in the socket's queue; a watcher thread loads the module when the first one is there
// and hands it the socket. A server that is never asked anything loads nothing.
struct LoopbackServer::Impl {
    int port = -1;
    int listenFd = -1;  // ours until the backend takes it
    int wakeFd = -1;    // the destructor's word to the watcher
    std::thread watcher;
    loopback::Handler serve;  // what the module calls for each request

    // Set by the watcher before it ends, read after it is joined.
    std::unique_ptr<loopback::Backend> backend;
    std::string loadError;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> folders;  // prefix, folder
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<Request> seen;
    int failCount = 0;
    int failStatus = 500;
    int corruptCount = 0;

    // Runs on the watcher thread: waits for the first connection (or the stop), then
    // serves every connection from then on through the module.
    void Watch() {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        while (poll(fds, 2, -1) < 0 && errno == EINTR) {
        }
        if (stopping) return;
        const Module& module = LoadModule();
        if (module.start) {
            backend.reset(module.start(&serve, listenFd));
            listenFd = -1;  // the backend's now
        } else {
            // Refuses the waiting connections and every later one; the destructor, on
            // the main thread, tells why.
            loadError = module.error;
            close(listenFd);
            listenFd = -1;
        }
    }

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
    Impl* impl = impl_.get();
    impl->serve = [impl](const Request& r, loopback::Response& res) { impl->Handle(r, res); };
    // A module that could not be loaded serves no server; without its file in a known
    // place only the loader can tell whether it is there, so it is loaded now.
    if ((moduleTried || !ModuleFileFound()) && !LoadModule().start) {
        ReportLoadFailure(LoadModule().error);
        return;
    }
    impl->listenFd = ListenOnLoopback(&impl->port);
    if (impl->listenFd < 0) {
        Log::Error(std::string("loopback server: cannot listen on 127.0.0.1: ") +
                   std::strerror(errno));
        return;
    }
    impl->wakeFd = eventfd(0, EFD_CLOEXEC);
    if (impl->wakeFd < 0) {
        Log::Error(std::string("loopback server: ") + std::strerror(errno));
        close(impl->listenFd);
        impl->listenFd = -1;
        impl->port = -1;
        return;
    }
    impl->watcher = std::thread([impl] { impl->Watch(); });
}

LoopbackServer::~LoopbackServer() {
    if (impl_->watcher.joinable()) {
        impl_->stopping = true;
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(impl_->wakeFd, &one, sizeof one);
        impl_->watcher.join();
    }
    impl_->backend.reset();  // stops serving and joins the module's threads
    if (impl_->listenFd >= 0) close(impl_->listenFd);
    if (impl_->wakeFd >= 0) close(impl_->wakeFd);
    if (!impl_->loadError.empty()) ReportLoadFailure(impl_->loadError);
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
