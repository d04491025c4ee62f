#include "platform/engine/network/http_server.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/core/files.h"

namespace engine {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listenReturned{false};
    int port = -1;

    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> folders;  // prefix, folder
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<Request> seen;
    int failCount = 0;
    int failStatus = 500;
    int corruptCount = 0;

    static Request Convert(const httplib::Request& req) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        auto q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        for (auto& [k, v] : req.params) r.params[k] = v;
        for (auto& [k, v] : req.headers) r.headers[k] = v;
        r.body = req.body;
        return r;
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

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Request r = Convert(req);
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
            for (auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
            res.set_content(reply.body, reply.contentType.c_str());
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
                res.set_content(body, "application/octet-stream");
                return;
            }
        }
        res.status = 404;
        res.set_content("not found", "text/plain");
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        impl_->Handle(req, res);
    };
    // One request per connection, so that stopping never waits for an idle keep-alive.
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    // The socket listens from here on; connections wait until the loop accepts them.
    if (impl_->port > 0)
        impl_->thread = std::thread([this] {
            impl_->server.listen_after_bind();
            impl_->listenReturned = true;
        });
}

LoopbackServer::~LoopbackServer() {
    // A stop before the accept loop runs would be lost, so wait for the loop first.
    if (impl_->thread.joinable())
        while (!impl_->server.is_running() && !impl_->listenReturned) std::this_thread::yield();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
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
