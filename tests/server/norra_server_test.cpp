// norra-server facing hostile and careless clients on loopback: what it refuses and
// with which status and text, what it logs, what it serves from its content folder,
// how much memory an oversized request costs it, and a port another server holds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/player_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/chat/server_process.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One request written as raw bytes (then `bodyBytes` of body, sent until the
// server stops reading), and the reply as read until the server closes or 10 s pass.
std::string Exchange(int port, const std::string& head, size_t bodyBytes = 0, bool chunked = false,
                     const std::string& filler = "x") {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // An empty reply gives status 0 in Status(), so a failed connection shows up as a wrong status
    // in the caller.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return "";
    }
    // A send that stays blocked for one second returns an error, which ends the body loop below.
    // Without this, a server that stops reading but keeps the connection open would hang the test
    // once the socket buffers are full.
    timeval tv{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    (void)!send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // Whole fillers are added until the chunk holds at least 1 MiB, so a header line is not cut at
    // a chunk's end. The 112-byte X-Filler line fits 9363 times and gives 1048656 bytes.
    std::string chunk;
    while (chunk.size() < (1 << 20)) chunk += filler;
    // The count is rounded up to whole chunks: 8 << 20 with the one-byte filler means eight sends,
    // and 0 means none.
    for (size_t sent = 0; sent < bodyBytes; sent += chunk.size()) {
        std::string piece = chunk;
        if (chunked) {
            char size[32];
            // The size line is hexadecimal and leaves out the closing line break, so 1 MiB is
            // announced as 100000. No zero-length chunk follows, which is what leaves the body
            // without an end.
            snprintf(size, sizeof size, "%zx\r\n", chunk.size());
            piece = size + chunk + "\r\n";
        }
        // MSG_NOSIGNAL turns a connection closed by the server into an error return; the default
        // SIGPIPE would end the whole test program. The reply is still read afterwards, since the
        // server may answer before the body is complete.
        if (send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) <= 0) break;
    }
    std::string reply;
    const auto end = std::chrono::steady_clock::now() + 10s;
    char buf[65536];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // The short poll brings the loop back to its 10 s deadline even when nothing arrives.
        if (poll(&p, 1, 200) <= 0) continue;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // Zero is an orderly close and a negative value an error such as a reset; either way the
        // bytes read so far are returned.
        if (n <= 0) break;
        reply.append(buf, static_cast<size_t>(n));
        // A whole reply: its headers and the body they declare.
        const size_t headEnd = reply.find("\r\n\r\n");
        const size_t length = reply.find("Content-Length: ");
        // Stops without waiting for the server to close. The name and its colon and space take 16
        // characters, and the number ends at the line break. With the blank line at offset 100 and
        // a length of 10, the reply is whole at 114 bytes. The test against headEnd keeps the same
        // words inside a body from being taken for the header.
        if (headEnd != std::string::npos && length != std::string::npos && length < headEnd &&
            reply.size() >= headEnd + 4 + std::stoul(reply.substr(length + 16)))
            break;
    }
    close(fd);
    return reply;
}

// The target goes into the request line unchanged, so dots and percent escapes reach the server
// exactly as a test wrote them.
std::string Get(int port, const std::string& target) {
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}

// The prefix is nine characters long and the status code follows it. Anything that does not begin
// with it, an empty reply included, gives 0.
int Status(const std::string& reply) {
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(reply.substr(9, 3)) : 0;
}

// The first reply's body (as long as its Content-Length says).
std::string Body(const std::string& reply) {
    const size_t at = reply.find("\r\n\r\n");
    if (at == std::string::npos) return "";
    const size_t length = reply.find("Content-Length: ");
    // Without a length in the headers, everything after the blank line counts as the body.
    if (length == std::string::npos || length > at) return reply.substr(at + 4);
    return reply.substr(at + 4, std::stoul(reply.substr(length + 16)));
}

// Reads the resident size in kB from /proc; std::stol skips the blanks after the label and stops
// before the unit. It gives -1 when the file or the line is absent, which the caller rules out for
// its first reading.
long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// One server takes all the cases in turn, so a request that brought it down would also fail the
// cases after it, and memory kept from one request would still count at the end.
TEST(NorraServer, RefusesWhatItCannotTakeWithTheRightStatusAndText) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0) << server.process->output();
    struct Case {
        const char* name;
        std::string head;
        size_t bodyBytes;
        bool chunked;
        int status;
        std::string text;
        std::string filler = "x";
    };
    // The first case shows that a short unknown path gets 404, so the 414 for this one comes from
    // its length.
    const std::string longPath(9000, 'a');
    const Case cases[] = {
        {"unknown path", "GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 0, false,
         404, "not found\n"},
        {"over-long target",
         "GET /" + longPath + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 0, false, 414,
         "URI too long\n"},
        {"declared 256 MiB body",
         "POST /brevanto/user_sig HTTP/1.1\r\nHost: x\r\nContent-Length: 268435456\r\n\r\n",
         8 << 20, false, 413, "payload too large\n"},
        {"chunked body without end",
         "POST /brevanto/user_sig HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
         8 << 20, true, 400, "bad request\n"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Header lines without end: each within the library's line limit, their number
    // bounded by the server (not in the sanitizer builds, which say so).
    if (server.process->output().find("requests up to 64 KiB") != std::string::npos)
        all.push_back({"header lines without end", "GET /json/ HTTP/1.1\r\nHost: x\r\n", 64 << 20,
                       false, 400, "bad request\n", "X-Filler: " + std::string(100, 'y') + "\r\n"});
    const long before = ResidentKb(server.process->pid());
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const std::string reply = Exchange(server.port, c.head, c.bodyBytes, c.chunked, c.filler);
        EXPECT_EQ(Status(reply), c.status) << reply.substr(0, 200);
        EXPECT_EQ(Body(reply), c.text);
    }
    // Unused in sanitizer builds, where the check below is compiled out. The limit there is 100
    // MiB for the whole process, not for the growth; the first reading is only printed beside it.
    [[maybe_unused]] const long after = ResidentKb(server.process->pid());
    ASSERT_GT(before, 0);

    // (A sanitizer's shadow memory says nothing of the server's own.)
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(after, 100 * 1024) << "an oversized body is not kept: " << before << " kB, then "
                                 << after << " kB";
#endif
}

TEST(NorraServer, LogsDecodedValuesEscapedSoNoRequestForgesALine) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0) << server.process->output();
    // Decoded, %0A is a line break and the text after it has the shape of a log entry. The
    // parameter's name carries a carriage return and a line break as well, so names are covered
    // along with the path.
    EXPECT_EQ(Status(Get(server.port, "/x%0Anorra-server:%20GET%20/forged?k%0Dey%0A=1")), 404);
    EXPECT_EQ(Status(Get(server.port, "/json/")), 200);
    // The log arrives separately from the replies, so the test waits for the later request's line
    // before it looks for the earlier one's.
    ASSERT_TRUE(server.process->WaitFor("GET /json/ -> 200", 10s)) << server.process->output();
    const std::string& log = server.process->output();
    EXPECT_NE(log.find("GET /x\\x0anorra-server: GET /forged?k\\x0dey\\x0a -> 404\n"),
              std::string::npos)
        << log;
    // The leading line break matters: the forged text may stand inside an escaped line, but must
    // not begin one.
    EXPECT_EQ(log.find("\nnorra-server: GET /forged"), std::string::npos) << log;
}

TEST(NorraServer, ServesItsContentFolderOnlyAndTheShippedOneByDefault) {
    TempDir dir;
    const fs::path content = dir.File("content");
    fs::create_directories(content / "Android");
    std::ofstream(content / "Android" / "ok.bin") << "bundle bytes";
    fs::create_directories(dir.File("server"));
    std::ofstream(dir.File("server/secret.txt")) << "secret";
    // Two ways out of the content folder by link: a whole directory, here the server's own data
    // folder, and below it a single file.
    fs::create_directory_symlink(dir.File("server"), content / "up");
    fs::create_symlink(dir.File("server/secret.txt"), content / "Android" / "link.bin");
    {
        // The enclosing block ends this server before the next one starts on the same temporary
        // folder.
        Server server(dir, {"--content", content.string()});
        ASSERT_GT(server.port, 0) << server.process->output();
        struct Case {
            const char* target;
            int status;
        };
        // The forms with %2e and %2f turn into parent steps only once decoded, so the refusal has
        // to hold for the decoded path. A folder and the root also give 404 and no listing.
        for (const Case& c :
             {Case{"/norra/Android/ok.bin", 200}, Case{"/norra/up/secret.txt", 404},
              Case{"/norra/up/server.db", 404}, Case{"/norra/Android/link.bin", 404},
              Case{"/norra/Android/%2e%2e/%2e%2e/server/secret.txt", 404},
              Case{"/norra/..%2fserver/secret.txt", 404}, Case{"/norra/Android", 404},
              Case{"/norra/", 404}}) {
            SCOPED_TRACE(c.target);
            const std::string reply = Get(server.port, c.target);
            EXPECT_EQ(Status(reply), c.status);
            // Several targets contain this word themselves, so the check also fails if an error
            // page repeats the requested path.
            EXPECT_EQ(reply.find("secret"), std::string::npos);
            if (c.status == 200) {
                EXPECT_EQ(Body(reply), "bundle bytes");
            }
        }
    }
    // Without --content: the shipped server bundles, found beside the program.
    Server shipped(dir);
    ASSERT_GT(shipped.port, 0) << shipped.process->output();
    const std::string reply = Get(shipped.port, "/norra/Android/icons/background/background32");
    EXPECT_EQ(Status(reply), 200) << reply.substr(0, 200);
    std::ifstream file(NORRA_SOURCE_DIR
                       "/content/bundles/server/norra/Android/icons/background/"
                       "background32",
                       std::ios::binary);
    EXPECT_EQ(Body(reply),
              std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    // A content folder that holds the database is refused.
    fs::create_directories(dir.File("all/data"));
    // Port 0 lets the system pick a free port, so the folders are the only reason left to refuse.
    // The data folder lies inside the content folder, where requests could reach the database.
    PlayerProcess holding(
        {"--port", "0", "--data", dir.File("all/data"), "--content", dir.File("all")}, {},
        NORRA_SERVER_PATH);
    EXPECT_EQ(holding.WaitExit(10s), 2) << holding.output();
    EXPECT_NE(holding.output().find("holds the data folder"), std::string::npos)
        << holding.output();
}

TEST(NorraServer, ASecondServerOnATakenPortIsRefusedAndSaysWhy) {
    TempDir dir;
    Server first(dir);
    ASSERT_GT(first.port, 0) << first.process->output();
    // The second server has its own data folder, so the port is all the two compete for.
    PlayerProcess second({"--port", std::to_string(first.port), "--data", dir.File("second")}, {},
                         NORRA_SERVER_PATH);
    EXPECT_EQ(second.WaitExit(10s), 2) << second.output();
    EXPECT_NE(second.output().find("cannot listen on 127.0.0.1:" + std::to_string(first.port) +
                                   ": Address already in use"),
              std::string::npos)
        << second.output();
    // A refused server must not announce itself first, or whoever waits for that word would take
    // it for running.
    EXPECT_EQ(second.output().find("listening"), std::string::npos) << second.output();
    EXPECT_EQ(Status(Get(first.port, "/json/")), 200) << "the first one still serves";
}

TEST(NorraServer, VersionAndHelpGoToStandardOutputWithExitZero) {
    struct Case {
        const char* arg;
        const char* starts;
    };
    for (const Case& c :
         {Case{"--version", "norra-server "}, Case{"--help", "usage: norra-server"}}) {
        PlayerProcess p({c.arg}, {}, NORRA_SERVER_PATH);
        EXPECT_EQ(p.WaitExit(10s), 0) << c.arg;
        // A match at position 0 means the text opens the output, with nothing printed before it.
        EXPECT_EQ(p.output().rfind(c.starts, 0), 0u) << p.output();
    }
}

}  // namespace
