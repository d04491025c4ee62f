#pragma once
// A small HTTP server on 127.0.0.1 at a free port, for tests and for the player's
// offline runs: it serves the files of a folder, answers scripted routes, records
// every request and can be told to fail or corrupt its next replies.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LoopbackServer {
  public:
    struct Request {
        std::string method;                         // "GET", "POST"
        std::string path;                           // without the query, percent-decoded
        std::string query;                          // as sent, without "?"
        std::map<std::string, std::string> params;  // decoded query (and form) values
        std::map<std::string, std::string> headers;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        std::vector<std::pair<std::string, std::string>> headers;
    };
    using Handler = std::function<Reply(const Request&)>;

    /// Binds 127.0.0.1 at a port the system picks and starts serving.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const;
    int port() const;
    /// "http://127.0.0.1:<port>/".
    std::string baseUrl() const;

    /// GET requests under `urlPrefix` (e.g. "/") read files of `folder`; paths that
    /// leave the folder are refused.
    void ServeFolder(const std::string& urlPrefix, const std::string& folder);
    /// A route for an exact path ("/wallPaperMsg/chat") and method ("GET", "POST").
    void Route(const std::string& method, const std::string& path, Handler handler);

    /// The next `count` requests are answered with `status` and an empty body.
    void FailNext(int count, int status = 500);
    /// The next `count` file replies have their bytes altered.
    void CorruptNext(int count);

    std::vector<Request> requests() const;
    /// How many requests had exactly this path.
    size_t Count(const std::string& path) const;
    void ClearRequests();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
