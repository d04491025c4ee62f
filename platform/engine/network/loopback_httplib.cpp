// The loopback server's HTTP side with cpp-httplib, built as the loadable module
// norra_loopback (never linked into a program): see loopback_module.h.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "platform/engine/network/loopback_module.h"

namespace engine::loopback {
namespace {

// A cpp-httplib server that serves a socket bound and listening already: the socket
// is the one its accept loop reads.
class AdoptingServer final : public httplib::Server {
  public:
    void Adopt(int listeningSocket) { svr_sock_ = listeningSocket; }
};

class HttplibBackend final : public Backend {
  public:
    HttplibBackend(Handler handler, int listeningSocket) : handler_(std::move(handler)) {
        auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res);
        };
        // One request per connection, so that stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", serve);
        server_.Post(".*", serve);
        server_.Adopt(listeningSocket);
        // Connections that wait in the socket's queue are accepted once the loop runs.
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenReturned_ = true;
        });
    }

    ~HttplibBackend() override {
        // A stop before the accept loop runs would be lost, so wait for the loop first.
        while (!server_.is_running() && !listenReturned_) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }

  private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        LoopbackServer::Request r;
        r.method = req.method;
        r.path = req.path;
        auto q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        for (auto& [k, v] : req.params) r.params[k] = v;
        for (auto& [k, v] : req.headers) r.headers[k] = v;
        r.body = req.body;
        Response answer;
        handler_(r, answer);
        res.status = answer.status;
        for (auto& [k, v] : answer.headers) res.set_header(k.c_str(), v);
        if (answer.hasContent) res.set_content(answer.body, answer.contentType.c_str());
    }

    Handler handler_;
    AdoptingServer server_;
    std::thread thread_;
    std::atomic<bool> listenReturned_{false};
};

}  // namespace
}  // namespace engine::loopback

extern "C" engine::loopback::Backend* norra_loopback_start(const engine::loopback::Handler* handler,
                                                           int listeningSocket) {
    return new engine::loopback::HttplibBackend(*handler, listeningSocket);
}
