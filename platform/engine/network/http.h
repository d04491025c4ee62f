#pragma once
// HTTP requests: GET and POST with an encoded query, headers, a timeout and
// "file://" URLs. A request runs off the main thread and its outcome is written
// on the main thread, through the runtime's main-thread queue, so everything a
// caller sees of it changes between frames only:
//
//   auto r = engine::Http::Get(url, {{"msg", text}, {"lang", "en"}});
//   engine::WaitUntil done{[r] { return r->isDone; }};  // named: GCC 12 destroys a
//   co_await done;                                      // temporary awaitable twice
//   if (r->ok()) Use(r->text()); else MLog::Error(r->error);
//
// The default client is real (libcurl). Tests put a FakeHttpClient in its place
// (scripted replies) or use the real one against a LoopbackServer.
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue;

/// Ordered name/value pairs (a query, a form, headers).
using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

enum class HttpResult {
    InProgress,
    Success,          // a reply with a status below 400, or a file read
    ConnectionError,  // no reply: refused, unreachable, timed out, unreadable file
    ProtocolError     // a reply with a status of 400 or more (the body is kept)
};

/// One request and, once `isDone`, its outcome. Made by Http::Get/Post/Send; the
/// outcome fields are written on the main thread only.
class HttpRequest {
  public:
    // What is asked.
    HttpMethod method = HttpMethod::Get;
    std::string url;  // the full URL, query included
    HttpFields headers;
    std::string body;            // POST
    double timeoutSeconds = 30;  // whole request; 0 = no limit
    /// The longest reply body taken; a longer one (declared or sent) stops the
    /// transfer there and the request fails with an error saying so.
    size_t maxBytes = 64 * 1024 * 1024;
    /// Called on the main thread when the outcome is written (after isDone is set).
    std::function<void(HttpRequest&)> onComplete;

    // The outcome.
    bool isDone = false;
    HttpResult result = HttpResult::InProgress;
    long responseCode = 0;  // HTTP status; 0 for file reads and connection errors
    std::string error;      // empty on success
    std::vector<unsigned char> bytes;
    HttpFields responseHeaders;

    bool ok() const { return result == HttpResult::Success; }
    bool isError() const {
        return result == HttpResult::ConnectionError || result == HttpResult::ProtocolError;
    }
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
    /// A response header by name, any letter case; "" when absent.
    std::string ResponseHeader(std::string_view name) const;
};

/// What a client hands back for a request; applied on the main thread.
struct HttpOutcome {
    HttpResult result = HttpResult::ConnectionError;
    long responseCode = 0;
    std::string error;
    std::vector<unsigned char> bytes;
    HttpFields headers;

    static HttpOutcome Reply(long status, std::string body, HttpFields headers = {});
    static HttpOutcome Failure(std::string error);
};

/// Carries requests out. Start is called on the main thread; the client calls
/// Deliver from any thread exactly once per request.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual void Start(std::shared_ptr<HttpRequest> request,
                       std::shared_ptr<MainThreadQueue> queue) = 0;
    /// Blocks until every started request has posted its outcome, or the time is up;
    /// true when none is left. Tests call it between frames instead of sleeping.
    virtual bool WaitIdle(double timeoutSeconds) = 0;

    /// Posts the outcome to the main thread, where it is written into the request.
    static void Deliver(const std::shared_ptr<HttpRequest>& request,
                        const std::shared_ptr<MainThreadQueue>& queue, HttpOutcome outcome);
};

class Http {
  public:
    static constexpr double kDefaultTimeout = 30;
    /// Reply limits by kind: a server's JSON reply is small; a downloaded file (a
    /// bundle, a picture, a track) is bounded so that no server can fill the memory.
    static constexpr size_t kJsonMaxBytes = 1024 * 1024;
    static constexpr size_t kFileMaxBytes = 64 * 1024 * 1024;

    /// Starts a GET; the query's keys and values are percent-encoded and appended.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpFields& query = {},
                                            const HttpFields& headers = {},
                                            double timeoutSeconds = kDefaultTimeout,
                                            size_t maxBytes = kFileMaxBytes);
    /// A GET whose reply is a server's JSON text (at most kJsonMaxBytes).
    static std::shared_ptr<HttpRequest> GetJson(const std::string& url,
                                                const HttpFields& query = {},
                                                const HttpFields& headers = {},
                                                double timeoutSeconds = kDefaultTimeout) {
        return Get(url, query, headers, timeoutSeconds, kJsonMaxBytes);
    }
    /// The error text of a reply cut off at `maxBytes`.
    static std::string TooLargeError(size_t maxBytes);
    /// Starts a POST with a raw body of the given content type.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                             const std::string& contentType,
                                             const HttpFields& headers = {},
                                             double timeoutSeconds = kDefaultTimeout);
    /// Starts a POST of an "application/x-www-form-urlencoded" form (values encoded).
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpFields& form,
                                                 const HttpFields& headers = {},
                                                 double timeoutSeconds = kDefaultTimeout);
    /// Starts a request filled in by the caller.
    static std::shared_ptr<HttpRequest> Send(std::shared_ptr<HttpRequest> request);

    /// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - _ . ~).
    static std::string Encode(std::string_view text);
    /// "key=value&..." with keys and values encoded.
    static std::string EncodeFields(const HttpFields& fields);
    /// `url` with the encoded query appended after "?" (or "&" when it has one).
    static std::string WithQuery(const std::string& url, const HttpFields& query);
    /// "file://" + path, for reading a local file through the same interface.
    static std::string FileUrl(const std::string& path);

    /// The client every request goes through (a libcurl client unless replaced).
    static HttpClient& Client();
    static std::shared_ptr<HttpClient> ClientPtr();
    /// Replaces the client; nullptr puts the default back. A new runtime also puts
    /// the default back.
    static void SetClient(std::shared_ptr<HttpClient> client);
};

/// The real client: libcurl transfers on one worker thread. Follows up to five
/// redirects (to http and https only); reads "file://" URLs from the disk.
class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    void Start(std::shared_ptr<HttpRequest> request,
               std::shared_ptr<MainThreadQueue> queue) override;
    bool WaitIdle(double timeoutSeconds) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A scripted client for tests. A request is answered by the first matching route
/// (by URL without its query); "file://" URLs without a route read the real file;
/// anything else gets a 404. Replies reach the main thread at the next frame,
/// unless `hold` is set: then they wait for Release.
class FakeHttpClient : public HttpClient {
  public:
    using Handler = std::function<HttpOutcome(const HttpRequest&)>;
    /// Answers requests whose URL without the query equals `url`.
    void Route(const std::string& url, Handler handler);
    void Route(const std::string& url, HttpOutcome outcome);
    /// Answers requests whose URL starts with `prefix`.
    void RoutePrefix(const std::string& prefix, Handler handler);

    bool hold = false;
    /// Delivers the outcome of held request `index` (in start order); false when none.
    bool Release(size_t index);
    void ReleaseAll();
    size_t HeldCount() const { return held_.size(); }

    /// Every request started, in order.
    const std::vector<std::shared_ptr<HttpRequest>>& requests() const { return requests_; }
    /// How many started requests have a URL containing `fragment`.
    size_t Count(std::string_view fragment) const;

    void Start(std::shared_ptr<HttpRequest> request,
               std::shared_ptr<MainThreadQueue> queue) override;
    bool WaitIdle(double) override { return true; }

    /// The base of a URL: without "?query" and "#fragment".
    static std::string WithoutQuery(const std::string& url);

  private:
    struct RouteEntry {
        std::string url;
        bool prefix;
        Handler handler;
    };
    struct Held {
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<MainThreadQueue> queue;
        HttpOutcome outcome;
    };
    HttpOutcome Answer(const HttpRequest& request) const;

    std::vector<RouteEntry> routes_;
    std::vector<std::shared_ptr<HttpRequest>> requests_;
    std::vector<Held> held_;
};

}  // namespace engine
