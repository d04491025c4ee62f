/*
 * Builds HTTP requests, hands them to the current client and brings each outcome back through the
 * main-thread queue. Get and Post fill in an HttpRequest and pass it to Send, which picks the
 * runtime's queue and starts the client. The curl client copies what it needs into a Transfer, and
 * one worker thread drives the transfers through a curl multi handle; the fake client works out
 * its answer at once from its routes. Both end in Deliver, which posts a task that writes the
 * outcome into the request, so client code leaves the outcome fields alone.
 */
#include "platform/engine/network/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/engine/core/files.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace engine {

// ---- Request and outcome ----

std::string HttpRequest::ResponseHeader(std::string_view name) const {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can be.
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string want = lower(name);
    // A linear search in the order received: when a header occurs more than once, the first value
    // is returned.
    for (auto& [k, v] : responseHeaders)
        if (lower(k) == want) return v;
    return "";
}

// Status 404 gives ProtocolError with the error "HTTP 404" and still keeps the body. Status 0,
// used for file reads, is below 400 and so counts as Success.
HttpOutcome HttpOutcome::Reply(long status, std::string body, HttpFields headers) {
    HttpOutcome o;
    o.responseCode = status;
    o.bytes.assign(body.begin(), body.end());
    o.headers = std::move(headers);
    if (status >= 400) {
        o.result = HttpResult::ProtocolError;
        o.error = "HTTP " + std::to_string(status);
    } else {
        o.result = HttpResult::Success;
    }
    return o;
}

// The error is never left empty, so a failed request has some text to show.
HttpOutcome HttpOutcome::Failure(std::string error) {
    HttpOutcome o;
    o.result = HttpResult::ConnectionError;
    o.error = error.empty() ? "connection error" : std::move(error);
    return o;
}

// The posted task holds a shared pointer to the request, so the request lives until its outcome is
// written even if the caller has dropped it.
void HttpClient::Deliver(const std::shared_ptr<HttpRequest>& request,
                         const std::shared_ptr<MainThreadQueue>& queue, HttpOutcome outcome) {
    if (!request || !queue) return;
    queue->Post([request, o = std::move(outcome)]() mutable {
        // The first outcome to run wins; a later one for the same request changes nothing and
        // calls nothing.
        if (request->isDone) return;
        // Whatever the client, no reply over the request's limit is handed on.
        if (o.bytes.size() > request->maxBytes)
            o = HttpOutcome::Failure(Http::TooLargeError(request->maxBytes));
        request->result = o.result;
        request->responseCode = o.responseCode;
        request->error = std::move(o.error);
        request->bytes = std::move(o.bytes);
        request->responseHeaders = std::move(o.headers);
        // Set after the other outcome fields and before the callback, so onComplete sees a
        // finished request.
        request->isDone = true;
        if (request->onComplete) {
            // The callback is moved out before it runs. A callback that captures its own request
            // would otherwise keep that request alive in a cycle; here the captures go when fn
            // does.
            auto fn = std::move(request->onComplete);
            request->onComplete = nullptr;
            fn(*request);
        }
    });
}

// ---- Http ----

namespace {
// A function-local static is built on first use, so the slot doesn't depend on the initialization
// order of other globals.
PerRuntimeShared<HttpClient>& ClientSlot() {
    static PerRuntimeShared<HttpClient> client;
    return client;
}
}  // namespace

// The default curl client is made only when a client is first asked for. The returned pointer
// shares ownership, so the client outlives a call in progress even if SetClient replaces it
// meanwhile.
std::shared_ptr<HttpClient> Http::ClientPtr() {
    return ClientSlot().GetOrMake([] { return std::make_shared<CurlHttpClient>(); });
}

// The reference owns nothing; code that must hold on to the client across a SetClient needs
// ClientPtr instead.
HttpClient& Http::Client() {
    return *ClientPtr();
}

void Http::SetClient(std::shared_ptr<HttpClient> client) {
    // The old one (a curl client with its worker) is released outside the lock.
    ClientSlot().Exchange(std::move(client)).reset();
}

// Works byte by byte, so each byte of a UTF-8 character gets its own escape: the bytes C3 A9
// become "%C3%A9". A space becomes "%20", not "+".
std::string Http::Encode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned matters here: a negative char would be invalid for isalnum, and its shifted value
    // would index outside kHex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high four bits come first: for byte 0x2F, c >> 4 is 2 and c & 0x0f is 15, which
            // gives "%2F".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

// Keys and values are encoded before joining, so an "&" or "=" inside one can't be mistaken for a
// separator: {"a", "1&2"} gives "a=1%262". Order and duplicates are kept.
std::string Http::EncodeFields(const HttpFields& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        if (!out.empty()) out.push_back('&');
        out += Encode(k);
        out.push_back('=');
        out += Encode(v);
    }
    return out;
}

std::string Http::WithQuery(const std::string& url, const HttpFields& query) {
    if (query.empty()) return url;
    // "/p" with {b, 2} becomes "/p?b=2", while "/p?a=1" becomes "/p?a=1&b=2".
    const char sep = url.find('?') == std::string::npos ? '?' : '&';
    return url + sep + EncodeFields(query);
}

std::string Http::FileUrl(const std::string& path) {
    return "file://" + path;
}

// Used by both Deliver and the curl client, so the text is the same wherever the limit is noticed.
std::string Http::TooLargeError(size_t maxBytes) {
    return "the reply is larger than " + std::to_string(maxBytes) +
           " bytes; the transfer was stopped";
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpFields& query,
                                       const HttpFields& headers, double timeoutSeconds,
                                       size_t maxBytes) {
    auto r = std::make_shared<HttpRequest>();
    r->maxBytes = maxBytes;
    r->method = HttpMethod::Get;
    r->url = WithQuery(url, query);
    r->headers = headers;
    r->timeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

// The content type goes after the caller's headers, and an empty one adds no header. The reply
// limit stays at HttpRequest's own default, since there is no parameter for it.
std::shared_ptr<HttpRequest> Http::Post(const std::string& url, std::string body,
                                        const std::string& contentType, const HttpFields& headers,
                                        double timeoutSeconds) {
    auto r = std::make_shared<HttpRequest>();
    r->method = HttpMethod::Post;
    r->url = url;
    r->headers = headers;
    if (!contentType.empty()) r->headers.emplace_back("Content-Type", contentType);
    r->body = std::move(body);
    r->timeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

std::shared_ptr<HttpRequest> Http::PostForm(const std::string& url, const HttpFields& form,
                                            const HttpFields& headers, double timeoutSeconds) {
    return Post(url, EncodeFields(form), "application/x-www-form-urlencoded", headers,
                timeoutSeconds);
}

// The queue is looked up here, at send time, and travels with the request. A null request is
// returned unchanged; without a queue the request comes back already done and failed, and the
// client is never asked for.
std::shared_ptr<HttpRequest> Http::Send(std::shared_ptr<HttpRequest> request) {
    if (!request) return request;
    std::shared_ptr<MainThreadQueue> queue =
        Runtime::HasCurrent() ? Runtime::Current().mainQueue() : nullptr;
    if (!queue) {
        // Without a runtime nothing would ever deliver the outcome: fail at once.
        request->result = HttpResult::ConnectionError;
        request->error = "no runtime to deliver the reply";
        request->isDone = true;
        return request;
    }
    ClientPtr()->Start(request, queue);
    return request;
}

// ---- CurlHttpClient ----

// libcurl is opened at run time, when the first real request is made: linked, it
// and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH, ...) would be
// loaded and bound by every start of the player, and most runs (tests, scripts,
// the app on its loopback peers) never make one.
namespace {

// The libcurl functions the client calls, from the library opened at run time.
struct Curl {
    // Each type is taken from the curl header by decltype, so calls through these pointers are
    // checked against the real signatures. The pointers are either all set or all null, which lets
    // a test of one stand for the whole library.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error;  // why the library could not be used, when it cannot
};

// F is deduced from the field passed in, so the cast gives the symbol the type that field
// declares.
template <class F>
bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// Opened and set up once, and kept for the life of the program.
const Curl& CurlLibrary() {
    // The initialization of a local static runs once even when threads race to it, so global_init
    // has finished before any client uses curl. A failure is kept too: the library isn't tried
    // again in this process.
    static const Curl curl = [] {
        Curl c;
        void* lib = nullptr;
        // The first name that opens wins. RTLD_NOW makes unresolved symbols fail here rather than
        // in a later call, and RTLD_LOCAL keeps the library's symbols from being used to resolve
        // those of others.
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
            if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            const char* why = dlerror();
            c.error = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
            return c;
        }
        if (!Bind(lib, "curl_global_init", c.global_init) ||
            !Bind(lib, "curl_multi_init", c.multi_init) ||
            !Bind(lib, "curl_multi_wakeup", c.multi_wakeup) ||
            !Bind(lib, "curl_multi_cleanup", c.multi_cleanup) ||
            !Bind(lib, "curl_multi_add_handle", c.multi_add_handle) ||
            !Bind(lib, "curl_multi_remove_handle", c.multi_remove_handle) ||
            !Bind(lib, "curl_multi_perform", c.multi_perform) ||
            !Bind(lib, "curl_multi_info_read", c.multi_info_read) ||
            !Bind(lib, "curl_multi_poll", c.multi_poll) ||
            !Bind(lib, "curl_easy_init", c.easy_init) ||
            !Bind(lib, "curl_easy_setopt", c.easy_setopt) ||
            !Bind(lib, "curl_easy_getinfo", c.easy_getinfo) ||
            !Bind(lib, "curl_easy_strerror", c.easy_strerror) ||
            !Bind(lib, "curl_easy_cleanup", c.easy_cleanup) ||
            !Bind(lib, "curl_slist_append", c.slist_append) ||
            !Bind(lib, "curl_slist_free_all", c.slist_free_all)) {
            // Clears the pointers already bound, because Impl tests only multi_init to decide
            // whether curl can be used.
            c = Curl{};
            c.error = "libcurl could not be loaded: a function is missing from the library";
            return c;
        }
        c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl;
}

}  // namespace

// State shared by the main thread and the worker. Once the worker runs, only it uses the multi
// handle, except for multi_wakeup, which curl allows from another thread.
struct CurlHttpClient::Impl {
    // One request on its way through curl. Curl keeps raw pointers to this object, its error
    // buffer, its body and its header list, so it is held by unique_ptr and must not change
    // address while its easy handle exists.
    struct Transfer {
        // The request is only touched on the main thread; the worker uses these copies.
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<MainThreadQueue> queue;
        HttpMethod method = HttpMethod::Get;
        std::string url;
        HttpFields requestHeaders;
        double timeoutSeconds = 0;
        size_t maxBytes = 0;
        // Set by OnBody so that Finish can tell the size limit from other write errors.
        bool tooLarge = false;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;  // POST body, kept alive for the transfer
        HttpOutcome outcome;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Guards incoming, inFlight and stopping. The list of active transfers needs no lock, being
    // local to Run.
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::unique_ptr<Transfer>> incoming;
    size_t inFlight = 0;  // started and not yet delivered
    bool stopping = false;
    const Curl& curl = CurlLibrary();
    // Null when the library couldn't be used; Start then fails requests at once, and there is no
    // worker to join.
    CURLM* multi = nullptr;
    std::thread worker;

    Impl() {
        if (!curl.multi_init) return;  // no library: every request fails with its reason
        multi = curl.multi_init();
        worker = std::thread([this] { Run(); });
    }

    // The order matters: stopping is set before the wakeup so the worker sees it on its next pass,
    // and the multi handle is freed only after join, when nothing uses it any more.
    ~Impl() {
        if (!multi) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl.multi_wakeup(multi);
        worker.join();
        curl.multi_cleanup(multi);
    }

    // Curl calls this on the worker for each piece of body. A body of exactly maxBytes is
    // accepted: with a limit of 10 and 8 bytes held, 2 more fit, but 3 more stop the transfer.
    // This also covers replies that declare no length.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->outcome.bytes.size() + n > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // curl stops the transfer: nothing more is read or kept
        }
        t->outcome.bytes.insert(t->outcome.bytes.end(), data, data + n);
        return n;
    }

    // Called once per header line, with data that isn't null-terminated, hence the explicit
    // length. "Content-Type: text/html\r\n" is stored as "Content-Type" and "text/html". Only the
    // first colon splits, so a value may contain colons; the blank line that ends the headers has
    // none and is skipped.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            t->outcome.headers.clear();  // a new reply (after a redirect or 100)
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            auto trim = [](std::string s) {
                while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
                    s.pop_back();
                size_t i = 0;
                while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
                return s.substr(i);
            };
            t->outcome.headers.emplace_back(trim(line.substr(0, colon)),
                                            trim(line.substr(colon + 1)));
        }
        // Any other count would make curl abort the transfer.
        return size * count;
    }

    // Runs on the worker. It only sets the transfer up and adds it to the multi handle; data
    // starts to move at the next multi_perform.
    void Begin(Transfer& t) {
        t.easy = curl.easy_init();
        CURL* e = t.easy;
        curl.easy_setopt(e, CURLOPT_URL, t.url.c_str());
        // Lets Run get from a finished easy handle back to its Transfer.
        curl.easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        // Keeps curl from using signals for timeouts, which isn't safe in a program with several
        // threads. easy_setopt is variadic and converts nothing, so numbers must have the exact
        // type curl reads: long here, curl_off_t for the _LARGE options.
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl.easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A server must not be able to send us to a local file.
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // A declared length over the limit is refused before the body is read.
        curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
        if (t.timeoutSeconds > 0) {
            // Curl takes a total timeout of 0 as no limit, so a tiny positive one is raised to 1
            // ms: 0.0004 s truncates to 0 and becomes 1, while 2.5 s gives 2500.
            auto ms = static_cast<long>(t.timeoutSeconds * 1000.0);
            curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, ms));
            curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, ms));
        }
        if (t.method == HttpMethod::Post) {
            curl.easy_setopt(e, CURLOPT_POST, 1L);
            // Curl doesn't copy these bytes; they stay in t.body until the transfer ends. The
            // explicit size lets the body contain zero bytes.
            curl.easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
            curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.body.size()));
        }
        for (auto& [k, v] : t.requestHeaders)
            t.headers = curl.slist_append(t.headers, (k + ": " + v).c_str());
        // Curl keeps only the pointer to the list, so Finish or the stop branch of Run frees it
        // after the easy handle.
        if (t.headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl.multi_add_handle(multi, e);
    }

    // Turns curl's result into an outcome, frees the handles and delivers. An HTTP error status
    // isn't a curl failure here, so a 404 arrives with CURLE_OK and keeps its body; a real curl
    // failure drops any partial body.
    void Finish(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.outcome.responseCode = status;
            if (status >= 400) {
                t.outcome.result = HttpResult::ProtocolError;
                t.outcome.error = "HTTP " + std::to_string(status);
            } else {
                t.outcome.result = HttpResult::Success;
            }
        } else {
            // When OnBody refuses data, curl reports only a write error, so the flag is checked
            // first. Otherwise curl's detailed message is preferred over the general text for the
            // code.
            t.outcome.result = HttpResult::ConnectionError;
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                t.outcome.error = Http::TooLargeError(t.maxBytes);
            else
                t.outcome.error = t.errorBuffer[0] ? std::string(t.errorBuffer)
                                                   : std::string(curl.easy_strerror(code));
            t.outcome.bytes.clear();
            t.outcome.bytes.shrink_to_fit();
        }
        // The handle leaves the multi before it is cleaned up, and the header list goes last
        // because the handle refers to it.
        curl.multi_remove_handle(multi, t.easy);
        curl.easy_cleanup(t.easy);
        curl.slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
        HttpClient::Deliver(t.request, t.queue, std::move(t.outcome));
    }

    // Called after Deliver, so when WaitIdle sees zero, every counted outcome has already been
    // posted.
    void Done() {
        std::lock_guard lock(mutex);
        --inFlight;
        if (inFlight == 0) idle.notify_all();
    }

    // The worker's loop: take new requests, begin them, let curl work, finish what is complete,
    // then sleep until there is activity.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> batch;
            bool stop;
            {
                // New requests and the stop flag are taken under one lock, and the lock is
                // released before any curl call, so Start doesn't wait on network work.
                std::lock_guard lock(mutex);
                batch.swap(incoming);
                stop = stopping;
            }
            for (auto& t : batch) {
                Begin(*t);
                active.push_back(std::move(t));
            }
            // Requests taken in this same pass were begun above, so each active transfer has
            // handles to free and gets a failure. None is left without an outcome when the client
            // closes.
            if (stop) {
                for (auto& t : active) {
                    t->outcome = HttpOutcome::Failure("the HTTP client was closed");
                    curl.multi_remove_handle(multi, t->easy);
                    curl.easy_cleanup(t->easy);
                    curl.slist_free_all(t->headers);
                    HttpClient::Deliver(t->request, t->queue, std::move(t->outcome));
                    Done();
                }
                return;
            }
            int running = 0;
            curl.multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                // Copied before Finish, because removing the handle from the multi makes msg
                // invalid.
                CURLcode code = msg->data.result;
                Finish(*t, code);
                // Destroys the Transfer; Finish has already released its curl handles. After this,
                // t is only a stale address.
                active.erase(std::remove_if(active.begin(), active.end(),
                                            [t](auto& p) { return p.get() == t; }),
                             active.end());
                Done();
            }
            // Sleeps for up to a second, or until a socket is ready or multi_wakeup is called. A
            // wakeup sent before the poll begins isn't lost: it makes this poll return at once.
            curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
CurlHttpClient::~CurlHttpClient() = default;

// Copies the request's fields on the calling thread, before the pointer is moved, so later changes
// to the request don't reach the worker.
void CurlHttpClient::Start(std::shared_ptr<HttpRequest> request,
                           std::shared_ptr<MainThreadQueue> queue) {
    auto t = std::make_unique<Impl::Transfer>();
    t->method = request->method;
    t->url = request->url;
    t->requestHeaders = request->headers;
    t->body = request->body;
    t->timeoutSeconds = request->timeoutSeconds;
    t->maxBytes = request->maxBytes;
    t->request = std::move(request);
    t->queue = std::move(queue);
    if (!impl_->multi) {
        HttpClient::Deliver(t->request, t->queue, HttpOutcome::Failure(impl_->curl.error));
        return;
    }
    {
        // Counting and queuing under one lock keeps WaitIdle from seeing zero while a request
        // waits in incoming.
        std::lock_guard lock(impl_->mutex);
        ++impl_->inFlight;
        impl_->incoming.push_back(std::move(t));
    }
    impl_->curl.multi_wakeup(impl_->multi);
}

// True means the outcomes are posted, not yet written: the requests change only when the
// main-thread queue runs. A negative timeout counts as 0 and just checks the present state.
bool CurlHttpClient::WaitIdle(double timeoutSeconds) {
    std::unique_lock lock(impl_->mutex);
    return impl_->idle.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
                                [this] { return impl_->inFlight == 0; });
}

// ---- FakeHttpClient ----

std::string FakeHttpClient::WithoutQuery(const std::string& url) {
    // Without "?" or "#" the search gives npos and the whole URL is returned; "a/b?x=1#t" gives
    // "a/b".
    return url.substr(0, url.find_first_of("?#"));
}

// Routes are tried in the order added, so an earlier match hides later ones, and a narrow route
// must come before a wide prefix.
void FakeHttpClient::Route(const std::string& url, Handler handler) {
    routes_.push_back({url, false, std::move(handler)});
}

void FakeHttpClient::Route(const std::string& url, HttpOutcome outcome) {
    // The handler keeps its own copy and returns a fresh one each time, so one route can answer
    // many requests.
    Route(url, [outcome](const HttpRequest&) { return outcome; });
}

void FakeHttpClient::RoutePrefix(const std::string& prefix, Handler handler) {
    routes_.push_back({prefix, true, std::move(handler)});
}

size_t FakeHttpClient::Count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(), [&](auto& r) {
        return r->url.find(fragment) != std::string::npos;
    }));
}

HttpOutcome FakeHttpClient::Answer(const HttpRequest& request) const {
    const std::string base = WithoutQuery(request.url);
    for (auto& route : routes_) {
        // A prefix is compared with the full URL and can reach into the query, while an exact
        // route is compared with the URL cut before "?" or "#".
        bool match = route.prefix ? request.url.rfind(route.url, 0) == 0 : base == route.url;
        if (match) return route.handler(request);
    }
    if (base.rfind("file://", 0) == 0) {
        auto data = ReadFile(base.substr(7));
        if (!data) return HttpOutcome::Failure("Couldn't open file " + base.substr(7));
        return HttpOutcome::Reply(0, std::move(*data));
    }
    return HttpOutcome::Reply(404, "not found");
}

void FakeHttpClient::Start(std::shared_ptr<HttpRequest> request,
                           std::shared_ptr<MainThreadQueue> queue) {
    requests_.push_back(request);
    // The answer is worked out now even when it will be held, so it reflects the routes and files
    // at start time, not at release.
    HttpOutcome outcome = Answer(*request);
    if (hold) {
        held_.push_back({std::move(request), std::move(queue), std::move(outcome)});
        return;
    }
    Deliver(request, queue, std::move(outcome));
}

// Later entries move down by one: after Release(0), the request that was at index 1 is at 0.
bool FakeHttpClient::Release(size_t index) {
    if (index >= held_.size()) return false;
    Held h = std::move(held_[index]);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    Deliver(h.request, h.queue, std::move(h.outcome));
    return true;
}

void FakeHttpClient::ReleaseAll() {
    while (!held_.empty()) Release(0);
}

}  // namespace engine
