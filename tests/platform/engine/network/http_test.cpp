/*
 * Tests the HTTP client from URL encoding to real transfers, against a loopback server, a raw
 * socket server that keeps sending, files on disk and a scripted fake. A transfer ends on a
 * worker, but its outcome shows only in a later frame, so tests wait for the client to go idle,
 * step the runtime and then read the request. The client sits behind a global accessor, and
 * building a Runtime puts the real one back, so a fake has to be installed after the runtime is
 * made.
 */
#include "platform/engine/network/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/engine/core/object.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http_server.h"

namespace {

namespace fs = std::filesystem;

// Lets the worker finish, then runs a frame, which delivers the outcomes.
void Pump(engine::Runtime& rt) {
    // The wait must come first, or the frame could pass before there is an outcome to deliver. A
    // failed ASSERT returns from this helper only, not from the test, so callers that need the
    // outcome check isDone themselves.
    ASSERT_TRUE(engine::Http::Client().WaitIdle(10));
    rt.Step(1.0f / 60);
}

class HttpTest : public ::testing::Test {
  protected:
    // Declared before the server, so it is built first and destroyed last.
    engine::Runtime rt;
    engine::LoopbackServer server;
    void SetUp() override { ASSERT_TRUE(server.running()); }
};

TEST(HttpEncode, EncodesEveryReservedByte) {
    // Letters, digits and "-_.~" pass unchanged; a space becomes %20, not a plus, and the percent
    // sign is escaped too. Encoding goes byte by byte, so the two UTF-8 bytes of é give two
    // escapes.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"a b", "a%20b"},
        {"a&b=c?d/e#f+g%", "a%26b%3Dc%3Fd%2Fe%23f%2Bg%25"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(engine::Http::Encode(c.in), c.out) << c.in;
    EXPECT_EQ(engine::Http::WithQuery("http://h/p", {{"k y", "v&w"}, {"n", "1"}}),
              "http://h/p?k%20y=v%26w&n=1");
    // A URL that already has a query is extended with "&" rather than a second "?", and an empty
    // list adds nothing, not even the "?".
    EXPECT_EQ(engine::Http::WithQuery("http://h/p?a=1", {{"b", "2"}}), "http://h/p?a=1&b=2");
    EXPECT_EQ(engine::Http::WithQuery("http://h/p", {}), "http://h/p");
}

TEST_F(HttpTest, GetSendsEncodedQueryAndHeadersAndDeliversOnTheMainThread) {
    // The handler answers with the decoded parameter, while the raw query is compared at the end,
    // so both the encoding and its reversal are checked.
    server.Route("GET", "/echo", [](const engine::LoopbackServer::Request& r) {
        engine::LoopbackServer::Reply reply;
        reply.body = r.params.at("msg") + "|" + r.headers.at("X-Code");
        return reply;
    });
    const std::string msg = "hi there & bye=1/2 é";
    auto r = engine::Http::Get(server.baseUrl() + "echo", {{"msg", msg}, {"lang", "en"}},
                               {{"X-Code", "abc"}});
    ASSERT_TRUE(engine::Http::Client().WaitIdle(10));
    // The worker is done, but nothing of the outcome shows before the next frame.
    EXPECT_FALSE(r->isDone);
    EXPECT_EQ(r->result, engine::HttpResult::InProgress);
    rt.Step(1.0f / 60);
    ASSERT_TRUE(r->isDone);
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->responseCode, 200);
    EXPECT_EQ(r->text(), msg + "|abc");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].query, "msg=" + engine::Http::Encode(msg) + "&lang=en");
}

TEST_F(HttpTest, PostSendsBodyAndForm) {
    server.Route("POST", "/post", [](const engine::LoopbackServer::Request& r) {
        engine::LoopbackServer::Reply reply;
        reply.body = r.headers.at("Content-Type") + "|" + r.body;
        reply.contentType = "text/plain";
        return reply;
    });
    auto raw = engine::Http::Post(server.baseUrl() + "post", "{\"a\":1}", "application/json");
    // The "&" in the value must arrive as %26, or the server would read it as the start of another
    // field.
    auto form = engine::Http::PostForm(server.baseUrl() + "post", {{"name", "a b&c"}});
    Pump(rt);
    ASSERT_TRUE(raw->isDone && form->isDone);
    EXPECT_EQ(raw->text(), "application/json|{\"a\":1}");
    EXPECT_EQ(form->text(), "application/x-www-form-urlencoded|name=a%20b%26c");
    EXPECT_EQ(raw->ResponseHeader("content-type"), "text/plain");
}

TEST_F(HttpTest, ErrorsAreReportedAsErrors) {
    server.FailNext(1, 503);
    auto failed = engine::Http::Get(server.baseUrl() + "any");
    Pump(rt);  // transfers run in parallel: the failing one first
    auto missing = engine::Http::Get(server.baseUrl() + "missing");
    int closedPort;
    {
        // Finds a port with no listener: the server takes one and gives it up at the end of the
        // block, so the connection below is refused.
        engine::LoopbackServer gone;
        closedPort = gone.port();
    }
    auto refused = engine::Http::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    auto badFile = engine::Http::Get(engine::Http::FileUrl("/nonexistent/dir/file.bin"));
    auto badScheme = engine::Http::Get("ftp://127.0.0.1/x");
    Pump(rt);
    EXPECT_EQ(failed->result, engine::HttpResult::ProtocolError);
    EXPECT_EQ(failed->responseCode, 503);
    EXPECT_EQ(missing->result, engine::HttpResult::ProtocolError);
    EXPECT_EQ(missing->responseCode, 404);
    EXPECT_EQ(missing->text(), "not found");  // the body of an error reply is kept
    // In these three cases no HTTP reply ever came, so there is a message but no status to judge.
    // The 503 and 404 above are protocol errors because a server did answer.
    for (auto* r : {&refused, &badFile, &badScheme}) {
        EXPECT_TRUE((*r)->isDone);
        EXPECT_EQ((*r)->result, engine::HttpResult::ConnectionError) << (*r)->url;
        EXPECT_FALSE((*r)->error.empty());
        EXPECT_TRUE((*r)->bytes.empty());
    }
}

TEST_F(HttpTest, TimeoutEndsASlowRequest) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.Route("GET", "/slow", [released](const engine::LoopbackServer::Request&) {
        released.wait();
        return engine::LoopbackServer::Reply{};
    });
    auto r = engine::Http::Get(server.baseUrl() + "slow", {}, {}, 0.2);
    ASSERT_TRUE(engine::Http::Client().WaitIdle(10));
    // Set only after the client has gone idle, so the reply cannot be what ended the request; it
    // then frees the handler still blocked in the server.
    release.set_value();
    rt.Step(1.0f / 60);
    ASSERT_TRUE(r->isDone);
    EXPECT_EQ(r->result, engine::HttpResult::ConnectionError);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
}

// A server that answers every connection with `head` and then bytes without end,
// until the client stops reading; it counts what it managed to send.
class EndlessServer {
  public:
    explicit EndlessServer(std::string head) : head_(std::move(head)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        // The address was zeroed, so bind asked for port 0 and the system chose a free one;
        // getsockname reads it back in network byte order.
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve uses the listening socket. A client that connects before
        // accept runs waits in the backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~EndlessServer() {
        // On Linux this makes a blocked accept return with an error, which close alone need not
        // do; without it the join could hang if no client ever came. A thread that is already
        // sending ends when the client hangs up, or at the cap in Serve.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }
    size_t sent() const { return sent_; }

  private:
    // Takes a single connection, reads one buffer of the request without parsing it, sends the
    // head and then streams until send fails.
    void Serve() {
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        (void)!recv(c, buf, sizeof buf, 0);
        (void)!send(c, head_.data(), head_.size(), MSG_NOSIGNAL);
        std::string chunk(64 * 1024, '{');
        // Chunked framing puts the size first in hexadecimal: 64 * 1024 = 65536 = 0x10000. The
        // zero-length chunk that would end the body is never sent.
        if (head_.find("chunked") != std::string::npos) chunk = "10000\r\n" + chunk + "\r\n";
        // The 4 GiB cap ends the thread even if the client never stops reading. The size_t keeps
        // the shift out of int, where 4 << 30 does not fit.
        while (sent_ < (size_t{4} << 30)) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
            // SIGPIPE would by default kill the whole test process.
            const ssize_t n = send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            sent_ += static_cast<size_t>(n);
        }
        close(c);
    }
    std::string head_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<size_t> sent_{0};
    std::thread thread_;
};

// The address sanitizer keeps freed blocks in quarantine (256 MiB by default), so
// the resident size says nothing about what the client holds there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTells = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The check is nested
// because a preprocessor without __has_feature could not parse the call in the same condition.
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif
#else
constexpr bool kResidentSizeTells = true;
#endif

// "VmRSS:" is six characters long, so substr(6) leaves the padded number; stol skips the blanks
// and stops before the unit. Gives -1 when the line or the file is absent.
long ResidentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST_F(HttpTest, AReplyOverItsKindsLimitIsStoppedThereWithAClearError) {
    struct Case {
        const char* name;
        std::string head;
        bool json;  // a JSON reply, else a file download
    };
    // The first two heads declare no length, so the body runs until the connection closes and only
    // the client's own count can end it. The third announces 256 * 1024 * 1024 = 268435456 bytes
    // up front.
    const Case cases[] = {
        {"endless JSON reply", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", true},
        {"endless download", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", false},
        {"declared 256 MiB download",
         "HTTP/1.1 200 OK\r\nContent-Length: 268435456\r\nConnection: close\r\n\r\n", false},
        {"endless chunked reply", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true},
    };
    // Taken once before the loop, so the 100 MiB allowance below covers the growth over all the
    // cases together, not each one alone.
    const long before = ResidentKb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessServer hostile(c.head);
        auto r = c.json ? engine::Http::GetJson(hostile.url(), {}, {}, 60)
                        : engine::Http::Get(hostile.url(), {}, {}, 60);
        // The result of WaitIdle is ignored on purpose: not being idle yet only means another
        // round, up to 100 of them.
        for (int i = 0; i < 100 && !r->isDone; ++i) {
            engine::Http::Client().WaitIdle(1);
            rt.Step(1.0f / 60);
        }
        ASSERT_TRUE(r->isDone);
        const size_t limit = c.json ? engine::Http::kJsonMaxBytes : engine::Http::kFileMaxBytes;
        EXPECT_EQ(r->result, engine::HttpResult::ConnectionError);
        // A timeout would also end as ConnectionError, so the exact text is what proves that the
        // size limit stopped the transfer.
        EXPECT_EQ(r->error, engine::Http::TooLargeError(limit));
        EXPECT_TRUE(r->bytes.empty());
        if (kResidentSizeTells) {
            EXPECT_LT(ResidentKb() - before, 100 * 1024);
        }
    }
    // A reply of exactly the limit is taken.
    server.Route("GET", "/full", [](const engine::LoopbackServer::Request&) {
        engine::LoopbackServer::Reply reply;
        reply.body = std::string(engine::Http::kJsonMaxBytes, 'a');
        return reply;
    });
    auto r = engine::Http::GetJson(server.baseUrl() + "full");
    Pump(rt);
    ASSERT_TRUE(r->isDone);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->bytes.size(), engine::Http::kJsonMaxBytes);
}

TEST_F(HttpTest, FileUrlsReadTheDisk) {
    // The process id keeps test processes running at the same time from sharing a file.
    fs::path file = fs::temp_directory_path() / ("norra_http_" + std::to_string(::getpid()));
    {
        // The inner block closes the stream, which flushes it, before the request reads the file.
        std::ofstream out(file, std::ios::binary);
        // The explicit length of 10 (5 + 1 + 4) keeps the zero byte and what follows; built from
        // the bare literal, the string would stop after "bytes".
        out << std::string("bytes\0here", 10);
    }
    auto r = engine::Http::Get(engine::Http::FileUrl(file.string()));
    Pump(rt);
    // Removed before the checks, so a failed ASSERT does not leave the file behind.
    fs::remove(file);
    ASSERT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->bytes.size(), 10u);
    EXPECT_EQ(r->text(), std::string("bytes\0here", 10));
}

TEST_F(HttpTest, RedirectsAreFollowedButNeverToLocalFiles) {
    auto redirect = [](std::string to) {
        // The target is captured by value because the handler runs after this call has returned.
        return [to](const engine::LoopbackServer::Request&) {
            engine::LoopbackServer::Reply reply;
            reply.status = 302;
            reply.headers = {{"Location", to}};
            return reply;
        };
    };
    server.Route("GET", "/hello", [](const engine::LoopbackServer::Request&) {
        return engine::LoopbackServer::Reply{200, "hello", "text/plain", {}};
    });
    server.Route("GET", "/moved", redirect("/hello"));
    server.Route("GET", "/tofile", redirect("file:///etc/passwd"));
    auto moved = engine::Http::Get(server.baseUrl() + "moved");
    auto toFile = engine::Http::Get(server.baseUrl() + "tofile");
    Pump(rt);
    EXPECT_TRUE(moved->ok());
    EXPECT_EQ(moved->text(), "hello");
    EXPECT_EQ(toFile->result, engine::HttpResult::ConnectionError);
    EXPECT_TRUE(toFile->bytes.empty());
}

class WaitingComponent : public engine::Component {
  public:
    std::string got;
    // The URL is taken by value so that the coroutine keeps its own copy: the caller passes a
    // temporary that is gone when the routine resumes. The result is written through this, so the
    // component must still exist then.
    engine::Routine Fetch(std::string url) {
        auto r = engine::Http::Get(url);
        // Named: GCC 12 destroys a temporary awaitable that holds captures twice.
        engine::WaitUntil done{[r] { return r->isDone; }};
        co_await done;
        got = r->ok() ? r->text() : "error";
    }
};

TEST_F(HttpTest, ARoutineWaitsForTheRequest) {
    server.Route("GET", "/hello", [](const engine::LoopbackServer::Request&) {
        return engine::LoopbackServer::Reply{200, "hello", "text/plain", {}};
    });
    auto* c = rt.CreateObject("waiter")->AddComponent<WaitingComponent>();
    c->StartRoutine(c->Fetch(server.baseUrl() + "hello"));
    EXPECT_EQ(c->got, "");
    // Several rounds are allowed, so the test does not depend on whether the routine resumes in
    // the very frame that delivers the outcome.
    for (int i = 0; i < 3 && c->got.empty(); ++i) Pump(rt);
    EXPECT_EQ(c->got, "hello");
}

// The module that serves HTTP sets OpenSSL up as it loads: a server that is asked
// nothing must not load it, and the first request, made while nothing serves yet,
// waits for it and is answered.
TEST(LoopbackServer, LoadsItsModuleOnlyWhenARequestComes) {
    // On Linux this file lists what is mapped into the process, loaded shared libraries with their
    // paths included.
    auto moduleLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find("libnorra_loopback") != std::string::npos) return true;
        return false;
    };
    if (moduleLoaded()) GTEST_SKIP() << "an earlier test of this process loaded the module";
    engine::Runtime rt;
    {
        // Shows that a server has its port as soon as it is built, and that building and
        // destroying an unused one loads nothing; the check after the block covers both.
        engine::LoopbackServer idle;
        ASSERT_TRUE(idle.running());
        EXPECT_GT(idle.port(), 0);
    }
    engine::LoopbackServer server;
    ASSERT_TRUE(server.running());
    EXPECT_FALSE(moduleLoaded());
    server.Route("GET", "/hello", [](const engine::LoopbackServer::Request&) {
        return engine::LoopbackServer::Reply{200, "hello", "text/plain", {}};
    });
    auto r = engine::Http::Get(server.baseUrl() + "hello");
    Pump(rt);
    ASSERT_TRUE(r->isDone);
    EXPECT_EQ(r->text(), "hello");
    EXPECT_TRUE(moduleLoaded());
}

TEST(FakeHttp, RoutesHoldsAndCounts) {
    engine::Runtime rt;
    auto fake = std::make_shared<engine::FakeHttpClient>();
    // The test keeps its own pointer to script the fake while the code under test reaches it
    // through the global.
    engine::Http::SetClient(fake);
    // Matched without the query: the request below asks for "/a?time=1.5" and still gets "A". The
    // prefix route further down receives the full encoded URL.
    fake->Route("https://srv/a", engine::HttpOutcome::Reply(200, "A"));
    fake->Route("https://srv/down", engine::HttpOutcome::Failure("unreachable"));
    fake->RoutePrefix("https://srv/echo", [](const engine::HttpRequest& r) {
        return engine::HttpOutcome::Reply(200, r.url);
    });
    fake->hold = true;
    std::vector<std::string> order;
    auto a = engine::Http::Get("https://srv/a", {{"time", "1.5"}});
    a->onComplete = [&](engine::HttpRequest& r) { order.push_back("a:" + r.text()); };
    auto down = engine::Http::Get("https://srv/down");
    down->onComplete = [&](engine::HttpRequest& r) { order.push_back("down:" + r.error); };
    auto echo = engine::Http::Get("https://srv/echo/x", {{"q", "1 2"}});
    auto none = engine::Http::Get("https://srv/none");
    // Counts by a part of the URL, so the request that has no route is included.
    EXPECT_EQ(fake->Count("srv/"), 4u);
    EXPECT_EQ(fake->requests()[0]->url, "https://srv/a?time=1.5");
    rt.Step(1.0f / 60);
    EXPECT_FALSE(a->isDone);        // held
    // The index counts from 0 in the order the requests were made, so 1 is the second. Releasing
    // it early shows that outcomes follow the release, not the order of asking.
    ASSERT_TRUE(fake->Release(1));  // "down" first
    rt.Step(1.0f / 60);
    EXPECT_TRUE(down->isDone);
    EXPECT_FALSE(a->isDone);
    fake->ReleaseAll();
    rt.Step(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"down:unreachable", "a:A"}));
    EXPECT_EQ(echo->text(), "https://srv/echo/x?q=1%202");
    // A URL with no route gets a 404 reply rather than a connection failure.
    EXPECT_EQ(none->responseCode, 404);
    EXPECT_EQ(none->result, engine::HttpResult::ProtocolError);
}

TEST(FakeHttp, ANewRuntimePutsTheRealClientBack) {
    {
        engine::Runtime rt;
        engine::Http::SetClient(std::make_shared<engine::FakeHttpClient>());
        EXPECT_NE(dynamic_cast<engine::FakeHttpClient*>(&engine::Http::Client()), nullptr);
    }
    // Building the second runtime is what must bring the real client back. The fake test above
    // relies on this, as it never undoes its own SetClient.
    engine::Runtime fresh;
    EXPECT_NE(dynamic_cast<engine::CurlHttpClient*>(&engine::Http::Client()), nullptr);
}

}  // namespace
