// A bound on what one client may send before it is answered. The HTTP library limits
// a request's target, each header line and the body, but not how many header lines
// it reads: a client sending short header lines without end would fill the memory.
// The library reads its sockets with recv and answers with send, so the server
// defines both (the dynamic linker binds the library's calls to the program's own
// definitions): each connection may receive at most kMaxUnansweredBytes between two
// replies; the read that goes past it fails, and the library answers 400. (The
// connection is not closed at once: a client still sending would then lose the
// reply to the reset.)
//
// Left out under the sanitizers, whose own interceptors of these calls come first.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NORRA_NO_REQUEST_GUARD 1
#endif
#endif
#else
#define NORRA_NO_REQUEST_GUARD 1
#endif

#include "server/request_guard.h"

#ifndef NORRA_NO_REQUEST_GUARD
#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

constexpr int kTrackedFds = 1 << 16;
std::atomic<uint32_t> g_unanswered[kTrackedFds];

using RecvFn = ssize_t (*)(int, void*, size_t, int);
using SendFn = ssize_t (*)(int, const void*, size_t, int);
using AcceptFn = int (*)(int, sockaddr*, socklen_t*);

template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t recv(int fd, void* buf, size_t n, int flags) {
    static const RecvFn real = Next<RecvFn>("recv");
    const ssize_t got = real(fd, buf, n, flags);
    if (got > 0 && fd >= 0 && fd < kTrackedFds && !(flags & MSG_PEEK)) {
        const uint32_t total =
            g_unanswered[fd].fetch_add(static_cast<uint32_t>(got)) + static_cast<uint32_t>(got);
        if (total > server::kMaxUnansweredBytes) {
            g_unanswered[fd] = 0;
            errno = ECONNRESET;
            return -1;
        }
    }
    return got;
}

extern "C" ssize_t send(int fd, const void* buf, size_t n, int flags) {
    static const SendFn real = Next<SendFn>("send");
    if (fd >= 0 && fd < kTrackedFds) g_unanswered[fd] = 0;
    return real(fd, buf, n, flags);
}

extern "C" int accept(int fd, sockaddr* addr, socklen_t* len) {
    static const AcceptFn real = Next<AcceptFn>("accept");
    const int c = real(fd, addr, len);
    if (c >= 0 && c < kTrackedFds) g_unanswered[c] = 0;
    return c;
}

namespace server {
bool RequestGuardActive() {
    return true;
}
}  // namespace server

#else
namespace server {
bool RequestGuardActive() {
    return false;
}
}  // namespace server
#endif
